// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering words from a lesson file: a lesson's due words, the earliest group
// of a pile, the marks of a listing, and the entries of one listing page.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/random.h"
#include "platform/files/file_result_fwd.h"
#include "storage/lesson_records.h"

namespace storage {

// The lowest Due of the pile's words; 9999 when the pile is empty.
platform::FileResult<int> EarliestGroupInPile(std::string_view fileName, const LessonFileHeader& header, int pile);
// Loads the due words of lesson pile `pile` with lesson number `lessonNumber`
// into words[0..]; returns the count (the header's overflow fields change in
// memory). The Under Control sample draws from `random`.
platform::FileResult<int> LoadLessonWords(std::string_view fileName, LessonFileHeader& header, int pile,
                                          int lessonNumber, model::RandomGenerator& random,
                                          std::span<LessonWord> words);
// Sets flags[w-1] = '1' for each used entry in `pile` (0 = any) with Due `group`
// (0 = any); returns how many.
platform::FileResult<int> MarkPileWords(std::string_view fileName, const LessonFileHeader& header, int pile, int group,
                                        std::span<char> flags);
// Reads the pile entries of list positions (page-1)*perPage+1 .. +perPage (word
// numbers from `listWords`, 1-based positions, not beyond `total`) into
// words; returns the count. The caller then calls LoadWordRecords.
// listWords[p - 1] holds the word number of list position p.
platform::FileResult<int> LoadPageEntries(std::string_view fileName, const LessonFileHeader& header,
                                          std::span<const int16_t> listWords, int perPage, int page, int total,
                                          std::span<LessonWord> words);

}  // namespace storage
