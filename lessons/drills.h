// The recognition and recall drills of a pile lesson.
#pragma once

namespace lessons {

// Ask every loaded word once in random order and set its ResultPile to
// lesson.rightPile or lesson.errorPile; end with the score screen and a history
// line. sharedForm.resultKey is "aster" when the user ended the drill early.
void RecognitionDrill();
void RecallDrill();

}  // namespace lessons
