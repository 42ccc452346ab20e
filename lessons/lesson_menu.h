// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson menu: the status screen shown again and again with the next lesson,
// and its three options.
#pragma once

#include <span>

#include "lessons/lesson_status.h"
#include "screen/menu.h"
#include "session/session.h"

namespace lessons {

// The main menu's option A. Returns on "*"/ESC or when the session's
// quitRequested is set.
void LessonMenu(session::Session& s);
// The menu's options, in the order the status screen lists them.
std::span<const LessonMenuOption> LessonMenuOptions();
// "Invalid Entry - Please enter 1, 2, or 3", naming the keys of `options`.
screen::FixedText InvalidEntryMessage(std::span<const LessonMenuOption> options = LessonMenuOptions());

// Option 3 of the lesson menu: switches the skipping of New Word lessons.
void ToggleNewWordSkip(session::Session& s);

}  // namespace lessons
