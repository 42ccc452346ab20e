// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson status screen: session, most recent lesson, the pile table of the
// session type's cycle with the arrow at the next lesson, the options in use and
// the lesson menu's three options.
#pragma once

#include <string>

#include "lessons/lesson.h"
#include "screen/form.h"
#include "session/session.h"

namespace lessons {

// The screen's form from the header, lesson.currentLesson and lesson.lessonMessage;
// draws nothing. The caller runs GetInput and reads StatusAnswer.
screen::ScreenForm BuildLessonStatus(const session::Session& s, const Lesson& lesson);

// The option typed on the status screen.
const std::string& StatusAnswer(const screen::ScreenForm& form);

}  // namespace lessons
