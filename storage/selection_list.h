// SPDX-License-Identifier: GPL-3.0-or-later
// The selection list of the listings and the index build: a selected mark per
// word number, and per list position a word number and its index key. It has
// room for the 2000 words of the largest vocabulary a listing can handle.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/file_result_fwd.h"
#include "storage/word_record.h"

namespace storage {

struct SelectionList {
  std::array<char, kMaxVocabularyWords> Selected{};       // word w at [w-1]: '1' selected, '0' not
  std::array<int16_t, kMaxVocabularyWords> ListWord{};    // position p at [p-1]; 0 = no word
  std::array<std::string, kMaxVocabularyWords> ListKey{};  // position p at [p-1]; empty in pre-set order
};

// Where the order of a list comes from: an index file, or the word numbers.
enum class ListSource : uint8_t { EnglishIndex, ForeignIndex, WordNumbers };

// Marks words 1..totalWords unselected and empties positions 1..totalWords.
void ClearSelection(SelectionList& list, int totalWords);

// Fills the list positions with the selected words in the order of `source`;
// an index is read for its first totalWords entries. Returns the positions filled.
platform::FileResult<int> BuildOrderedList(ListSource source, int totalWords, SelectionList& list);

// The first position from 1 whose key, in capitals and without trailing blanks,
// is not less than the search key (the text trimmed, in capitals, at most 20
// characters); the last filled position when none is; 0 for an empty list.
int FindInList(std::string_view text, const SelectionList& list);

}  // namespace storage
