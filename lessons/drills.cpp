// The recognition and recall drills: one question per word, verdict, score screen.
#include "lessons/drills.h"

#include <array>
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

using enum screen::ColorRole;
using screen::IntToText;

struct DrillScore {
  int16_t right = 0;
  int16_t answered = 0;
  int16_t percent = 0;
};

std::string PileName() { return std::string(PileNames[static_cast<size_t>(lesson.currentLesson)]); }

std::string ScoreLine(const DrillKind& kind, const DrillScore& score) {
  return IntToText(score.percent) + "% correct on " + PileName() + std::string(kind.scoreWord);
}

std::string ProgressLine(const DrillScore& score, int left) {
  return IntToText(score.right) + " correct out of " + IntToText(score.answered) + " with " +
         IntToText(static_cast<int16_t>(left)) + " left";
}

void ShowScoreLines(const DrillKind& kind, const DrillScore& score, int left) {
  SetItemText(screen::sharedForm, kScoreLine, ScoreLine(kind, score));
  SetItemText(screen::sharedForm, kProgressLine, ProgressLine(score, left));
}

constexpr std::array<screen::ItemLayout, 5> kScoreLayout{{
    {},
    {1, 16, 55, Normal},
    {2, 16, 55, Normal},
    {15, 5, 23, Normal, " Hit any key to continue"},
    {24, 1, 0, Normal},
}};

void ShowScoreScreen(const DrillKind& kind, const DrillScore& score) {
  screen::ScreenForm& f = screen::sharedForm;
  for (int i = 1; i <= 4; ++i) PlaceItem(f, i, kScoreLayout[static_cast<size_t>(i)], i == 4);
  SetItemText(f, 1, "Your score was " + ScoreLine(kind, score));
  SetItemText(f, 2, IntToText(score.right) + " correct out of " + IntToText(score.answered));
  f.cursorPastEnd = true;
  f.itemCount = 4;
  f.visitOrder.fill(0);
  f.clearFirst = true;
  f.startItem = 4;
  screen::SetKeys(f, {"any"});
  f.resultKey.clear();
  screen::GetInput(f);
}

void RunDrill(const DrillKind& kind) {
  auto& words = storage::lessonWords;
  const int count = lesson.lessonWordCount;
  if (count <= 0) return;
  SetUpDrillScreen(kind);
  for (int i = 0; i < count; ++i) words[static_cast<size_t>(i)].ResultPile = 0;
  ShuffleLessonWords();

  DrillScore score;
  bool ended = false;
  for (int i = 1; i <= count && !ended; ++i) {
    storage::LessonWord& w = words[static_cast<size_t>(i - 1)];
    const int left = count - i + 1;
    ShowScoreLines(kind, score, left);
    const bool right = AskAndJudge(kind, w.word);
    ++score.answered;
    if (right) ++score.right;
    w.ResultPile = static_cast<int16_t>(right ? lesson.rightPile : lesson.errorPile);
    ShowVerdictDetails(kind, w.word, right);
    score.percent = ScorePercent(score.right, score.answered);
    ShowScoreLines(kind, score, left);
    ended = WaitOnVerdict();
  }
  if (ended) return;

  score.percent = ScorePercent(score.right, score.answered);
  ShowScoreScreen(kind, score);
  storage::AppendHistory(SessionHistoryLine({{25, PileName()},
                                             {40, screen::RightJustify6(score.right)},
                                             {46, screen::RightJustify6(score.answered)},
                                             {52, screen::RightJustify6(score.percent)},
                                             {60, kind.historyNote}}));
}

}  // namespace

void RecognitionDrill() { RunDrill(recognitionDrill); }
void RecallDrill() { RunDrill(recallDrill); }

}  // namespace lessons
