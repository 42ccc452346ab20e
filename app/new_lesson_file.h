// SPDX-License-Identifier: GPL-3.0-or-later
// The new-user screen "BUILD INDIVIDUAL LESSON FILE": asks whether to create the
// lesson data and the New Word group size, then builds the file.
#pragma once

#include "session/session.h"

namespace app {

// On return the file is built, or the session's lessonFileName is emptied
// (declined), or emptied with quitRequested set (cancelled).
void CreateLessonFile(session::Session& s);

}  // namespace app
