// SPDX-License-Identifier: GPL-3.0-or-later
// Error practice on the drill screen; each word's ResultPile counts its right answers in a row.
#include "lessons/error_practice.h"

#include <string>

#include "lessons/drill_screen.h"
#include "model/learning_model.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "session/history_lines.h"
#include "session/settings.h"

namespace lessons {
namespace {

using platform::IntToText;

// wordCount is the current word's run of right answers, while wordsLeft counts the words still
// short of the target.
void ShowPracticeLines(screen::ScreenForm& form, const session::Session& s, const Lesson& lesson,
                       const DrillKind& kind, int wordsLeft, int16_t wordCount) {
  const int16_t times = s.header.PracticeErrors;
  SetItemText(form, kScoreLine,
              "Practice " + IntToText(static_cast<int16_t>(wordsLeft)) + " " + PileName(lesson) +
                  std::string(kind.practiceWord) + IntToText(times) + " times");
  SetItemText(form, kProgressLine, IntToText(wordCount) + " times correct on this word");
}

// Goes round the words until each has reached the target run of right answers. ResultPile holds a
// counter here, not a pile number; that works because ApplyLessonResults returns early for error
// piles and RunLesson saves no moved words for them.
DrillOutcome PracticeErrors(session::Session& s, Lesson& lesson, const DrillKind& kind) {
  auto& words = lesson.words;
  const int count = lesson.lessonWordCount;
  if (count <= 0) return DrillOutcome::Finished;
  const int16_t target = s.header.PracticeErrors;

  // Counts from 1; 0 means no word has been asked yet, so the first step leads to 1 and shuffles.
  int position = 0;
  screen::ScreenForm form = SetUpDrillScreen(s, kind);
  int wordsLeft = 0;
  for (int i = 0; i < count; ++i) {
    words[static_cast<size_t>(i)].ResultPile = 0;
    // With a target of 0 or less no word counts as left, so the loop is skipped and the practice
    // finishes at once.
    if (0 < target) ++wordsLeft;
  }

  bool ended = false;
  while (!ended && wordsLeft > 0) {
    position = position == count ? 1 : position + 1;
    // The shuffle must come before the reference to the word is taken, and each word's counter has
    // to travel with it.
    if (position == 1) ShuffleLessonWords(lesson, s.random);  // each pass asks in a new order
    storage::LessonWord& w = words[static_cast<size_t>(position - 1)];
    // The loop cannot spin here forever: while wordsLeft is above 0, some word is still below the
    // target.
    if (w.ResultPile >= target) continue;  // done: not asked again

    ShowPracticeLines(form, s, lesson, kind, wordsLeft, w.ResultPile);
    const bool right = AskAndJudge(s, form, kind, w.word);
    if (right) {
      ++w.ResultPile;
      // A word reaches the target only once, since finished words are skipped, so it is subtracted
      // once.
      if (w.ResultPile == target) --wordsLeft;
    } else {
      // One wrong answer restarts the run: with a target of 3, right, right, wrong means three
      // more right answers. wordsLeft stays as it is, because this word was still counted.
      w.ResultPile = 0;
    }
    ShowVerdictDetails(form, kind, w.word, right);
    ShowPracticeLines(form, s, lesson, kind, wordsLeft, w.ResultPile);
    // Leaving on the verdict that completes the last word still ends the practice early, without a
    // history line.
    ended = WaitOnVerdict(form, kind, w.word);
  }
  if (ended) return DrillOutcome::EndedEarly;

  session::AppendHistory(
      s, session::SessionHistoryLine(s.header.Session, {{25, PileName(lesson)}, {60, "Error Practice done"}}));
  return DrillOutcome::Finished;
}

}  // namespace

DrillOutcome RecognizeErrorsPractice(session::Session& s, Lesson& lesson) {
  return PracticeErrors(s, lesson, recognitionDrill);
}
DrillOutcome RecallErrorsPractice(session::Session& s, Lesson& lesson) { return PracticeErrors(s, lesson, recallDrill); }

}  // namespace lessons
