// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing and routing the folder of a learner's lesson file, history log and backup.
#include "app/learner_home.h"

#include "platform/files/dos_files.h"

namespace app {
namespace {

bool HasDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

// The stem of a file name: its name before the extension.
std::string StemOf(std::string_view name) { return std::string(name.substr(0, name.rfind('.'))); }

}  // namespace

std::string PlaceLearnerFiles(const PersonalFileNames& names, const LearnerPlace& place) {
  platform::RouteLearnerFiles({}, {});
  if (HasDrive(names.lessonFile)) return {};
  std::string folder = place.courseFolder;
  if (!place.besideFolder.empty() && platform::FolderHoldsFile(place.besideFolder, names.lessonFile))
    folder = place.besideFolder;
  if (folder.empty()) return {};
  platform::RouteLearnerFiles({StemOf(names.lessonFile), StemOf(names.historyFile)}, folder);
  return folder;
}

std::string LearnerFolderShown(const PersonalFileNames& names) {
  const platform::DosPath where = platform::ResolveDosName(names.lessonFile);
  // A name with a clash still has a folder to show, despite its error.
  if (where.error != 0 && where.clash.empty()) return {};
  std::string path = platform::FullPathOf(names.lessonFile);
  const size_t slash = path.rfind('/');
  // Keeps the "/" when the folder is the root.
  path.resize(slash == 0 ? 1 : slash);
  return path;
}

}  // namespace app
