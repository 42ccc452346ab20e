// SPDX-License-Identifier: GPL-3.0-or-later
// Error practice: an error lesson repeats its words until each has been
// answered right PracticeErrors times in a row. No word moves.
#pragma once

#include "lessons/drills.h"

namespace lessons {

DrillOutcome RecognizeErrorsPractice(session::Session& s, Lesson& lesson);
DrillOutcome RecallErrorsPractice(session::Session& s, Lesson& lesson);

}  // namespace lessons
