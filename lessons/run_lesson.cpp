// SPDX-License-Identifier: GPL-3.0-or-later
// Running the lesson offered: its lesson number, loading, the review, the drill
// or error practice, and recording a finished lesson.
#include "lessons/run_lesson.h"

#include <array>

#include "browse/display_words.h"
#include "lessons/drills.h"
#include "lessons/error_practice.h"
#include "model/learning_model.h"
#include "session/file_failure.h"
#include "session/learner_lock.h"
#include "session/settings.h"
#include "storage/lesson_file.h"
#include "storage/lesson_loading.h"

namespace lessons {
namespace {

using namespace model;
using storage::PileEntry;

// The first-lesson field of each pile lesson that has one.
constexpr std::array<int16_t PileEntry::*, 15> kFirstLessonField{
    nullptr,
    &PileEntry::FirstUnderControlLesson, nullptr,
    &PileEntry::FirstRecalled1Lesson,    nullptr,
    &PileEntry::FirstRecognized3Lesson,  nullptr,
    &PileEntry::FirstRecognized2Lesson,  nullptr,
    &PileEntry::FirstRecognized1Lesson,  nullptr,
    nullptr,                             nullptr,
    &PileEntry::FirstNewWordLesson,      nullptr};

int LessonNumberFor(const session::Session& s, int type, int pile) {
  const int16_t session = s.header.Session;
  if (pile == kNewWord || (type == kMaintenance && pile == kUnderControl))
    return session::Checked(storage::EarliestGroupInPile(s.lessonFileName, s.header, pile));
  if (pile == kUnderControl) return session - 3;
  if (!IsErrorPile(pile)) return session - 1;
  return session;
}

// New words and error words are shown before they are asked.
void ReviewLessonWords(session::Session& s, Lesson& lesson) {
  const auto count = static_cast<int16_t>(lesson.lessonWordCount);
  browse::WordPager review;
  review.words = lesson.Loaded();
  review.batchWords = count;
  review.batchSize = storage::kMaxLessonWords;
  review.title = "                 REVIEW";
  review.totalWords = count;
  browse::DisplayWords(s, review);
}

DrillOutcome RunDrillOrPractice(session::Session& s, Lesson& lesson, int pile) {
  if (!IsErrorPile(pile)) return lesson.recallMode ? RecallDrill(s, lesson) : RecognitionDrill(s, lesson);
  return lesson.recallMode ? RecallErrorsPractice(s, lesson) : RecognizeErrorsPractice(s, lesson);
}

}  // namespace

void RunLesson(session::Session& s, Lesson& lesson) {
  storage::LessonFileHeader& h = s.header;
  const int type = h.SessionType;
  const int pile = lesson.currentLesson;

  // A search that went once round the whole cycle back to the last lesson
  // starts a new session too; otherwise a cycle whose only lesson finds no due
  // word would offer that same empty lesson without end.
  const bool wrappedToLastPile = lesson.wrapCount == 1 && pile == h.LastPile;
  if (pile < h.LastPile || wrappedToLastPile) {
    storage::CountUp(h.Session);
    storage::CountUp(h.TotalSessions);
    if (h.SkipNewWords != 0) storage::CountUp(h.SkippedNewWordSessions);
  }
  h.LastPile = static_cast<int16_t>(pile);
  lesson.recallMode = IsRecallLesson(type, pile);
  lesson.lessonNumber = LessonNumberFor(s, type, pile);
  if (!IsErrorPile(pile)) {
    lesson.rightPile = Destination(type, pile);
    lesson.errorPile = pile + 1;
  } else {
    lesson.errorPile = pile;
  }

  // A history line that cannot be written is reported after the results are saved.
  s.historyHold = {.holding = true, .held = std::nullopt};
  lesson.lessonWordCount = session::Checked(storage::LoadLessonWords(s.lessonFileName, h, pile, lesson.lessonNumber, s.random, lesson.words));
  DrillOutcome outcome = DrillOutcome::Finished;
  if (lesson.lessonWordCount > 0) {
    if (pile == kNewWord || IsErrorPile(pile)) ReviewLessonWords(s, lesson);
    outcome = RunDrillOrPractice(s, lesson, pile);
  }
  // Ended early: nothing is saved, and the menu's next ReadSettings restores the header.
  if (outcome == DrillOutcome::EndedEarly) return session::ReportHeldHistoryFailure(s);

  ApplyLessonResults(h, lesson);
  if (h.OverflowPile == 0) h.OverflowBatch = 0;
  // The moved words and the header land together, so an interruption cannot
  // leave words moved under the old counts.
  const std::span<const storage::LessonWord> moved =
      IsErrorPile(pile) ? std::span<const storage::LessonWord>() : lesson.Loaded();
  session::KeepLearnerLock(s);
  session::Checked(storage::SaveLessonResults(s.lessonFileName, h, moved));
  session::ReportHeldHistoryFailure(s);
}

void ApplyLessonResults(storage::LessonFileHeader& h, Lesson& lesson) {
  const int type = h.SessionType;
  const int pile = lesson.currentLesson;

  h.LastPile = static_cast<int16_t>(pile);
  if (pile == kNewWord) --h.NewWordLessons;
  if (IsErrorPile(pile)) return;  // error words stay in their error pile until the session ends

  for (int i = 0; i < lesson.lessonWordCount; ++i) {
    storage::LessonWord& w = lesson.words[static_cast<size_t>(i)];
    PileEntry& e = w.entry;
    --h.PileCount[static_cast<size_t>(pile)];
    ++h.PileCount[static_cast<size_t>(w.ResultPile)];
    e.Pile = w.ResultPile;
    // Outside Maintenance a word that stays in Under Control keeps its due number,
    // so it is taken by due number only once, three sessions after it arrived.
    const bool staysUnderControl = pile == kUnderControl && e.Pile == kUnderControl && type != kMaintenance;
    if (!staysUnderControl) e.Due = h.Session;

    if (type == kNewWordReview) continue;  // New Word Review keeps no counters
    const bool success = e.Pile == lesson.rightPile;
    if (lesson.recallMode) {
      storage::CountUp(success ? e.RecallSuccesses : e.RecallFailures);
    } else {
      storage::CountUp(success ? e.RecogSuccesses : e.RecogFailures);
    }
    if (int16_t PileEntry::*first = kFirstLessonField[static_cast<size_t>(pile)]; first && e.*first == 0)
      e.*first = h.TotalSessions;
  }
}

}  // namespace lessons
