// SPDX-License-Identifier: GPL-3.0-or-later
// What makes a lesson file's header or pile entry damaged: the values no screen
// or counter of the program leaves in it. Pure checks, so that the trainer
// (which reports the damage and ends) and the progress report (which prints it)
// refuse the same files in the same words.
#pragma once

#include <cstdint>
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
// A word file of `bytes` bytes that cannot be the whole file its header's
// word count says: no header block ("0 bytes, no header block"), part of a
// block ("1000 bytes, not whole 512-byte blocks"), or another number of blocks
// than 1 + ceil(N / 3) ("5 blocks for 0 words, 1 expected"). nullopt before a
// header is known (wordCount < 0) only judges the bytes. The trainer and the
// vocabulary tool's check judge a word file by this one rule.
std::optional<std::string> WordFileShapeDamage(int64_t bytes, int wordCount);

}  // namespace storage
