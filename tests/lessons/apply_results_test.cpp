// What a finished lesson changes: pile moves, due numbers, counters and first-lesson fields.
#include <gtest/gtest.h>

#include <vector>

#include "model/learning_model.h"
#include "lessons/lesson_menu.h"
#include "storage/lesson_file.h"

namespace lessons {
namespace {

using storage::PileEntry;

class ApplyLessonResultsTest : public ::testing::Test {
 protected:
  // Loads one word per result into pile `pile` as a lesson of the given type
  // would have; `results` are the ResultPiles the drill set.
  void Lesson(int type, int pile, std::vector<int> results) {
    storage::lessonHeader = storage::LessonFileHeader{};
    storage::lessonHeader.SessionType = static_cast<uint8_t>(type);
    storage::lessonHeader.Session = 5;
    storage::lessonHeader.TotalSessions = 12;
    storage::lessonHeader.LastPile = 14;
    storage::lessonHeader.PileCount[static_cast<size_t>(pile)] = static_cast<int16_t>(results.size());
    storage::lessonWords.assign(storage::kMaxLessonWords, storage::LessonWord{});
    for (size_t i = 0; i < results.size(); ++i) {
      storage::LessonWord& w = storage::lessonWords[i];
      w.entry.Pile = static_cast<int16_t>(pile);
      w.entry.WordNumber = static_cast<int16_t>(i + 1);
      w.entry.Due = 2;
      w.ResultPile = static_cast<int16_t>(results[i]);
    }
    lesson = LessonState{};
    lesson.currentLesson = pile;
    lesson.lessonWordCount = static_cast<int>(results.size());
    lesson.recallMode = IsRecallLesson(type, pile);
    lesson.rightPile = IsErrorPile(pile) ? 0 : Destination(type, pile);
    lesson.errorPile = IsErrorPile(pile) ? pile : pile + 1;
  }
  const PileEntry& Entry(size_t i) const { return storage::lessonWords[i].entry; }
  int Count(int pile) const { return storage::lessonHeader.PileCount[static_cast<size_t>(pile)]; }
};

TEST_F(ApplyLessonResultsTest, RecognitionLessonMovesWordsAndCountsSuccessesAndFailures) {
  Lesson(kGainingControl, 9, {7, 10, 7});
  storage::lessonWords[2].entry.FirstRecognized1Lesson = 4;  // drilled in this pile before

  ApplyLessonResults();

  EXPECT_EQ(storage::lessonHeader.LastPile, 9);
  EXPECT_EQ(Count(9), 0);
  EXPECT_EQ(Count(7), 2);
  EXPECT_EQ(Count(10), 1);
  EXPECT_EQ(Entry(0).Pile, 7);
  EXPECT_EQ(Entry(1).Pile, 10);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Entry(i).Due, 5) << i;
  EXPECT_EQ(Entry(0).RecogSuccesses, 1);
  EXPECT_EQ(Entry(0).RecogFailures, 0);
  EXPECT_EQ(Entry(1).RecogSuccesses, 0);
  EXPECT_EQ(Entry(1).RecogFailures, 1);
  EXPECT_EQ(Entry(0).RecallSuccesses + Entry(1).RecallFailures, 0);
  EXPECT_EQ(Entry(0).FirstRecognized1Lesson, 12);  // TotalSessions at the first lesson in the pile
  EXPECT_EQ(Entry(1).FirstRecognized1Lesson, 12);
  EXPECT_EQ(Entry(2).FirstRecognized1Lesson, 4);
  EXPECT_EQ(Entry(0).FirstRecognized2Lesson, 0);
}

TEST_F(ApplyLessonResultsTest, RecallLessonCountsRecall) {
  Lesson(kBrushUp, 3, {1, 4});
  ApplyLessonResults();
  EXPECT_EQ(Entry(0).RecallSuccesses, 1);
  EXPECT_EQ(Entry(1).RecallFailures, 1);
  EXPECT_EQ(Entry(0).RecogSuccesses + Entry(1).RecogFailures, 0);
  EXPECT_EQ(Entry(0).FirstRecalled1Lesson, 12);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(Count(4), 1);
}

TEST_F(ApplyLessonResultsTest, UnderControlWordKeepsItsDueOutsideMaintenance) {
  for (int type : {kGainingControl, kBrushUp}) {
    Lesson(type, 1, {1, 2});
    ApplyLessonResults();
    EXPECT_EQ(Entry(0).Due, 2) << type;  // stays in Under Control: due number kept
    EXPECT_EQ(Entry(1).Due, 5) << type;
    EXPECT_EQ(Entry(0).FirstUnderControlLesson, 12);
    EXPECT_EQ(Count(1), 1);
  }
  Lesson(kMaintenance, 1, {1});
  ApplyLessonResults();
  EXPECT_EQ(Entry(0).Due, 5);  // to the back of the queue
}

TEST_F(ApplyLessonResultsTest, NewWordReviewMovesWordsButKeepsNoCounters) {
  Lesson(kNewWordReview, 13, {9, 14});
  storage::lessonHeader.NewWordLessons = 3;
  ApplyLessonResults();
  EXPECT_EQ(storage::lessonHeader.NewWordLessons, 2);
  EXPECT_EQ(Entry(0).Pile, 9);
  EXPECT_EQ(Entry(1).Pile, 14);
  EXPECT_EQ(Entry(0).Due, 5);
  EXPECT_EQ(Entry(0), (PileEntry{9, 1, 5}));  // every counter and first-lesson field still 0
  EXPECT_EQ(Entry(1), (PileEntry{14, 2, 5}));
}

TEST_F(ApplyLessonResultsTest, NewWordLessonOutsideReviewSetsItsFirstLesson) {
  Lesson(kGainingControl, 13, {9});
  ApplyLessonResults();
  EXPECT_EQ(Entry(0).FirstNewWordLesson, 12);
  EXPECT_EQ(Entry(0).RecogSuccesses, 1);
}

TEST_F(ApplyLessonResultsTest, ErrorLessonOnlyRecordsTheLesson) {
  Lesson(kGainingControl, 10, {6, 6});  // error practice's counts of right answers
  ApplyLessonResults();
  EXPECT_EQ(storage::lessonHeader.LastPile, 10);
  EXPECT_EQ(Count(10), 2);
  EXPECT_EQ(Entry(0), (PileEntry{10, 1, 2}));
}

}  // namespace
}  // namespace lessons
