// SPDX-License-Identifier: GPL-3.0-or-later
// Building the ordered list from an index file or the word numbers, and the
// search for a typed word in it.
#include "storage/selection_list.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "platform/text/text.h"
#include "storage/block_io.h"
#include "storage/index_entry.h"

namespace storage {
namespace {

using platform::FileResult;

// A size that is not whole blocks is a file cut short or padded by something
// else; reading it would take a torn entry for a word.
FileResult<> CheckWholeBlocks(std::string_view indexName) {
  // The DOS name is resolved to a real path first because the size is asked of the file system,
  // not of an open BlockFile.
  const platform::DosPath where = platform::ResolveDosName(indexName);
  if (where.error != 0 || !where.exists) return {};  // the open reports it
  std::error_code error;
  const auto bytes = std::filesystem::file_size(where.path, error);
  // A failed size query skips the check instead of reporting damage. An empty file passes too, as
  // zero whole blocks.
  if (!error && bytes % kBlockSize != 0)
    return platform::DamagedFile(indexName, "size of " + std::to_string(bytes) + " bytes is not whole blocks");
  return {};
}

// Walks the index in its stored order and keeps the entries whose word is marked selected, so the
// list takes over that order. Positions filled before a failure stay in the list.
FileResult<int> AddFromIndex(std::string_view indexName, int totalWords, SelectionList& list) {
  if (FileResult<> whole = CheckWholeBlocks(indexName); !whole) return whole.Problem();
  platform::BlockFile file;
  Block block{};
  if (FileResult<> opened = file.Open(indexName); !opened) return opened.Problem();
  int filled = 0;
  for (int k = 1; k <= totalWords; ++k) {
    // Entries are packed from block 0 on, with no header block. A block is read when slot is 0 and
    // then serves the following entries until slot wraps round.
    const int slot = (k - 1) % kIndexEntriesPerBlock;
    if (slot == 0) {
      if (FileResult<> read = ReadBlockAt(file, (k - 1) / kIndexEntriesPerBlock, block); !read) return read.Problem();
    }
    const IndexEntry entry =
        DecodeIndexEntry(std::span<const uint8_t>(block).subspan(kIndexEntrySize * static_cast<size_t>(slot),
                                                                  kIndexEntrySize));
    // The number becomes an index into Selected below, so it has to be in range before it is used.
    if (entry.WordNumber < 1 || entry.WordNumber > totalWords)
      return platform::DamagedFile(indexName, "word number " + std::to_string(entry.WordNumber) + " in entry " +
                                                  std::to_string(k));
    // A word the index names twice would overrun the positions of the selected words.
    if (filled < totalWords && list.Selected[static_cast<size_t>(entry.WordNumber - 1)] == '1') {
      list.ListWord[static_cast<size_t>(filled)] = entry.WordNumber;
      list.ListKey[static_cast<size_t>(filled)] = entry.Key;
      ++filled;
    }
  }
  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  return filled;
}

}  // namespace

// Run this before marking words and building a list: BuildOrderedList leaves the positions behind
// the filled ones alone, and FindInList stops at the first ListWord of 0.
void ClearSelection(SelectionList& list, int totalWords) {
  const auto n = static_cast<size_t>(std::clamp(totalWords, 0, kMaxVocabularyWords));
  std::fill_n(list.Selected.begin(), n, '0');
  std::fill_n(list.ListWord.begin(), n, int16_t{0});
  std::fill_n(list.ListKey.begin(), n, std::string());
}

FileResult<int> BuildOrderedList(ListSource source, int totalWords, SelectionList& list) {
  totalWords = std::clamp(totalWords, 0, kMaxVocabularyWords);
  switch (source) {
    case ListSource::EnglishIndex: return AddFromIndex(kEnglishIndexName, totalWords, list);
    case ListSource::ForeignIndex: return AddFromIndex(kForeignIndexName, totalWords, list);
    case ListSource::WordNumbers: break;
  }
  int filled = 0;
  for (int w = 1; w <= totalWords; ++w) {
    // ListKey is not set here. With words 2 and 5 selected, positions 1 and 2 get 2 and 5, and the
    // result is 2.
    if (list.Selected[static_cast<size_t>(w - 1)] == '1') list.ListWord[static_cast<size_t>(filled++)] = static_cast<int16_t>(w);
  }
  return filled;
}

// A linear search that relies on ascending keys. With APPLE, MELON and PEAR listed, "m" gives 2
// and "zebra" gives 3. An empty text gives 1, as no key is less than it.
int FindInList(std::string_view text, const SelectionList& list) {
  // Cut to the key capacity, so that a longer typed word can still equal its stored, shortened
  // key.
  const std::string key = platform::Cut(platform::UpperText(platform::TrimLeading(platform::TrimTrailing(text))),
                                      kIndexKeyCapacity);
  int last = 0;
  for (int p = 1; p <= kMaxVocabularyWords && list.ListWord[static_cast<size_t>(p - 1)] > 0; ++p) {
    const std::string listed = platform::UpperText(platform::TrimTrailing(list.ListKey[static_cast<size_t>(p - 1)]));
    if (listed >= key) return p;
    last = p;
  }
  return last;
}

}  // namespace storage
