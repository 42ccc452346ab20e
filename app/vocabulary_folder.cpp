// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the vocabulary folder once at start-up and routing the vocabulary files to it.
#include "app/vocabulary_folder.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>

#include "platform/files/dos_files.h"
#include "storage/index_entry.h"
#include "storage/word_record.h"

#include "install_dirs.h"  // generated: the install folders

namespace app {
namespace {

// The folder of the running program, from /proc; empty when it cannot be told.
std::string ProgramFolder() {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  // readlink returns -1 on failure and adds no terminating null, so the string below is built from
  // the returned length.
  if (length <= 0) return {};
  std::string path(buffer.data(), static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  // The slash is kept: "/usr/bin/kelvaron" gives "/usr/bin/", ready for a relative path to be
  // appended.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

VocabularyPlaces PlacesOfThisRun() {
  VocabularyPlaces places;
  if (const char* folder = std::getenv("KELVARON_VOCABULARY")) places.fromEnvironment = folder;
  // With no program folder the place stays empty; the relative path alone would be resolved
  // against the current folder.
  if (const std::string programFolder = ProgramFolder(); !programFolder.empty())
    places.installedSample = programFolder + KELVARON_DATADIR_FROM_BINDIR;
  places.configuredSample = KELVARON_INSTALLED_SAMPLE_DIR;
  return places;
}

void UseVocabularyFolder(const std::string& folder) {
  // All three names go to one folder together, so the indexes come from the same place as the word
  // file.
  platform::RouteFilesToFolder({storage::kWordFileName, storage::kEnglishIndexName, storage::kForeignIndexName},
                               folder);
}

}  // namespace app
