// SPDX-License-Identifier: GPL-3.0-or-later
// The check made before a change of the learner's file is logged: the log
// must never say that a change happened which the file then refused.
#pragma once

#include "session/session.h"

namespace session {

// Ends the program with the file error the save would meet when the lesson
// file cannot be saved whole (its folder takes no new files, or the file may
// not be written); returns when it can.
void CheckLessonFileCanBeSaved(const Session& s);

}  // namespace session
