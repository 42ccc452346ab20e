// SPDX-License-Identifier: GPL-3.0-or-later
// Judging answers, the score and the shuffle.
#include <gtest/gtest.h>

#include <vector>

#include "lessons/drill_screen.h"
#include "lessons/lesson.h"
#include "model/random.h"

namespace lessons {
namespace {

struct JudgeCase {
  const char* stored;
  const char* typed;
  bool right;
};

TEST(JudgeAnswer, TrimsTypedTextAndIgnoresCaseOfPlainLettersOnly) {
  const JudgeCase cases[] = {
      {"house", "house", true},
      {"house", "  house  ", true},
      {"house", "HOUSE", true},
      {"house   ", "house", true},          // trailing blanks of the field do not count
      {"house", "\thouse\t", true},         // control characters trim like blanks
      {"house", "the house", false},
      {"to go, walk", "to go, walk", true},  // a list of renderings is typed in full
      {"to go, walk", "TO GO, WALK", true},
      {"to go, walk", "to go", false},
      {" house", "house", false},            // leading blanks of the field stay part of it
      {"caf\x82", "CAF\x82", true},          // é has no capital: it must match as it is
      {"caf\x82", "cafe", false},
      {"caf\x82", "CAF\x90", false},         // É is another letter
      {"", "", true},
      {"house", "", false},
      {"house", "house*", false},            // "*" typed in the field is part of the answer
  };
  for (const JudgeCase& c : cases)
    EXPECT_EQ(JudgeAnswer(c.stored, c.typed), c.right) << '"' << c.stored << "\" vs \"" << c.typed << '"';
}

TEST(ScorePercent, RoundsToTheNearestWithHalvesUp) {
  EXPECT_EQ(ScorePercent(1, 3), 33);
  EXPECT_EQ(ScorePercent(2, 3), 67);
  EXPECT_EQ(ScorePercent(1, 8), 13);  // 12.5
  EXPECT_EQ(ScorePercent(9, 12), 75);
  EXPECT_EQ(ScorePercent(0, 5), 0);
  EXPECT_EQ(ScorePercent(250, 250), 100);
}

TEST(ShuffleLessonWords, FollowsTheGeneratorFromAFixedSeed) {
  Lesson lesson;
  for (int i = 0; i < 5; ++i) lesson.words[static_cast<size_t>(i)].entry.WordNumber = static_cast<int16_t>(i + 1);
  lesson.lessonWordCount = 5;
  model::RandomGenerator random{0x12345678};

  ShuffleLessonWords(lesson, random);

  std::vector<int> order;
  for (int i = 0; i < 5; ++i) order.push_back(lesson.words[static_cast<size_t>(i)].entry.WordNumber);
  EXPECT_EQ(order, (std::vector<int>{3, 5, 4, 2, 1}));
  EXPECT_EQ(random.seed, 0xE60911E5u);  // one draw per word
  EXPECT_EQ(lesson.words[5].entry.WordNumber, 0);  // words past the count stay put
}

}  // namespace
}  // namespace lessons
