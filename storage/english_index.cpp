// Rebuilding the English index: every word's English read in word order,
// sorted in place by the partition sort, written as one new file.
#include "storage/english_index.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/dos_files.h"
#include "screen/text.h"
#include "storage/checked_file.h"
#include "storage/file_errors.h"
#include "storage/index_entry.h"

namespace storage {
namespace {

std::string& KeyAt(SelectionList& list, int p) { return list.ListKey[static_cast<size_t>(p - 1)]; }

void Exchange(SelectionList& list, int i, int j) {
  std::swap(list.ListKey[static_cast<size_t>(i - 1)], list.ListKey[static_cast<size_t>(j - 1)]);
  std::swap(list.ListWord[static_cast<size_t>(i - 1)], list.ListWord[static_cast<size_t>(j - 1)]);
}

// The partition sort: the middle key as pivot, the two ends walked inwards.
void SortRange(SelectionList& list, int lo, int hi) {
  const std::string pivot = KeyAt(list, (lo + hi) / 2);
  int i = lo;
  int j = hi;
  do {
    while (CompareCapitals(KeyAt(list, i), pivot) < 0) ++i;
    while (CompareCapitals(pivot, KeyAt(list, j)) < 0) --j;
    if (i <= j) {
      Exchange(list, i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortRange(list, lo, j);
  if (i < hi) SortRange(list, i, hi);
}

void ReadEnglishKeys(int totalWords, SelectionList& list) {
  platform::BlockFile file;
  Block block{};
  OpenChecked(file, kWordFileName);
  for (int w = 1; w <= totalWords; ++w) {
    if ((w - 1) % kWordsPerBlock == 0) ReadBlockChecked(file, WordBlock(w), block);
    const WordRecord word = DecodeWordRecord(WordBytes(block, w));
    KeyAt(list, w) = screen::Cut(screen::TrimTrailing(word.English), kIndexKeyCapacity);
    list.ListWord[static_cast<size_t>(w - 1)] = static_cast<int16_t>(w);
  }
  CloseChecked(file);
}

}  // namespace

void SortListByKey(SelectionList& list, int count) {
  if (count > 1) SortRange(list, 1, count);
}

std::vector<uint8_t> EncodeIndexBlocks(const SelectionList& list, int count) {
  const auto blocks = static_cast<size_t>((count + kIndexEntriesPerBlock - 1) / kIndexEntriesPerBlock);
  std::vector<uint8_t> bytes(blocks * kBlockSize, 0);
  for (int p = 1; p <= count; ++p) {
    const size_t at = static_cast<size_t>((p - 1) / kIndexEntriesPerBlock) * kBlockSize +
                      kIndexEntrySize * static_cast<size_t>((p - 1) % kIndexEntriesPerBlock);
    EncodeIndexEntry(IndexEntry{list.ListKey[static_cast<size_t>(p - 1)], list.ListWord[static_cast<size_t>(p - 1)]},
                     std::span<uint8_t>(bytes).subspan(at, kIndexEntrySize));
  }
  return bytes;
}

void RebuildEnglishIndex(int totalWords) {
  if (totalWords < 0 || totalWords > kMaxVocabularyWords)
    ReportDamagedFile(kWordFileName, "vocabulary of " + std::to_string(totalWords) + " words is more than " +
                                         std::to_string(kMaxVocabularyWords));
  auto list = std::make_unique<SelectionList>();
  ReadEnglishKeys(totalWords, *list);
  SortListByKey(*list, totalWords);
  // Born whole beside the old index and renamed over it at the close, so an
  // interrupted rebuild leaves the old index, never half a new one.
  const std::vector<uint8_t> bytes = EncodeIndexBlocks(*list, totalWords);
  platform::BlockFile file;
  Block block{};
  CreateForSaveChecked(file, kEnglishIndexName);
  for (size_t b = 0; b * kBlockSize < bytes.size(); ++b) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(b * kBlockSize), kBlockSize, block.begin());
    WriteBlockChecked(file, static_cast<int>(b), block);
  }
  CloseChecked(file);
}

}  // namespace storage
