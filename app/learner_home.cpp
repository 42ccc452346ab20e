// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing and routing the folder of a learner's lesson file, history log and backup.
#include "app/learner_home.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/dos_files.h"

namespace app {
namespace {

constexpr std::string_view kProgramFolder = "kelvaron";

bool HasDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

// The stem of a file name: its name before the extension.
std::string StemOf(std::string_view name) { return std::string(name.substr(0, name.rfind('.'))); }

// mkdir -p, private to the user as the data folders of a home are.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

}  // namespace

std::string LearnerHome(std::string_view vocabularyFolder, const char* xdgDataHome, const char* home) {
  if (vocabularyFolder.empty()) return {};
  std::string base;
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    base = xdgDataHome;
  } else if (home != nullptr && home[0] == '/') {
    base = home;
    if (base.back() != '/') base.push_back('/');
    base += ".local/share";
  } else {
    return {};
  }
  if (base.back() != '/') base.push_back('/');
  return base + std::string(kProgramFolder);
}

std::string LearnerHomeOfThisRun(std::string_view vocabularyFolder) {
  return LearnerHome(vocabularyFolder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string PlaceLearnerFiles(const PersonalFileNames& names, const std::string& learnerHome, bool makeHome) {
  platform::RouteLearnerFiles({}, {});
  if (learnerHome.empty() || HasDrive(names.lessonFile)) return {};
  if (platform::FindFile(names.lessonFile)) return {};
  if (makeHome) MakeFolders(learnerHome);
  platform::RouteLearnerFiles({StemOf(names.lessonFile), StemOf(names.historyFile)}, learnerHome);
  return learnerHome;
}

std::string LearnerFolderShown(const PersonalFileNames& names) {
  const platform::DosPath where = platform::ResolveDosName(names.lessonFile);
  if (where.error != 0 && where.clash.empty()) return {};
  std::string path = platform::FullPathOf(names.lessonFile);
  const size_t slash = path.rfind('/');
  path.resize(slash == 0 ? 1 : slash);
  return path;
}

}  // namespace app
