// Error practice: an error lesson repeats its words until each has been
// answered right PracticeErrors times in a row. No word moves.
#pragma once

namespace lessons {

// sharedForm.resultKey is "aster" on return when the user ended the practice early.
void RecognizeErrorsPractice();
void RecallErrorsPractice();

}  // namespace lessons
