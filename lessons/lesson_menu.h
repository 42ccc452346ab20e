// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson menu: the status screen shown again and again with the next lesson,
// and its three options.
#pragma once

#include "session/session.h"

namespace lessons {

// The main menu's option A. Returns on "*"/ESC or when the session's
// quitRequested is set.
void LessonMenu(session::Session& s);
// Option 3 of the lesson menu: switches the skipping of New Word lessons.
void ToggleNewWordSkip(session::Session& s);

}  // namespace lessons
