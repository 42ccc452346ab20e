// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson screens say the foreign word they show to be learned: the
// recognition question, the recall verdict and the review; F2 says it again,
// on the recognition verdict too, which still shows the word.
#include <gtest/gtest.h>

#include "lesson_fixture.h"
#include "lessons/drills.h"
#include "lessons/error_practice.h"
#include "model/learning_model.h"
#include "platform/speech/speech.h"

namespace lessons::testing {
namespace {

using namespace model;

struct RecordingSpeaker final : platform::Speaker {
  std::vector<std::string>* said;
  explicit RecordingSpeaker(std::vector<std::string>* s) : said(s) {}
  void Say(const std::string& utf8) override { said->push_back(utf8); }
  void Cut() override {}
};

class SpokenWordsTest : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    platform::SetSpeaker(std::make_unique<RecordingSpeaker>(&said_));
  }
  void TearDown() override {
    platform::SetSpeaker(nullptr);
    LessonTest::TearDown();
  }
  std::vector<std::string> said_;
};

TEST_F(SpokenWordsTest, ARecognitionQuestionSaysItsWordAndF2SaysItAgain) {
  HoldLesson(kNewWordReview, 13, NumberedWords(3));
  console_.Press(0, platform::keys::kF2.ext);  // on the first question, before any answer
  Learner learner;
  ASSERT_EQ(Play(learner, Call(RecognitionDrill)), Ending::Returned);
  ASSERT_EQ(learner.asked.size(), 3u);
  EXPECT_EQ(said_, (std::vector<std::string>{learner.asked[0], learner.asked[0], learner.asked[1], learner.asked[2]}));
  // F2 never reached the answer: every answer was judged right.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lesson_.words[static_cast<size_t>(i)].ResultPile, 9);
}

TEST_F(SpokenWordsTest, ARecallDrillSaysTheWordWithItsVerdictOnly) {
  HoldLesson(kGainingControl, 3, NumberedWords(2));
  Learner learner;
  ASSERT_EQ(Play(learner, Call(RecallDrill)), Ending::Returned);
  ASSERT_EQ(said_.size(), 2u);
  // The question shows the English; the verdict shows the foreign word to learn.
  for (const std::string& word : said_) EXPECT_TRUE(word.starts_with("fw")) << word;
  EXPECT_NE(said_[0], said_[1]);
}

TEST_F(SpokenWordsTest, F2OnARecognitionVerdictSaysTheWordAgainAndTheVerdictStays) {
  HoldLesson(kNewWordReview, 13, NumberedWords(2));
  Learner learner;
  for (const TestWord& w : words_) learner.answers.emplace(w.foreign, w.english);
  // F2 on the first verdict; the next key goes on as before.
  int verdicts = 0;
  bool pressed = false;
  console_.respond = [&](LearnerConsole& c, const platform::VideoMemory& screen) {
    if (IsVerdict(screen) && !pressed) {
      ++verdicts;
      pressed = true;
      c.Press(0, platform::keys::kF2.ext);
      return;
    }
    if (IsVerdict(screen)) ++verdicts;
    learner.Respond(c, screen);
  };
  ASSERT_EQ(Run(Call(RecognitionDrill)), Ending::Returned);
  ASSERT_EQ(learner.asked.size(), 2u);
  // Said at its question, again on F2 on its verdict; the verdict waited for another key.
  EXPECT_EQ(said_, (std::vector<std::string>{learner.asked[0], learner.asked[0], learner.asked[1]}));
  EXPECT_GE(verdicts, 3);
}

TEST_F(SpokenWordsTest, OtherScreensLeaveF2AsItWas) {
  HoldLesson(kGainingControl, 9, NumberedWords(1));
  Learner learner;
  for (const TestWord& w : words_) learner.answers.emplace(w.foreign, w.english);
  // The score screen takes any key, F2 too, as it does without speech.
  int scoreScreens = 0;
  console_.respond = [&](LearnerConsole& c, const platform::VideoMemory& screen) {
    if (IsScore(screen)) {
      ++scoreScreens;
      c.Press(0, platform::keys::kF2.ext);
    } else {
      learner.Respond(c, screen);
    }
  };
  ASSERT_EQ(Run(Call(RecognitionDrill)), Ending::Returned);
  EXPECT_EQ(scoreScreens, 1);
  EXPECT_EQ(said_.size(), 1u);
}

}  // namespace
}  // namespace lessons::testing
