// SPDX-License-Identifier: GPL-3.0-or-later
// The recognition and recall drills: one question per word, verdict, score screen.
#include "lessons/drills.h"

#include <array>
#include <string>

#include "lessons/drill_screen.h"
#include "model/learning_model.h"
#include "platform/text/text.h"
#include "screen/any_key.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "session/history_lines.h"
#include "session/settings.h"

namespace lessons {
namespace {

using enum screen::ColorRole;
using platform::IntToText;

// Everything stays zero until the first answer, so the first question is shown with 0 percent.
struct DrillScore {
  int16_t right = 0;
  int16_t answered = 0;
  int16_t percent = 0;
};

std::string ScoreLine(const Lesson& lesson, const DrillKind& kind, const DrillScore& score) {
  return IntToText(score.percent) + "% correct on " + PileName(lesson) + std::string(kind.scoreWord);
}

std::string ProgressLine(const DrillScore& score, int left) {
  return IntToText(score.right) + " correct out of " + IntToText(score.answered) + " with " +
         IntToText(static_cast<int16_t>(left)) + " left";
}

// Called twice for each word, before the question and after the verdict, so the figures on screen
// include the answer just judged.
void ShowScoreLines(screen::ScreenForm& form, const Lesson& lesson, const DrillKind& kind, const DrillScore& score,
                    int left) {
  SetItemText(form, kScoreLine, ScoreLine(lesson, kind, score));
  SetItemText(form, kProgressLine, ProgressLine(score, left));
}

// Items count from 1, and the cursor place doubles as the item count. A new item must therefore go
// before kScoreCursorPlace.
enum ScoreItem : int {
  kFinalScoreItem = 1,
  kFinalCountItem,
  kContinueItem,
  kScoreCursorPlace,
  kScoreItemCount = kScoreCursorPlace
};

// The cursor place has width 0: it shows no text and only gives the cursor a spot on row 24.
constexpr std::array<screen::ItemLayout, kScoreItemCount> kScoreItems = screen::ItemTable<ScoreItem>({
    {kFinalScoreItem, {1, 16, 55, Normal}},
    {kFinalCountItem, {2, 16, 55, Normal}},
    {kContinueItem, {15, 5, 23, Normal, " Hit any key to continue"}},
    {kScoreCursorPlace, {24, 1, 0, Normal}},
});
constexpr screen::ScreenDescription kScoreScreen{kScoreItems, {}, kScoreCursorPlace};

void ShowScoreScreen(const session::Session& s, const Lesson& lesson, const DrillKind& kind, const DrillScore& score) {
  screen::ScreenForm f = screen::MakeForm(kScoreScreen, s.screen.colors);
  SetItemText(f, kFinalScoreItem, "Your score was " + ScoreLine(lesson, kind, score));
  SetItemText(f, kFinalCountItem, IntToText(score.right) + " correct out of " + IntToText(score.answered));
  screen::WaitForAnyKey(f);
}

// Asks each loaded word once and leaves the verdict in its ResultPile, which ApplyLessonResults
// later uses to move the word. An empty lesson returns Finished before any screen is built,
// without a score or history line.
DrillOutcome RunDrill(session::Session& s, Lesson& lesson, const DrillKind& kind) {
  auto& words = lesson.words;
  const int count = lesson.lessonWordCount;
  if (count <= 0) return DrillOutcome::Finished;
  screen::ScreenForm form = SetUpDrillScreen(s, kind);
  // Only the first count entries belong to this lesson; the vector itself has room for
  // kMaxLessonWords.
  for (int i = 0; i < count; ++i) words[static_cast<size_t>(i)].ResultPile = 0;
  ShuffleLessonWords(lesson, s.random);

  DrillScore score;
  bool ended = false;
  for (int i = 1; i <= count && !ended; ++i) {
    // A reference, not a copy: the ResultPile set below must land in the lesson itself.
    storage::LessonWord& w = words[static_cast<size_t>(i - 1)];
    // The word being asked still counts as left, also after its verdict. With 20 words the first
    // question shows 0 out of 0 with 20 left, then, if right, 1 out of 1 with 20 left.
    const int left = count - i + 1;
    ShowScoreLines(form, lesson, kind, score, left);
    const bool right = AskAndJudge(s, form, kind, w.word);
    // Counted before the percentage is worked out, so ScorePercent gets an answered count of at
    // least 1.
    ++score.answered;
    if (right) ++score.right;
    w.ResultPile = static_cast<int16_t>(right ? lesson.rightPile : lesson.errorPile);
    ShowVerdictDetails(form, kind, w.word, right);
    score.percent = ScorePercent(score.right, score.answered);
    ShowScoreLines(form, lesson, kind, score, left);
    // Leaving on the last verdict also counts as ending early, although every word has been
    // answered.
    ended = WaitOnVerdict(form, kind, w.word);
  }
  // This comes before the score screen and the history line, so an abandoned drill shows and logs
  // neither; RunLesson then skips saving its results.
  if (ended) return DrillOutcome::EndedEarly;

  score.percent = ScorePercent(score.right, score.answered);
  ShowScoreScreen(s, lesson, kind, score);
  // The three figures start six positions apart, matching their six-character fields, so 40, 46
  // and 52 follow on without a gap.
  session::AppendHistory(s, session::SessionHistoryLine(s.header.Session, {{25, PileName(lesson)},
                                                               {40, platform::RightJustify6(score.right)},
                                                               {46, platform::RightJustify6(score.answered)},
                                                               {52, platform::RightJustify6(score.percent)},
                                                               {60, kind.historyNote}}));
  return DrillOutcome::Finished;
}

}  // namespace

// Both drills share RunDrill and differ only in the DrillKind passed.
DrillOutcome RecognitionDrill(session::Session& s, Lesson& lesson) { return RunDrill(s, lesson, recognitionDrill); }
DrillOutcome RecallDrill(session::Session& s, Lesson& lesson) { return RunDrill(s, lesson, recallDrill); }

}  // namespace lessons
