// SPDX-License-Identifier: GPL-3.0-or-later
// The recognition and recall drills of a pile lesson.
#pragma once

#include "lessons/lesson.h"
#include "session/session.h"

namespace lessons {

// How a drill or a practice ended: through all its words, or with "*"/ESC on a verdict.
enum class DrillOutcome { Finished, EndedEarly };

// Ask every loaded word once in random order and set its ResultPile to
// lesson.rightPile or lesson.errorPile; end with the score screen and a history line.
DrillOutcome RecognitionDrill(session::Session& s, Lesson& lesson);
DrillOutcome RecallDrill(session::Session& s, Lesson& lesson);

}  // namespace lessons
