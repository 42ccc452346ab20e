// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out the word data file and the index files block by block.
#include "vocab/image.h"

#include <algorithm>

#include "platform/text/text.h"
#include "storage/bytes.h"

namespace vocab {

// Builds whole files in memory, putting each record at the place a position function gives for it.
// WordFileImage and IndexImage round up to full blocks, start from zeros and let the storage
// encoders fill the slots. SortedIndex makes the entries for IndexImage, which keeps the order it
// is given.
size_t WordRecordAt(int w) {
  return static_cast<size_t>(storage::WordBlock(w)) * storage::kBlockSize + storage::WordOffset(w);
}

// With 22 entries a block, entry 23 is the second one of block 1.
size_t IndexEntryAt(size_t k) {
  const size_t perBlock = storage::kIndexEntriesPerBlock;
  return (k / perBlock) * storage::kBlockSize + (k % perBlock) * storage::kIndexEntrySize;
}

Bytes WordFileImage(const storage::WordFileHeader& header, std::span<const storage::WordRecord> words) {
  // Rounds up: at three records a block, 4 words need 2 blocks, and the header makes 3. An empty
  // list still gives the header block.
  const size_t recordBlocks = (words.size() + storage::kWordsPerBlock - 1) / storage::kWordsPerBlock;
  Bytes image((1 + recordBlocks) * storage::kBlockSize, 0);
  storage::EncodeWordFileHeader(header, std::span(image).first(storage::kBlockSize));
  for (size_t i = 0; i < words.size(); ++i) {
    const size_t at = WordRecordAt(static_cast<int>(i) + 1);
    storage::EncodeWordRecord(words[i], std::span(image).subspan(at, storage::kWordRecordSize));
  }
  return image;
}

std::string IndexKey(std::string_view field) {
  return platform::Cut(platform::TrimTrailing(field), storage::kIndexKeyCapacity);
}

std::vector<storage::IndexEntry> SortedIndex(std::span<const storage::WordRecord> words,
                                             std::string storage::WordRecord::*keyField) {
  std::vector<storage::IndexEntry> entries;
  entries.reserve(words.size());
  for (size_t i = 0; i < words.size(); ++i)
    entries.push_back({IndexKey(words[i].*keyField), static_cast<int16_t>(i + 1)});
  // Different fields can share a key once cut, so the sort must be stable to leave them in
  // word-number order.
  std::stable_sort(entries.begin(), entries.end(), [](const storage::IndexEntry& a, const storage::IndexEntry& b) {
    return storage::CompareCapitals(a.Key, b.Key) < 0;
  });
  return entries;
}

Bytes IndexImage(std::span<const storage::IndexEntry> entries) {
  const size_t perBlock = storage::kIndexEntriesPerBlock;
  const size_t blocks = (entries.size() + perBlock - 1) / perBlock;
  Bytes image(blocks * storage::kBlockSize, 0);
  for (size_t k = 0; k < entries.size(); ++k)
    storage::EncodeIndexEntry(entries[k], std::span(image).subspan(IndexEntryAt(k), storage::kIndexEntrySize));
  return image;
}

}  // namespace vocab
