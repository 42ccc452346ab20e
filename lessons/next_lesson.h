// SPDX-License-Identifier: GPL-3.0-or-later
// The next lesson along the session type's cycle.
#pragma once

#include "lessons/lesson.h"
#include "session/session.h"

namespace lessons {

// The lesson that follows lesson p along the session type's cycle, passing over
// lessons without words; counts lesson.wrapCount and releases the error piles
// each time the search steps past the end of the cycle.
int NextLessonPile(session::Session& s, Lesson& lesson, int p);

}  // namespace lessons
