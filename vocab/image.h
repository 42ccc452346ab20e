// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of the three vocabulary files, made from word records in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/index_entry.h"
#include "storage/word_record.h"

namespace vocab {

using Bytes = std::vector<uint8_t>;

// The texts of the word file header: where each one's length byte lies, and how
// many characters it holds.
inline constexpr size_t kLanguageNameOffset = 0, kLanguageNameCapacity = 15;
inline constexpr size_t kDescriptionOffset = 20, kDescriptionCapacity = 59;

// Byte positions in the files: word w (from 1) in the word data file, entry k
// (from 0) in an index file.
size_t WordRecordAt(int w);
size_t IndexEntryAt(size_t k);

// Block 0 the header, then three records a block; unused bytes zero.
Bytes WordFileImage(const storage::WordFileHeader& header, std::span<const storage::WordRecord> words);

// The key an index holds for a field: trailing blanks removed, at most 20 characters.
std::string IndexKey(std::string_view field);

// One entry per word, in the capital-letter order of the keys; equal keys in word-number order.
std::vector<storage::IndexEntry> SortedIndex(std::span<const storage::WordRecord> words,
                                             std::string storage::WordRecord::*keyField);

// 22 entries a block, the last block zero after its last entry; no block for no entries.
Bytes IndexImage(std::span<const storage::IndexEntry> entries);

}  // namespace vocab
