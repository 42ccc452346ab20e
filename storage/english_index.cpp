// SPDX-License-Identifier: GPL-3.0-or-later
// Rebuilding the indexes from the word file: every word's English (or foreign
// word) read in word order, sorted, written as one new file; and the check
// that an index still matches the word file.
#include "storage/english_index.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "platform/files/open_checks.h"
#include "platform/files/read_only_file.h"
#include "platform/text/text.h"
#include "storage/block_io.h"
#include "storage/index_entry.h"

namespace storage {
namespace {

using platform::FileResult;

std::string& KeyAt(SelectionList& list, int p) { return list.ListKey[static_cast<size_t>(p - 1)]; }

// Where the index file holds entry p (from 1): 22 entries to a block, the rest of the block unused.
size_t IndexEntryOffset(int p) {
  return static_cast<size_t>((p - 1) / kIndexEntriesPerBlock) * kBlockSize +
         kIndexEntrySize * static_cast<size_t>((p - 1) % kIndexEntriesPerBlock);
}

// A key in capitals beside the list position it came from. Held so, every
// comparison of the sort is a plain byte comparison (unsigned, a prefix
// first), which orders exactly as the comparison in capitals does.
// The first eight bytes, big-endian and padded with zeros, decide most
// comparisons in one step; equal ones fall back to the whole key.
struct SortKey {
  uint64_t prefix = 0;
  std::array<char, kIndexKeyCapacity> capitals{};
  uint8_t length = 0;
  int16_t from = 0;
  std::string_view View() const { return {capitals.data(), length}; }
};

bool Less(const SortKey& a, const SortKey& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix;
  return a.View() < b.View();
}

// The partition sort: the middle key as pivot, the two ends walked inwards.
void SortRange(std::vector<SortKey>& keys, int lo, int hi) {
  const SortKey pivot = keys[static_cast<size_t>((lo + hi) / 2 - 1)];
  int i = lo;
  int j = hi;
  do {
    while (Less(keys[static_cast<size_t>(i - 1)], pivot)) ++i;
    while (Less(pivot, keys[static_cast<size_t>(j - 1)])) --j;
    if (i <= j) {
      std::swap(keys[static_cast<size_t>(i - 1)], keys[static_cast<size_t>(j - 1)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortRange(keys, lo, j);
  if (i < hi) SortRange(keys, i, hi);
}

std::string_view IndexName(ListSource source) {
  return source == ListSource::ForeignIndex ? kForeignIndexName : kEnglishIndexName;
}

// The word file is read in one go: one bounded read instead of a read for
// each block of words. Position w gets word w's key.
FileResult<> ReadKeys(ListSource source, int totalWords, SelectionList& list) {
  const FileResult<std::vector<uint8_t>> file = platform::ReadWholeFile(kWordFileName, platform::kMaxBlockFileBytes);
  if (!file) return file.Problem();
  const std::span<const uint8_t> bytes(*file);
  // As a block read, a word's block must be whole in the file.
  if (totalWords > 0 && static_cast<size_t>(WordBlock(totalWords) + 1) * kBlockSize > bytes.size())
    return platform::IoProblem(kWordFileName, platform::kIoReadPastEnd);
  for (int w = 1; w <= totalWords; ++w) {
    const std::span<const uint8_t> record =
        bytes.subspan(static_cast<size_t>(WordBlock(w)) * kBlockSize + WordOffset(w), kWordRecordSize);
    const std::string field =
        source == ListSource::ForeignIndex ? DecodeWordRecord(record).Foreign : DecodeWordEnglish(record);
    KeyAt(list, w) = platform::Cut(platform::TrimTrailing(field), kIndexKeyCapacity);
    list.ListWord[static_cast<size_t>(w - 1)] = static_cast<int16_t>(w);
  }
  return {};
}

// The foreign-word index keeps words of equal keys in word order, as the
// vocabulary tool writes it.
void SortListStably(SelectionList& list, int count) {
  std::vector<IndexEntry> entries;
  for (int p = 1; p <= count; ++p) entries.push_back({KeyAt(list, p), list.ListWord[static_cast<size_t>(p - 1)]});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const IndexEntry& a, const IndexEntry& b) { return CompareCapitals(a.Key, b.Key) < 0; });
  for (int p = 1; p <= count; ++p) {
    KeyAt(list, p) = std::move(entries[static_cast<size_t>(p - 1)].Key);
    list.ListWord[static_cast<size_t>(p - 1)] = entries[static_cast<size_t>(p - 1)].WordNumber;
  }
}

}  // namespace

void SortListByKey(SelectionList& list, int count) {
  if (count <= 1) return;
  std::vector<SortKey> keys(static_cast<size_t>(count));
  for (int p = 1; p <= count; ++p) {
    SortKey& key = keys[static_cast<size_t>(p - 1)];
    const std::string& typed = KeyAt(list, p);
    key.length = static_cast<uint8_t>(std::min(typed.size(), key.capitals.size()));
    std::transform(typed.begin(), typed.begin() + key.length, key.capitals.begin(), platform::UpperLetter);
    for (size_t c = 0; c < 8; ++c)
      key.prefix = key.prefix << 8 | (c < key.length ? static_cast<uint8_t>(key.capitals[c]) : 0u);
    key.from = static_cast<int16_t>(p);
  }
  SortRange(keys, 1, count);
  // Each position takes the key and word number of the position its key came from.
  std::vector<std::string> typedKeys(std::make_move_iterator(list.ListKey.begin()),
                                     std::make_move_iterator(list.ListKey.begin() + count));
  const std::vector<int16_t> words(list.ListWord.begin(), list.ListWord.begin() + count);
  for (int p = 1; p <= count; ++p) {
    const auto from = static_cast<size_t>(keys[static_cast<size_t>(p - 1)].from - 1);
    KeyAt(list, p) = std::move(typedKeys[from]);
    list.ListWord[static_cast<size_t>(p - 1)] = words[from];
  }
}

std::vector<uint8_t> EncodeIndexBlocks(const SelectionList& list, int count) {
  const auto blocks = static_cast<size_t>((count + kIndexEntriesPerBlock - 1) / kIndexEntriesPerBlock);
  std::vector<uint8_t> bytes(blocks * kBlockSize, 0);
  for (int p = 1; p <= count; ++p) {
    const size_t at = IndexEntryOffset(p);
    EncodeIndexEntry(IndexEntry{list.ListKey[static_cast<size_t>(p - 1)], list.ListWord[static_cast<size_t>(p - 1)]},
                     std::span<uint8_t>(bytes).subspan(at, kIndexEntrySize));
  }
  return bytes;
}

bool IndexInStep(ListSource source, int totalWords) {
  if (totalWords < 0 || totalWords > kMaxVocabularyWords) return true;  // the rebuild refuses it
  const FileResult<std::vector<uint8_t>> index = platform::ReadWholeFile(IndexName(source), platform::kMaxBlockFileBytes);
  if (!index) return index.Problem().number != platform::kIoReadPastEnd && !index.Problem().IsDamage();
  if (index->size() % kBlockSize != 0) return false;
  // The blocks the tool writes for these words, no fewer and no more, as its check counts them.
  const auto blocks = static_cast<int>(index->size() / kBlockSize);
  if (blocks != (totalWords + kIndexEntriesPerBlock - 1) / kIndexEntriesPerBlock) return false;
  auto list = std::make_unique<SelectionList>();
  if (!ReadKeys(source, totalWords, *list)) return true;
  std::vector<bool> seen(static_cast<size_t>(totalWords) + 1, false);
  std::string previous;
  for (int k = 1; k <= totalWords; ++k) {
    const size_t at = IndexEntryOffset(k);
    const IndexEntry entry = DecodeIndexEntry(std::span<const uint8_t>(*index).subspan(at, kIndexEntrySize));
    const int w = entry.WordNumber;
    if (w < 1 || w > totalWords || seen[static_cast<size_t>(w)] || entry.Key != KeyAt(*list, w)) return false;
    if (k > 1 && CompareCapitals(previous, entry.Key) > 0) return false;
    seen[static_cast<size_t>(w)] = true;
    previous = entry.Key;
  }
  return true;
}

bool EnglishIndexInStep(int totalWords) { return IndexInStep(ListSource::EnglishIndex, totalWords); }

FileResult<> RebuildIndex(ListSource source, int totalWords) {
  if (totalWords < 0 || totalWords > kMaxVocabularyWords)
    return platform::DamagedFile(kWordFileName, "vocabulary of " + std::to_string(totalWords) +
                                                    " words is more than " + std::to_string(kMaxVocabularyWords));
  auto list = std::make_unique<SelectionList>();
  if (FileResult<> read = ReadKeys(source, totalWords, *list); !read) return read;
  if (source == ListSource::ForeignIndex) {
    SortListStably(*list, totalWords);
  } else {
    SortListByKey(*list, totalWords);
  }
  // Born whole beside the old index and renamed over it at the close, so an
  // interrupted rebuild leaves the old index, never half a new one.
  const std::vector<uint8_t> bytes = EncodeIndexBlocks(*list, totalWords);
  platform::BlockFile file;
  Block block{};
  if (FileResult<> created = file.CreateForSave(IndexName(source)); !created) return created;
  for (size_t b = 0; b * kBlockSize < bytes.size(); ++b) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(b * kBlockSize), kBlockSize, block.begin());
    if (FileResult<> written = WriteBlockAt(file, static_cast<int>(b), block); !written) return written;
  }
  return file.Close();
}

FileResult<> RebuildEnglishIndex(int totalWords) { return RebuildIndex(ListSource::EnglishIndex, totalWords); }

}  // namespace storage
