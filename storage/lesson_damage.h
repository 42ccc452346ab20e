// SPDX-License-Identifier: GPL-3.0-or-later
// What makes a lesson file's header or pile entry damaged: the values no screen
// or counter of the program leaves in it. Pure checks, so that the trainer
// (which reports the damage and ends) and the progress report (which prints it)
// refuse the same files in the same words.
#pragma once

#include <optional>
#include <string>

#include "storage/lesson_records.h"

namespace storage {

// The field and its value ("practice errors -1"), or nothing for a sound header.
std::optional<std::string> HeaderDamage(const LessonFileHeader& header);
// A used entry with a pile outside 1..14, a word number outside
// 1..maxWordNumber ("pile 17 in entry 5") or a negative counter ("recall
// failures -3 in entry 5"); `position` counts from 1.
std::optional<std::string> EntryDamage(const PileEntry& entry, int position, int maxWordNumber);
// A header whose BlockCount is not the file's size in blocks ("block count 3 for 4 blocks").
std::optional<std::string> BlockCountDamage(const LessonFileHeader& header, int fileBlocks);
// A word file header's WordCount outside 0..2000 ("word count 2001"), which no
// lesson file or listing could hold.
std::optional<std::string> WordCountDamage(int wordCount);

}  // namespace storage
