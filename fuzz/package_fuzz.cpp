// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: deck packages of arbitrary bytes through the vocabulary tool's package reader,
// both as the zip archive and as the collection database inside it. The reader works in memory
// alone: it writes no file anywhere, which the target checks in the folder it runs in.
#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "storage/word_record.h"
#include "vocab/list/fields.h"
#include "vocab/rejects.h"
#include "vocab/sources/package.h"

namespace {

// The entries of the current folder, which libFuzzer runs the target in.
size_t FolderEntries() {
  DIR* folder = opendir(".");
  if (folder == nullptr) return 0;
  size_t entries = 0;
  while (readdir(folder) != nullptr) ++entries;
  closedir(folder);
  return entries;
}

void CheckAccepted(const vocab::WordList& list) {
  if (list.faults.Errors() > 0) return;
  if (list.words.size() > static_cast<size_t>(storage::kMaxVocabularyWords)) std::abort();
  for (const storage::WordRecord& word : list.words)
    for (const vocab::FieldInfo& field : vocab::kFields) {
      if ((word.*field.member).size() > vocab::Capacity(field.field)) std::abort();
      if (field.required && (word.*field.member).empty()) std::abort();
    }
}

}  // namespace

// The first byte chooses: an even one reads the rest as a package, an odd one as
// its collection database; bit 1 picks one deck by name (in another case), bit 2
// fits long fields, bit 3 with the articles of German, bit 4 takes the first 2 words.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const size_t entriesBefore = FolderEntries();
  vocab::ListSettings settings;
  if (data[0] & 2) settings.deck = "FRENCH";
  settings.fit = (data[0] & 4) != 0;
  if (data[0] & 8) settings.language = "German";
  if (data[0] & 16) settings.first = 2;
  const vocab::WordList list =
      (data[0] & 1) != 0
          ? vocab::ReadCollectionWords(std::vector<uint8_t>(data + 1, data + size), settings)
          : vocab::ReadPackage(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), settings);
  CheckAccepted(list);
  if (list.words.size() + list.rejects.size() > list.rowsRead) std::abort();
  if (!list.rejects.empty()) (void)vocab::RejectsFile(list, "deck.apkg");
  for (const vocab::Fault& fault : list.faults.All())
    if (list.place) (void)list.place(fault.at);
  if (FolderEntries() != entriesBefore) std::abort();
  return 0;
}
