// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson status screen: session, most recent lesson, the pile table of the
// session type's cycle with the arrow at the next lesson, the options in use and
// the lesson menu's three options.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "lessons/lesson.h"
#include "screen/form.h"
#include "session/session.h"

namespace lessons {

// One option of the lesson menu: its key and label, listed on the screen, and what it runs.
struct LessonMenuOption {
  char key = '\0';
  std::string_view label;
  void (*run)(session::Session&, Lesson&) = nullptr;
};
// The screen's rows for the options; those no option takes stay blank.
inline constexpr size_t kLessonMenuRows = 7;

// The screen's form from the header, lesson.currentLesson and lesson.lessonMessage,
// listing `options` (at most kLessonMenuRows); draws nothing. The caller runs
// GetInput and reads StatusAnswer.
screen::ScreenForm BuildLessonStatus(const session::Session& s, const Lesson& lesson,
                                     std::span<const LessonMenuOption> options);

// The option typed on the status screen.
const std::string& StatusAnswer(const screen::ScreenForm& form);

}  // namespace lessons
