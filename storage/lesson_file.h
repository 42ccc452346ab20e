// Operations on the signed-in user's personal lesson file (app::lessonFileName);
// the format is lesson_records.h. Every operation opens, works and closes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "storage/lesson_records.h"

namespace storage {

// The header in memory: the user's settings while signed in.
extern LessonFileHeader lessonHeader;

// The LessonWord array of a lesson or listing; allocated (250) by the operation
// that needs it and released when it ends.
extern std::vector<LessonWord> lessonWords;
void AllocateLessonWords();
void ReleaseLessonWords();

void ReadSettings();   // block 0 into lessonHeader; colours into screen::currentColors
void WriteSettings();  // lessonHeader to block 0
void RecountPiles();
int EarliestGroupInPile(int pile);  // 9999 when the pile is empty
// Loads the due words of lesson pile `pile` with lesson number `lessonNumber`
// into lessonWords[0..]; returns the count (the header's overflow fields change in memory).
int LoadLessonWords(int pile, int lessonNumber);
void SaveLessonWords(int count);
// A finished lesson's results as one save: the pile entries of
// lessonWords[0..count) and then the header, so the file on disk holds all of
// them or none.
void SaveLessonResults(int count);
void ReleaseErrorPiles();
// Sets flags[w-1] = '1' for each used entry in `pile` (0 = any) with Due `group`
// (0 = any); returns how many.
int MarkPileWords(int pile, int group, std::span<char> flags);
// Reads the pile entries of list positions (page-1)*perPage+1 .. +perPage (word
// numbers from `listWords`, 1-based positions, not beyond `total`) into
// lessonWords; returns the count. The caller then calls LoadWordRecords.
// listWords[p - 1] holds the word number of list position p.
int LoadPageEntries(std::span<const int16_t> listWords, int perPage, int page, int total);

// The new-user dialogue and build ("BUILD INDIVIDUAL LESSON FILE"). On return the
// file is built, or app::lessonFileName is emptied (declined), or emptied with
// app::quitRequested set (cancelled).
void CreateLessonFile();
// Builds the file for `groupSize` New Words per lesson from the word file header.
void BuildLessonFile(int groupSize);

}  // namespace storage
