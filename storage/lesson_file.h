// Operations on a personal lesson file (the format is lesson_records.h). Each
// takes the file's name and the header in memory; each opens, works and closes,
// and every rewrite checks the whole file first and reaches the disk as one whole save.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/random.h"
#include "storage/lesson_records.h"

namespace storage {

// Block 0, checked for damage.
LessonFileHeader ReadSettings(std::string_view fileName);
void WriteSettings(std::string_view fileName, const LessonFileHeader& header);
// Counts the piles and the words afresh into the header and writes it.
void RecountPiles(std::string_view fileName, LessonFileHeader& header);
int EarliestGroupInPile(std::string_view fileName, const LessonFileHeader& header, int pile);  // 9999 when empty
// Loads the due words of lesson pile `pile` with lesson number `lessonNumber`
// into words[0..]; returns the count (the header's overflow fields change in
// memory). The Under Control sample draws from `random`.
int LoadLessonWords(std::string_view fileName, LessonFileHeader& header, int pile, int lessonNumber,
                    model::RandomGenerator& random, std::span<LessonWord> words);
void SaveLessonWords(std::string_view fileName, std::span<const LessonWord> words);
// A finished lesson's results as one save: the pile entries of the words and
// then the header, so the file on disk holds all of them or none.
void SaveLessonResults(std::string_view fileName, const LessonFileHeader& header, std::span<const LessonWord> words);
// Reads the header afresh into `header`, moves every error word to its release
// pile and writes the header.
void ReleaseErrorPiles(std::string_view fileName, LessonFileHeader& header);
// Sets flags[w-1] = '1' for each used entry in `pile` (0 = any) with Due `group`
// (0 = any); returns how many.
int MarkPileWords(std::string_view fileName, const LessonFileHeader& header, int pile, int group,
                  std::span<char> flags);
// Reads the pile entries of list positions (page-1)*perPage+1 .. +perPage (word
// numbers from `listWords`, 1-based positions, not beyond `total`) into
// words; returns the count. The caller then calls LoadWordRecords.
// listWords[p - 1] holds the word number of list position p.
int LoadPageEntries(std::string_view fileName, const LessonFileHeader& header, std::span<const int16_t> listWords,
                    int perPage, int page, int total, std::span<LessonWord> words);

// Builds a new user's file for `groupSize` New Words per lesson from the word file header.
void BuildLessonFile(std::string_view fileName, int groupSize);

}  // namespace storage
