// SPDX-License-Identifier: GPL-3.0-or-later
// The new-user screen "BUILD INDIVIDUAL LESSON FILE": asks whether to create the
// lesson data and the New Word group size, then builds the file.
#pragma once

#include <string>

#include "session/session.h"

namespace app {

// On return the file is built, or the session's lessonFileName is emptied
// (declined), or emptied with quitRequested set (cancelled), or emptied with
// `signInMessage` saying that another terminal took the learner meanwhile.
void CreateLessonFile(session::Session& s, std::string& signInMessage);

}  // namespace app
