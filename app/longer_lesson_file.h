// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson file made for more words than the course's vocabulary has was made
// for another vocabulary, or for this one before it lost words: it is refused
// before anything reads it, and the refusal says how to get back to its course.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/course.h"
#include "storage/lesson_records.h"

namespace app {

// What is wrong and what to do (code page 437): the words the file was made
// for and those of `courseShown`, then the course among `courses` the file
// fits (its language, enough words) as the --course to train it with, or how
// to give the course its words back. Short enough for two lines of the screen.
std::string LongerLessonFileDetail(const storage::LessonFileHeader& lesson, int vocabularyWords,
                                   std::string_view courseShown,
                                   const std::vector<storage::Course>& courses);

}  // namespace app
