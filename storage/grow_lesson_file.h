// SPDX-License-Identifier: GPL-3.0-or-later
// A vocabulary that has grown since a learner's lesson file was made: the new
// words join the file's New Word pile, and a shorter vocabulary is refused.
#pragma once

#include <string_view>

#include "platform/files/file_result_fwd.h"
#include "storage/lesson_records.h"

namespace storage {

// Reads the header afresh into `header` and compares its word total with the
// vocabulary's. When the vocabulary holds more words, an entry for each new
// word goes into the New Word pile, in groups of the stored NewWordsPerLesson
// numbered on from the file's highest New Word group, and the file is rewritten
// whole in one operation; returns how many words were added (0: the file is
// left untouched). A vocabulary with fewer words than the file ends the
// program with a file error that says so.
platform::FileResult<int> AddNewWords(std::string_view fileName, LessonFileHeader& header, int vocabularyWords);

}  // namespace storage
