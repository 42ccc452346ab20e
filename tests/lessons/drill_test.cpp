// SPDX-License-Identifier: GPL-3.0-or-later
// The recognition and recall drills on the in-memory console.
#include <gtest/gtest.h>

#include <set>

#include "lesson_fixture.h"
#include "lessons/drills.h"
#include "model/learning_model.h"
#include "screen/colors.h"

namespace lessons::testing {
namespace {

using namespace model;

// An 80-column history line with the given texts at 1-based columns.
std::string LineWith(std::initializer_list<std::pair<int, std::string>> fields) {
  std::string line(80, ' ');
  // Overwrites as many blanks as the text is long, so the fields behind it keep their columns and
  // the line stays 80 wide.
  for (const auto& [col, text] : fields) line.replace(static_cast<size_t>(col - 1), text.size(), text);
  return line;
}

std::vector<const platform::VideoMemory*> ScreensWhere(const Learner& learner,
                                                       bool (*kind)(const platform::VideoMemory&)) {
  // The pointers lead into learner.seen and hold only while that vector does not grow, so call
  // this after Play has returned.
  std::vector<const platform::VideoMemory*> found;
  for (const platform::VideoMemory& s : learner.seen)
    if (kind(s)) found.push_back(&s);
  return found;
}

using DrillTest = LessonTest;

TEST_F(DrillTest, ScoreAndProgressLinesCountTheWordBeingAsked) {
  HoldLesson(kNewWordReview, 13, NumberedWords(12));
  Learner learner;
  ASSERT_EQ(Play(learner, Call(RecognitionDrill)), Ending::Returned);

  const auto questions = ScreensWhere(learner, IsQuestion);
  const auto verdicts = ScreensWhere(learner, IsVerdict);
  ASSERT_EQ(questions.size(), 12u);
  ASSERT_EQ(verdicts.size(), 12u);
  // The word on screen counts as left until its verdict is dismissed. Question 1 shows 0 out of 0
  // with 12 left, its verdict 1 out of 1 still with 12 left, question 2 drops to 11, and the last
  // verdict ends at 1 rather than 0.
  EXPECT_EQ(Trimmed(RowText(*questions[0], 1, 16, 55)), "0% correct on New Word recognition");
  EXPECT_EQ(Trimmed(RowText(*questions[0], 2, 16, 55)), "0 correct out of 0 with 12 left");
  EXPECT_EQ(Trimmed(RowText(*verdicts[0], 1, 16, 55)), "100% correct on New Word recognition");
  EXPECT_EQ(Trimmed(RowText(*verdicts[0], 2, 16, 55)), "1 correct out of 1 with 12 left");
  EXPECT_EQ(Trimmed(RowText(*questions[1], 2, 16, 55)), "1 correct out of 1 with 11 left");
  EXPECT_EQ(Trimmed(RowText(*verdicts[11], 2, 16, 55)), "12 correct out of 12 with 1 left");

  // Every word asked once, in the shuffled order.
  EXPECT_EQ(std::set<std::string>(learner.asked.begin(), learner.asked.end()).size(), 12u);
  // Pile 9 is where a right answer sends a word from pile 13.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(lesson_.words[static_cast<size_t>(i)].ResultPile, 9);
  EXPECT_EQ(outcome_, DrillOutcome::Finished);
}

TEST_F(DrillTest, QuestionAndVerdictScreens) {
  HoldLesson(kGainingControl, 9, NumberedWords(2));
  Learner learner;
  // The learner's question number starts at 1, so the first word asked is right and the second
  // wrong, whichever words the shuffle puts there.
  learner.rightAnswer = [](const std::string&, int question, bool) { return question == 1; };
  ASSERT_EQ(Play(learner, Call(RecognitionDrill)), Ending::Returned);
  const auto questions = ScreensWhere(learner, IsQuestion);
  const auto verdicts = ScreensWhere(learner, IsVerdict);
  ASSERT_EQ(verdicts.size(), 2u);

  const platform::VideoMemory& q = *questions[0];
  const std::string first = learner.asked[0];
  // The shuffle decides which word comes first, so the expected clue and definitions are built
  // from the number at the end of the word that was really asked.
  const std::string n = first.substr(2);  // "fw7" -> "7"
  EXPECT_EQ(Trimmed(RowText(q, 5, 1, 20)), first);
  EXPECT_EQ(q.at(5, 1).attr, screen::defaultColors.emphasized);
  EXPECT_EQ(Trimmed(RowText(q, 5, 25)), "SELMA'O: noun");
  EXPECT_EQ(Trimmed(RowText(q, 10)), "Type the ENGLISH translation");
  EXPECT_EQ(q.at(13, 1).attr, screen::defaultColors.entry);
  EXPECT_EQ(Trimmed(RowText(q, 18)), "");  // no hints while recognising

  const platform::VideoMemory& right = *verdicts[0];
  EXPECT_EQ(Trimmed(RowText(right, 15, 1, 26)), "*** CORRECT ***");
  EXPECT_EQ(right.at(15, 1).attr, screen::defaultColors.emphasized);
  // After a right answer the hints start at row 13, so the second definition shares row 15 with
  // the verdict: the verdict fills the columns up to 26, the definition starts at 28.
  EXPECT_EQ(Trimmed(RowText(right, 13, 25)), "CLUE WORD: clue" + n);
  EXPECT_EQ(Trimmed(RowText(right, 14, 25)), "DEF: first def " + n);
  EXPECT_EQ(Trimmed(RowText(right, 15, 28)), "second def " + n);
  EXPECT_EQ(Trimmed(RowText(right, 23)), " Hit any key to continue, * to end");
  EXPECT_EQ(right.cursorRow, 24);  // the key catcher

  const platform::VideoMemory& wrong = *verdicts[1];
  const std::string m = learner.asked[1].substr(2);
  EXPECT_EQ(Trimmed(RowText(wrong, 15, 1, 26)), "No. The correct answer is:");
  // After a wrong answer the right one appears in row 18, and the hints move down to stand beside
  // it in rows 18 to 20.
  EXPECT_EQ(Trimmed(RowText(wrong, 18, 1, 20)), "english" + m);
  EXPECT_EQ(Trimmed(RowText(wrong, 18, 25)), "CLUE WORD: clue" + m);
  EXPECT_EQ(Trimmed(RowText(wrong, 19, 25)), "DEF: first def " + m);
  EXPECT_EQ(Trimmed(RowText(wrong, 20, 28)), "second def " + m);
  EXPECT_EQ(Trimmed(RowText(wrong, 2, 16, 55)), "1 correct out of 2 with 1 left");
  EXPECT_EQ(Trimmed(RowText(wrong, 1, 16, 55)), "50% correct on Recognized 1x recognition");

  // Right goes to Recognized 2x, wrong to the errors of Recognized 1x.
  for (int i = 0; i < 2; ++i) {
    const storage::LessonWord& w = lesson_.words[static_cast<size_t>(i)];
    // The shuffle reorders lesson_.words, so each word is recognised by its text and not by its
    // index.
    EXPECT_EQ(w.ResultPile, w.word.Foreign == first ? 7 : 10);
  }
}

TEST_F(DrillTest, SecondTryOnlyWithTheOption) {
  for (bool retry : {false, true}) {
    HoldLesson(kGainingControl, 9, NumberedWords(1));
    // Set after HoldLesson, which reads session_.header back from the file and would wipe the
    // option.
    session_.header.RecogTypoRetry = retry ? 1 : 0;
    Learner learner;
    // Right on a second try only. Without the option no second try comes, so the same learner
    // fails the word.
    learner.rightAnswer = [](const std::string&, int, bool secondTry) { return secondTry; };
    ASSERT_EQ(Play(learner, Call(RecognitionDrill)), Ending::Returned);

    const auto questions = ScreensWhere(learner, IsQuestion);
    // The second try shows the question screen again, so one word gives two such screens, yet the
    // score below still says out of 1.
    ASSERT_EQ(questions.size(), retry ? 2u : 1u);
    if (retry) {
      EXPECT_EQ(Trimmed(RowText(*questions[1], 15, 1, 26)), "No. One more try.");
      EXPECT_EQ(questions[1]->at(15, 1).attr, screen::defaultColors.emphasized);
      EXPECT_EQ(Trimmed(RowText(*questions[1], 13, 1, 20)), "wrong");  // the first answer, to correct
    }
    const auto score = ScreensWhere(learner, IsScore);
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(Trimmed(RowText(*score[0], 2, 16)), retry ? "1 correct out of 1" : "0 correct out of 1");
    EXPECT_EQ(lesson_.words[0].ResultPile, retry ? 7 : 10);
  }
}

TEST_F(DrillTest, StarOnAVerdictEndsTheDrillWithoutScoreOrHistory) {
  HoldLesson(kGainingControl, 9, NumberedWords(3));
  Learner learner;
  // The star is pressed at the verdict on question 2, so the third word is never asked.
  learner.stopAtVerdict = 2;
  ASSERT_EQ(Play(learner, Call(RecognitionDrill)), Ending::Returned);
  EXPECT_EQ(outcome_, DrillOutcome::EndedEarly);
  EXPECT_EQ(learner.questions, 2);
  EXPECT_TRUE(ScreensWhere(learner, IsScore).empty());
  // HistoryLines gives an empty list when there is no history file, so this holds only if the
  // drill logged nothing.
  EXPECT_TRUE(HistoryLines().empty());
}

TEST_F(DrillTest, StarTypedAsAnAnswerIsPartOfIt) {
  HoldLesson(kGainingControl, 9, NumberedWords(1));
  // Keys queued before Play are used up first, because the console turns to the learner only when
  // its queue is empty. The star and Enter therefore answer the question, and the first screen the
  // learner handles is the verdict.
  console_.Type("*");
  console_.Press(kEnter);
  Learner learner;
  ASSERT_EQ(Play(learner, Call(RecognitionDrill)), Ending::Returned);
  // Pile 10 means the star was judged as a wrong answer. The score screen checked next shows that
  // the drill ran to its end.
  EXPECT_EQ(lesson_.words[0].ResultPile, 10);
  EXPECT_EQ(ScreensWhere(learner, IsScore).size(), 1u);
}

TEST_F(DrillTest, ScoreScreenAndHistoryLine) {
  HoldLesson(kGainingControl, 9, NumberedWords(12));
  Learner learner;
  // Questions 1 to 9 are right and 10 to 12 wrong: 9 of 12 is 75 percent.
  learner.rightAnswer = [](const std::string&, int question, bool) { return question <= 9; };
  ASSERT_EQ(Play(learner, Call(RecognitionDrill)), Ending::Returned);

  const auto score = ScreensWhere(learner, IsScore);
  ASSERT_EQ(score.size(), 1u);
  EXPECT_EQ(Trimmed(RowText(*score[0], 1, 16)), "Your score was 75% correct on Recognized 1x recognition");
  EXPECT_EQ(Trimmed(RowText(*score[0], 2, 16)), "9 correct out of 12");
  EXPECT_EQ(Trimmed(RowText(*score[0], 15, 5)), " Hit any key to continue");

  const std::vector<std::string> history = HistoryLines();
  ASSERT_EQ(history.size(), 6u);  // the five header lines of a new log, then the lesson
  // The time comes from the fixture's fixed clock and the 7 from the session number HoldLesson
  // stores. Numbers are right-aligned in six columns, so 7 starts at column 17 with five blanks,
  // and the line is padded to 80.
  EXPECT_EQ(history.back(), LineWith({{1, "06/21/1991 14:05"},
                                      {17, "     7"},
                                      {25, "Recognized 1x"},
                                      {40, "     9"},
                                      {46, "    12"},
                                      {52, "    75"},
                                      {60, "Recognition"}}));
}

TEST_F(DrillTest, RecallShowsTheEnglishWithItsHintsAndAsksTheForeignWord) {
  // Pile 5 is a recall pile in Gaining Control: the English is the question, a wrong answer leads
  // to pile 6 and a right one to 3.
  HoldLesson(kGainingControl, 5, NumberedWords(1));
  Learner learner;
  learner.rightAnswer = [](const std::string&, int, bool) { return false; };
  ASSERT_EQ(Play(learner, Call(RecallDrill)), Ending::Returned);

  const platform::VideoMemory& q = *ScreensWhere(learner, IsQuestion)[0];
  EXPECT_EQ(Trimmed(RowText(q, 5, 1, 20)), "english1");
  EXPECT_EQ(Trimmed(RowText(q, 5, 25)), "CLUE: clue1");
  EXPECT_EQ(Trimmed(RowText(q, 6, 25)), "DEF: first def 1");
  EXPECT_EQ(Trimmed(RowText(q, 7, 28)), "second def 1");
  // The fixture stores the language name as "Ostrel"; the prompt shows it in capitals.
  EXPECT_EQ(Trimmed(RowText(q, 10)), "Type the OSTREL translation");
  EXPECT_EQ(Trimmed(RowText(q, 1, 16, 55)), "0% correct on Recognized 3x recall");

  const platform::VideoMemory& v = *ScreensWhere(learner, IsVerdict)[0];
  EXPECT_EQ(Trimmed(RowText(v, 18, 1, 20)), "fw1");
  EXPECT_EQ(Trimmed(RowText(v, 18, 25)), "SELMA'O: noun");
  EXPECT_EQ(Trimmed(RowText(v, 5, 25)), "CLUE: clue1");  // the hints stay

  EXPECT_EQ(lesson_.words[0].ResultPile, 6);
  // From column 60 to the end there are 21 characters: the mode padded to 11, then ten blanks,
  // which brings the line to 80.
  EXPECT_EQ(HistoryLines().back().substr(59), "Recall     " + std::string(10, ' '));
}

TEST_F(DrillTest, RightRecallPutsTheWordClassUnderTheVerdict) {
  HoldLesson(kBrushUp, 7, NumberedWords(1));
  Learner learner;
  ASSERT_EQ(Play(learner, Call(RecallDrill)), Ending::Returned);
  const platform::VideoMemory& v = *ScreensWhere(learner, IsVerdict)[0];
  // The word class would help with the foreign word, so recall holds it back until the verdict.
  // After a right answer it stands in row 13, and row 18 stays blank because no correction is
  // shown.
  EXPECT_EQ(Trimmed(RowText(v, 13, 25)), "SELMA'O: noun");
  EXPECT_EQ(Trimmed(RowText(v, 18)), "");
  EXPECT_EQ(lesson_.words[0].ResultPile, 3);
}

TEST_F(DrillTest, AccentedLettersTypedDirectlyOrWithAccentKeysAreTheSame) {
  std::vector<TestWord> words{{"caf\x82", "coffee"}};
  // Byte 0x82 is é in code page 437. The first spelling types that byte, the second builds it from
  // e and the accent key "/", and the third adds capitals, which do not matter for plain letters.
  for (std::string typed : {"caf\x82", "cafe/", "CAFe/"}) {
    HoldLesson(kGainingControl, 5, words);  // recall: the foreign word is typed
    // Typed ahead of Play, so this text and not the learner's stored answer reaches the entry
    // field.
    console_.Type(typed);
    console_.Press(kEnter);
    Learner learner;
    ASSERT_EQ(Play(learner, Call(RecallDrill)), Ending::Returned);
    EXPECT_TRUE(session_.screen.accentKeysOn);
    EXPECT_EQ(lesson_.words[0].ResultPile, 3) << typed;
  }
}

}  // namespace
}  // namespace lessons::testing
