// SPDX-License-Identifier: GPL-3.0-or-later
// Operations on the word data file KELDATA.KV3 (the format is word_record.h).
#pragma once

#include <span>

#include "platform/files/file_result_fwd.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace storage {

platform::FileResult<WordFileHeader> ReadWordFileHeader();
// Reads the records of the words by their pile entries' word numbers; sets
// each ResultPile to 0.
platform::FileResult<> LoadWordRecords(std::span<LessonWord> words);
// Writes the texts of word.word that differ from its stored record into that
// record (length byte and characters only), as one whole save
// of the file; every other byte stays as it was.
platform::FileResult<> WriteWordRecord(const LessonWord& word);

}  // namespace storage
