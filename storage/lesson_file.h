// SPDX-License-Identifier: GPL-3.0-or-later
// Operations on a personal lesson file (the format is lesson_records.h). Each
// takes the file's name and the header in memory; each opens, works and closes,
// and every rewrite checks the whole file first and reaches the disk as one whole save.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/files/file_result_fwd.h"
#include "storage/lesson_records.h"

namespace storage {

// Block 0, checked for damage.
platform::FileResult<LessonFileHeader> ReadSettings(std::string_view fileName);
platform::FileResult<> WriteSettings(std::string_view fileName, const LessonFileHeader& header);
// Counts the piles and the words afresh into the header and writes it.
platform::FileResult<> RecountPiles(std::string_view fileName, LessonFileHeader& header);
platform::FileResult<> SaveLessonWords(std::string_view fileName, std::span<const LessonWord> words);
// A finished lesson's results as one save: the pile entries of the words and
// then the header, so the file on disk holds all of them or none.
platform::FileResult<> SaveLessonResults(std::string_view fileName, const LessonFileHeader& header,
                                         std::span<const LessonWord> words);
// Reads the header afresh into `header`, moves every error word to its release
// pile and writes the header.
platform::FileResult<> ReleaseErrorPiles(std::string_view fileName, LessonFileHeader& header);
}  // namespace storage
