// Error practice on the drill screen; each word's ResultPile counts its right answers in a row.
#include "lessons/error_practice.h"

#include <string>

#include "lessons/drill_screen.h"
#include "screen/form_table.h"
#include "lessons/history_lines.h"
#include "lessons/learning_model.h"
#include "lessons/lesson_menu.h"
#include "screen/form.h"
#include "screen/text.h"
#include "storage/history_log.h"
#include "storage/lesson_file.h"

namespace lessons {
namespace {

using screen::IntToText;

std::string PileName() { return std::string(PileNames[static_cast<size_t>(lesson.currentLesson)]); }

void ShowPracticeLines(const DrillKind& kind, int wordsLeft, int16_t wordCount) {
  const int16_t times = storage::lessonHeader.PracticeErrors;
  SetItemText(screen::sharedForm, kScoreLine,
              "Practice " + IntToText(static_cast<int16_t>(wordsLeft)) + " " + PileName() +
                  std::string(kind.practiceWord) + IntToText(times) + " times");
  SetItemText(screen::sharedForm, kProgressLine, IntToText(wordCount) + " times correct on this word");
}

void PracticeErrors(const DrillKind& kind) {
  auto& words = storage::lessonWords;
  const int count = lesson.lessonWordCount;
  if (count <= 0) return;
  const int16_t target = storage::lessonHeader.PracticeErrors;

  int position = 0;
  SetUpDrillScreen(kind);
  int wordsLeft = 0;
  for (int i = 0; i < count; ++i) {
    words[static_cast<size_t>(i)].ResultPile = 0;
    if (0 < target) ++wordsLeft;
  }

  bool ended = false;
  while (!ended && wordsLeft > 0) {
    position = position == count ? 1 : position + 1;
    if (position == 1) ShuffleLessonWords();  // each pass asks in a new order
    storage::LessonWord& w = words[static_cast<size_t>(position - 1)];
    if (w.ResultPile >= target) continue;  // done: not asked again

    ShowPracticeLines(kind, wordsLeft, w.ResultPile);
    const bool right = AskAndJudge(kind, w.word);
    if (right) {
      ++w.ResultPile;
      if (w.ResultPile == target) --wordsLeft;
    } else {
      w.ResultPile = 0;
    }
    ShowVerdictDetails(kind, w.word, right);
    ShowPracticeLines(kind, wordsLeft, w.ResultPile);
    ended = WaitOnVerdict();
  }
  if (ended) return;

  storage::AppendHistory(SessionHistoryLine({{25, PileName()}, {60, "Error Practice done"}}));
}

}  // namespace

void RecognizeErrorsPractice() { PracticeErrors(recognitionDrill); }
void RecallErrorsPractice() { PracticeErrors(recallDrill); }

}  // namespace lessons
