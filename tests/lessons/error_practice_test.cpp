// SPDX-License-Identifier: GPL-3.0-or-later
// Error practice: words repeat until answered right PracticeErrors times in a row.
#include <gtest/gtest.h>

#include <map>

#include "lesson_fixture.h"
#include "lessons/error_practice.h"
#include "model/learning_model.h"

namespace lessons::testing {
namespace {

using namespace model;

// Runs the practice drills against a scripted learner and reads their progress from the two status
// lines at the top of the screen. Each test holds a lesson on an error pile, sets how many right
// answers in a row a word needs, plays it to the end or to a star, and checks the number of
// questions against that target. The status lines are taken from the learner's recorded screens,
// in the order shown, so an index into them is a question's position in the practice.
std::vector<std::string> Lines(const Learner& learner, bool (*kind)(const platform::VideoMemory&), int row) {
  std::vector<std::string> lines;
  for (const platform::VideoMemory& s : learner.seen)
    if (kind(s)) lines.push_back(Trimmed(RowText(s, row, 16, 55)));
  return lines;
}

class ErrorPracticeTest : public LessonTest {
 protected:
  void Hold(int errorPile, int words, int times, int type = kGainingControl) {
    HoldLesson(type, errorPile, NumberedWords(words));
    // Comes after HoldLesson, which replaces session_.header with the one read from the file.
    session_.header.PracticeErrors = static_cast<int16_t>(times);
  }
};

TEST_F(ErrorPracticeTest, OnceEachWordIsAskedUntilRightOnce) {
  Hold(10, 3, 1);
  std::map<std::string, int> askings;
  Learner learner;
  // Each word is wrong at its first asking and right at its second, so three words take six
  // questions.
  learner.rightAnswer = [&askings](const std::string& word, int, bool) { return ++askings[word] == 2; };
  ASSERT_EQ(Play(learner, Call(RecognizeErrorsPractice)), Ending::Returned);
  EXPECT_EQ(learner.questions, 6);
  for (const auto& [word, n] : askings) EXPECT_EQ(n, 2) << word;

  // Holding the lesson again loads fresh words, and a new learner starts its question count at 0.
  Hold(10, 3, 1);
  Learner allRight;
  ASSERT_EQ(Play(allRight, Call(RecognizeErrorsPractice)), Ending::Returned);
  EXPECT_EQ(allRight.questions, 3);  // a word right at its first asking is not asked again
}

TEST_F(ErrorPracticeTest, SixTimesWithThreeWordsTakesSixPasses) {
  Hold(10, 3, 6);
  Learner learner;
  ASSERT_EQ(Play(learner, Call(RecognizeErrorsPractice)), Ending::Returned);
  // Three words times six right answers each.
  EXPECT_EQ(learner.questions, 18);

  const std::vector<std::string> line1 = Lines(learner, IsVerdict, 1);
  const std::vector<std::string> line2 = Lines(learner, IsVerdict, 2);
  // With no wrong answers the words come round in passes of three, so verdicts 0 to 2 are the
  // first pass and 15 to 17 the sixth.
  ASSERT_EQ(line1.size(), 18u);
  // Third pass: each word's third right answer.
  for (size_t i = 6; i < 9; ++i) {
    EXPECT_EQ(line2[i], "3 times correct on this word");
    EXPECT_EQ(line1[i], "Practice 3 Recognized 1x Recognize Errors 6 times");
  }
  // The first number is the count of words still unfinished. Verdict 15 is the first word's sixth
  // right answer, which takes it from 3 to 2; the last verdict takes it to 0.
  EXPECT_EQ(line1[15], "Practice 2 Recognized 1x Recognize Errors 6 times");
  EXPECT_EQ(line1.back(), "Practice 0 Recognized 1x Recognize Errors 6 times");
  EXPECT_EQ(line2.back(), "6 times correct on this word");
  EXPECT_EQ(Lines(learner, IsQuestion, 2).front(), "0 times correct on this word");

  // Words never move; the lesson is logged.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lesson_.words[static_cast<size_t>(i)].entry.Pile, 10);
  const std::string last = HistoryLines().back();
  EXPECT_EQ(last.substr(0, 22), "06/21/1991 14:05     7");
  EXPECT_EQ(last.substr(24, 13), "Recognized 1x");
  // The columns that hold right answers, total and percentage after a drill stay blank, as
  // practice has no score.
  EXPECT_EQ(last.substr(37, 22), std::string(22, ' '));
  EXPECT_EQ(last.substr(59), "Error Practice done" + std::string(2, ' '));
}

TEST_F(ErrorPracticeTest, WrongAnswerStartsTheWordsRunAgain) {
  Hold(10, 1, 6);
  Learner learner;
  // Questions 1 to 5 are right, 6 is wrong and sets the run back to 0, and 7 to 12 make up the
  // full six. Were the run merely paused, the practice would end after 7 questions.
  learner.rightAnswer = [](const std::string&, int question, bool) { return question != 6; };
  ASSERT_EQ(Play(learner, Call(RecognizeErrorsPractice)), Ending::Returned);
  EXPECT_EQ(learner.questions, 12);  // five right, one wrong, then six more
  EXPECT_EQ(Lines(learner, IsVerdict, 2)[5], "0 times correct on this word");
}

TEST_F(ErrorPracticeTest, TwelveTimesInARecognizedTwoErrorLesson) {
  Hold(8, 4, 12);
  Learner learner;
  ASSERT_EQ(Play(learner, Call(RecognizeErrorsPractice)), Ending::Returned);
  EXPECT_EQ(Lines(learner, IsQuestion, 1).front(), "Practice 4 Recognized 2x Recognize Errors 12 times");
  EXPECT_EQ(Lines(learner, IsVerdict, 2).back(), "12 times correct on this word");
  // Four words times twelve right answers each.
  EXPECT_EQ(learner.questions, 48);
}

TEST_F(ErrorPracticeTest, RecallPracticeAsksTheForeignWord) {
  Hold(4, 1, 1);
  Learner learner;
  ASSERT_EQ(Play(learner, Call(RecallErrorsPractice)), Ending::Returned);
  ASSERT_EQ(learner.asked.size(), 1u);
  // The learner records the text shown as the question, so the English here proves that the
  // foreign word was asked for.
  EXPECT_EQ(learner.asked[0], "english1");
  EXPECT_EQ(Lines(learner, IsQuestion, 1).front(), "Practice 1 Recalled 1x Recall Errors 1 times");
}

TEST_F(ErrorPracticeTest, StarEndsThePracticeUnlogged) {
  Hold(10, 2, 1);
  Learner learner;
  // The star comes at the verdict on question 1, while the second word is still waiting.
  learner.stopAtVerdict = 1;  // one word done, then "*"
  ASSERT_EQ(Play(learner, Call(RecognizeErrorsPractice)), Ending::Returned);
  EXPECT_EQ(outcome_, DrillOutcome::EndedEarly);
  EXPECT_TRUE(HistoryLines().empty());
}

}  // namespace
}  // namespace lessons::testing
