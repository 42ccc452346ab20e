// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson driver: running the lesson offered and recording it.
#pragma once

#include "lessons/lesson.h"
#include "session/session.h"
#include "storage/lesson_records.h"

namespace lessons {

// Runs lesson.currentLesson: loads its due words, reviews new and error words,
// drills them and, unless the drill was ended with "*", records the lesson.
void RunLesson(session::Session& s, Lesson& lesson);
// Moves the drilled words and updates the header in memory.
void ApplyLessonResults(storage::LessonFileHeader& header, Lesson& lesson);

}  // namespace lessons
