// SPDX-License-Identifier: GPL-3.0-or-later
// What a finished lesson changes: pile moves, due numbers, counters and first-lesson fields.
#include <gtest/gtest.h>

#include <vector>

#include "model/learning_model.h"
#include "lessons/lesson.h"
#include "lessons/lesson_menu.h"
#include "lessons/next_lesson.h"
#include "lessons/run_lesson.h"

namespace lessons {
namespace {

using namespace model;
using storage::PileEntry;

// Fills a lesson header and a lesson in memory as a drill would have left them, has the results
// applied, and compares header and entries with known values. Drilled must come first, since it
// replaces both objects that Apply then changes in place. The loaded numbers differ from one
// another, so each expected value shows its source: a due number of 5 comes from Session, a
// first-lesson field of 12 from TotalSessions, and a due number of 2 was left alone. No file or
// console is involved.
class ApplyLessonResultsTest : public ::testing::Test {
 protected:
  // Loads one word per result into pile `pile` as a lesson of the given type
  // would have; `results` are the ResultPiles the drill set.
  void Drilled(int type, int pile, std::vector<int> results) {
    header_ = storage::LessonFileHeader{};
    header_.SessionType = static_cast<uint8_t>(type);
    header_.Session = 5;
    header_.TotalSessions = 12;
    // No test here drills pile 14, so a LastPile equal to the drilled pile can only have been
    // written by Apply.
    header_.LastPile = 14;
    // The other piles start at 0, so after Apply their counts are exactly the words moved into
    // them.
    header_.PileCount[static_cast<size_t>(pile)] = static_cast<int16_t>(results.size());
    lesson_ = Lesson{};
    for (size_t i = 0; i < results.size(); ++i) {
      storage::LessonWord& w = lesson_.words[i];
      w.entry.Pile = static_cast<int16_t>(pile);
      w.entry.WordNumber = static_cast<int16_t>(i + 1);
      w.entry.Due = 2;
      w.ResultPile = static_cast<int16_t>(results[i]);
    }
    lesson_.currentLesson = pile;
    lesson_.lessonWordCount = static_cast<int>(results.size());
    lesson_.recallMode = IsRecallLesson(type, pile);
    // An error pile has no destination for right answers and is its own error pile; any other pile
    // sends failures to the next number. Pile 9 in Gaining Control gives 7 and 10, pile 10 gives 0
    // and 10.
    lesson_.rightPile = IsErrorPile(pile) ? 0 : Destination(type, pile);
    lesson_.errorPile = IsErrorPile(pile) ? pile : pile + 1;
  }
  void Apply() { ApplyLessonResults(header_, lesson_); }
  const PileEntry& Entry(size_t i) const { return lesson_.words[i].entry; }
  int Count(int pile) const { return header_.PileCount[static_cast<size_t>(pile)]; }

  storage::LessonFileHeader header_;
  Lesson lesson_;
};

TEST_F(ApplyLessonResultsTest, RecognitionLessonMovesWordsAndCountsSuccessesAndFailures) {
  // Three words leave pile 9: two go to 7 and one to 10, hence the counts 0, 2 and 1 below.
  Drilled(kGainingControl, 9, {7, 10, 7});
  // A first-lesson field that is already set must survive, so this word keeps 4 while the others
  // get 12.
  lesson_.words[2].entry.FirstRecognized1Lesson = 4;  // drilled in this pile before

  Apply();

  EXPECT_EQ(header_.LastPile, 9);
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
  Drilled(kBrushUp, 3, {1, 4});
  Apply();
  EXPECT_EQ(Entry(0).RecallSuccesses, 1);
  EXPECT_EQ(Entry(1).RecallFailures, 1);
  EXPECT_EQ(Entry(0).RecogSuccesses + Entry(1).RecogFailures, 0);
  EXPECT_EQ(Entry(0).FirstRecalled1Lesson, 12);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(Count(4), 1);
}

TEST_F(ApplyLessonResultsTest, UnderControlWordKeepsItsDueOutsideMaintenance) {
  for (int type : {kGainingControl, kBrushUp}) {
    // The first word's result is its own pile, the second moves on to 2, so pile 1 goes from two
    // words to one.
    Drilled(type, 1, {1, 2});
    Apply();
    EXPECT_EQ(Entry(0).Due, 2) << type;  // stays in Under Control: due number kept
    EXPECT_EQ(Entry(1).Due, 5) << type;
    EXPECT_EQ(Entry(0).FirstUnderControlLesson, 12);
    EXPECT_EQ(Count(1), 1);
  }
  Drilled(kMaintenance, 1, {1});
  Apply();
  EXPECT_EQ(Entry(0).Due, 5);  // to the back of the queue
}

TEST_F(ApplyLessonResultsTest, NewWordReviewMovesWordsButKeepsNoCounters) {
  Drilled(kNewWordReview, 13, {9, 14});
  // Has to follow Drilled, which resets the header. One finished review lesson takes the count
  // from 3 to 2.
  header_.NewWordLessons = 3;
  Apply();
  EXPECT_EQ(header_.NewWordLessons, 2);
  EXPECT_EQ(Entry(0).Pile, 9);
  EXPECT_EQ(Entry(1).Pile, 14);
  EXPECT_EQ(Entry(0).Due, 5);
  EXPECT_EQ(Entry(0), (PileEntry{9, 1, 5}));  // every counter and first-lesson field still 0
  EXPECT_EQ(Entry(1), (PileEntry{14, 2, 5}));
}

TEST_F(ApplyLessonResultsTest, NewWordLessonOutsideReviewSetsItsFirstLesson) {
  Drilled(kGainingControl, 13, {9});
  Apply();
  EXPECT_EQ(Entry(0).FirstNewWordLesson, 12);
  EXPECT_EQ(Entry(0).RecogSuccesses, 1);
}

TEST_F(ApplyLessonResultsTest, ErrorLessonOnlyRecordsTheLesson) {
  // Here ResultPile holds 6 as a tally, not as a pile number. Were it read as a pile, both words
  // would move to pile 6 and Count(10) would drop to 0.
  Drilled(kGainingControl, 10, {6, 6});  // error practice's counts of right answers
  Apply();
  EXPECT_EQ(header_.LastPile, 10);
  EXPECT_EQ(Count(10), 2);
  EXPECT_EQ(Entry(0), (PileEntry{10, 1, 2}));
}

}  // namespace
}  // namespace lessons
