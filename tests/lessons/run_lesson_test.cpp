// SPDX-License-Identifier: GPL-3.0-or-later
// Running lessons from the lesson menu: lesson numbers, sessions, what is saved
// and what an abandoned lesson leaves.
#include <gtest/gtest.h>

#include <set>

#include "lesson_fixture.h"
#include "model/learning_model.h"
#include "lessons/lesson_menu.h"
#include "lessons/next_lesson.h"
#include "lessons/run_lesson.h"

namespace lessons::testing {
namespace {

using namespace model;

// Runs whole lessons and checks what they leave in the lesson file. WithWords writes a vocabulary
// and a file with chosen piles and due numbers; a test then either sets lesson_.currentLesson and
// calls RunLesson, or lets a scripted learner choose option 1 in the lesson menu. Afterwards the
// header and entries are read back from disk, and Offered tells from the recorded screens which
// lesson the menu proposed each time. Tests of lessons left midway compare the file's bytes with
// those taken before the menu was entered.
struct DueWords {
  int pile;
  // Compared with the lesson number: lesson 9 in session 5 has number 4, so words due 3 are asked
  // and words due 5 are left.
  int due;
  int count;
};

class RunLessonTest : public LessonTest {
 protected:
  void WithWords(int type, int session, int lastPile, std::vector<DueWords> groups) {
    std::vector<storage::PileEntry> entries;
    for (const DueWords& g : groups)
      for (int i = 0; i < g.count; ++i) {
        storage::PileEntry e;
        e.Pile = static_cast<int16_t>(g.pile);
        e.WordNumber = static_cast<int16_t>(entries.size() + 1);
        e.Due = static_cast<int16_t>(g.due);
        entries.push_back(e);
      }
    WriteVocabulary(NumberedWords(static_cast<int>(entries.size())));
    storage::LessonFileHeader h = NewUserHeader(static_cast<int>(entries.size()), 20);
    h.SessionType = static_cast<uint8_t>(type);
    h.Session = static_cast<int16_t>(session);
    // Kept ten above the session, so a value taken from the wrong one of the two counters shows up
    // in a test.
    h.TotalSessions = static_cast<int16_t>(session + 10);
    h.LastPile = static_cast<int16_t>(lastPile);
    WriteLessonFile(h, entries);
  }
  // Which lesson each status screen offered: the pile whose row holds an arrow.
  static std::vector<std::string> Offered(const Learner& learner) {
    std::vector<std::string> offered;
    for (const platform::VideoMemory& s : learner.seen) {
      if (!IsStatus(s)) continue;
      // Stays when no row has an arrow, so the list still has one entry for each status screen.
      std::string found = "none";
      for (int row = 6; row <= 12; ++row) {
        // Both arrows start at column 29 and are seven characters long; their text tells whether
        // the words or the errors come next.
        const std::string arrow = RowText(s, row, 29, 7);
        if (arrow == "<--NEXT") found = Trimmed(RowText(s, row, 4, 14));
        if (arrow == "NEXT-->") found = Trimmed(RowText(s, row, 4, 14)) + " errors";
      }
      offered.push_back(found);
    }
    return offered;
  }
};

TEST_F(RunLessonTest, LessonNumbersAndNewSessions) {
  struct NumberCase {
    const char* what;
    int type, session, lastPile, pile;
    std::vector<DueWords> words;
    int lessonNumber, sessionAfter;
  };
  // Going from lesson 14 to 1 or 13 opens session 6, while 13 after 12 stays in session 5. The
  // lesson number then depends on the pile: Under Control in Gaining Control gives 6 - 3 = 3,
  // lesson 9 gives 5 - 1 = 4, and its error lesson gives 5. New Word, and Under Control in
  // Maintenance, take the lowest due number in the pile, and an empty New Word pile gives 9999.
  const NumberCase cases[] = {
      {"Under Control in G starts a session, three back", kGainingControl, 5, 14, 1, {}, 3, 6},
      {"a pile lesson takes the words of earlier sessions", kGainingControl, 5, 5, 9, {}, 4, 5},
      {"an error lesson the words of this session", kGainingControl, 5, 9, 10, {}, 5, 5},
      {"New Word takes its earliest group", kBrushUp, 5, 14, 13, {{13, 4, 1}, {13, 3, 1}}, 3, 6},
      {"Under Control in M takes the oldest", kMaintenance, 5, 14, 1, {{1, 4, 1}, {1, 2, 1}}, 2, 6},
      {"an empty New Word pile", kBrushUp, 5, 12, 13, {}, 9999, 5},
  };
  for (const NumberCase& c : cases) {
    WithWords(c.type, c.session, c.lastPile, c.words);
    // Set by hand, since RunLesson is called without the menu that would choose the lesson.
    lesson_.currentLesson = c.pile;
    Learner learner;
    ASSERT_EQ(Play(learner, Call(RunLesson)), Ending::Returned) << c.what;
    EXPECT_EQ(lesson_.lessonNumber, c.lessonNumber) << c.what;
    const storage::LessonFileHeader h = DiskHeader();
    EXPECT_EQ(h.Session, c.sessionAfter) << c.what;
    // Both counters move together, so the distance of ten from WithWords must remain.
    EXPECT_EQ(h.TotalSessions, c.sessionAfter + 10) << c.what;
    EXPECT_EQ(h.LastPile, c.pile) << c.what;
  }
}

TEST_F(RunLessonTest, SessionsBegunWhileSkippingNewWordsAreCounted) {
  WithWords(kBrushUp, 5, 14, {});
  // Changed only in memory, after the file was written; the disk is read again once the lesson has
  // been recorded.
  session_.header.SkipNewWords = 1;
  // Lesson 1 after lesson 14 begins a new session, which is what gets counted. Its pile is empty,
  // so no learner is needed.
  lesson_.currentLesson = 1;
  ASSERT_EQ(Run(Call(RunLesson)), Ending::Returned);
  EXPECT_EQ(DiskHeader().SkippedNewWordSessions, 1);
}

TEST_F(RunLessonTest, EmptyLessonIsStillRecorded) {
  WithWords(kBrushUp, 5, 12, {});
  session_.header.NewWordLessons = 2;
  lesson_.currentLesson = 13;
  // Nobody supplies keys here, so a screen waiting for one would end the run as KeysExhausted
  // instead of Returned.
  ASSERT_EQ(Run(Call(RunLesson)), Ending::Returned);  // no screen at all
  EXPECT_EQ(lesson_.lessonWordCount, 0);
  // An empty New Word lesson still uses up one of the two lessons left.
  EXPECT_EQ(DiskHeader().NewWordLessons, 1);
  EXPECT_EQ(DiskHeader().LastPile, 13);
}

TEST_F(RunLessonTest, NewUserTakesTheFirstNewWordLesson) {
  NewUser(12, 20);
  Learner learner;
  // Questions count from 1, so the first two words are missed and the other ten are known.
  learner.rightAnswer = [](const std::string&, int question, bool) { return question > 2; };
  learner.menuChoices = {"1", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);

  ASSERT_TRUE(IsReview(learner.seen[1]));  // the review comes before the drill
  EXPECT_EQ(learner.questions, 12);
  const storage::LessonFileHeader h = DiskHeader();
  EXPECT_EQ(h.Session, 1);  // 13 follows 12: the session goes on
  EXPECT_EQ(h.LastPile, 13);
  // Twelve words fit in one group of 20, so the new user had a single New Word lesson and it is
  // now used up.
  EXPECT_EQ(h.NewWordLessons, 0);
  EXPECT_EQ(h.PileCount[13], 0);
  EXPECT_EQ(h.PileCount[9], 10);
  EXPECT_EQ(h.PileCount[14], 2);
  for (const storage::PileEntry& e : DiskEntries()) {
    EXPECT_TRUE(e.Pile == 9 || e.Pile == 14);
    // Moved words take the number of the session they were drilled in, here 1.
    EXPECT_EQ(e.Due, 1);
    EXPECT_EQ(e.RecogSuccesses + e.RecogFailures + e.FirstNewWordLesson, 0);  // New Word Review
  }
  EXPECT_EQ(Offered(learner), (std::vector<std::string>{"New Word", "New Word errors"}));
}

TEST_F(RunLessonTest, AbandonedLessonLeavesTheFileAsItWas) {
  NewUser(12, 20);
  const std::string before = LessonFileBytes();
  Learner learner;
  // Two questions are finished and the third is answered before the learner leaves, yet none of
  // these answers may reach the file.
  learner.stopAtVerdict = 3;
  learner.menuChoices = {"1", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  EXPECT_EQ(LessonFileBytes(), before);
  // The same lesson is offered again in the same session.
  EXPECT_EQ(Offered(learner), (std::vector<std::string>{"New Word", "New Word"}));
  EXPECT_EQ(Trimmed(RowText(learner.seen.back(), 1, 37)), "MOST RECENT SESSION:     1");
}

TEST_F(RunLessonTest, AbandonedFirstLessonOfASessionDoesNotStartIt) {
  WithWords(kGainingControl, 5, 14, {{3, 1, 3}});  // Recalled 1x opens session 6
  const std::string before = LessonFileBytes();
  Learner learner;
  learner.stopAtVerdict = 1;
  learner.menuChoices = {"1", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  EXPECT_EQ(learner.questions, 1);
  EXPECT_EQ(LessonFileBytes(), before);
  EXPECT_EQ(Offered(learner), (std::vector<std::string>{"Recalled 1x", "Recalled 1x"}));
  // Session 6 would have begun with this lesson; as it was given up, the screen must still show 5.
  EXPECT_EQ(Trimmed(RowText(learner.seen.back(), 1, 37)), "MOST RECENT SESSION:     5");
}

TEST_F(RunLessonTest, QuickQuitInALessonLeavesTheFileAsItWas) {
  WithWords(kGainingControl, 5, 8, {{9, 1, 5}});
  const std::string before = LessonFileBytes();
  Learner learner;
  learner.menuChoices = {"1"};
  // Installed here instead of through Play, so that the test can step in before the learner
  // answers.
  console_.respond = [&learner](LearnerConsole& c, const platform::VideoMemory& s) {
    // Every answer is right, so a question screen with three questions counted is the fourth, well
    // inside the lesson of five.
    if (IsQuestion(s) && learner.questions == 3) {
      // An extended key: the character is 0 and the code goes in the second part.
      c.Press(0, kAltQ);
      return;
    }
    learner.Respond(c, s);
  };
  // The learner looks up its replies in this map, which the test fills itself because it calls Run
  // directly.
  for (const TestWord& w : words_) learner.answers.emplace(w.foreign, w.english);
  EXPECT_EQ(Run(Call(LessonMenu)), Ending::ProgramExit);
  EXPECT_EQ(LessonFileBytes(), before);
}

TEST_F(RunLessonTest, PileLessonSavesTheMovedWords) {
  // Session 5 gives lesson 9 the number 4, so the three words due 3 are asked and the one due 5
  // waits.
  WithWords(kGainingControl, 5, 8, {{9, 3, 3}, {9, 5, 1}});  // the last word was drilled this session
  Learner learner;
  learner.rightAnswer = [](const std::string& word, int, bool) { return word != "fw2"; };
  learner.menuChoices = {"1", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);

  EXPECT_EQ(learner.questions, 3);
  EXPECT_FALSE(IsReview(learner.seen[1]));  // no review before a pile lesson
  const std::vector<storage::PileEntry> entries = DiskEntries();
  ASSERT_EQ(entries.size(), 4u);
  // Known words move from pile 9 to 7, the missed word fw2 goes to the error pile 10, and the word
  // not asked stays in 9.
  EXPECT_EQ(entries[0].Pile, 7);
  EXPECT_EQ(entries[1].Pile, 10);
  EXPECT_EQ(entries[2].Pile, 7);
  EXPECT_EQ(entries[3].Pile, 9);
  EXPECT_EQ(entries[0].Due, 5);
  EXPECT_EQ(entries[0].RecogSuccesses, 1);
  EXPECT_EQ(entries[1].RecogFailures, 1);
  // 15 is the total session count, 5 + 10 from WithWords, and not the session number 5.
  EXPECT_EQ(entries[0].FirstRecognized1Lesson, 15);
  // Pile 9, word 4, due 5 and defaults elsewhere: the word left out has no field changed.
  EXPECT_EQ(entries[3], (storage::PileEntry{9, 4, 5}));
  const storage::LessonFileHeader h = DiskHeader();
  EXPECT_EQ(h.PileCount[9], 1);
  EXPECT_EQ(h.PileCount[7], 2);
  EXPECT_EQ(h.PileCount[10], 1);
  EXPECT_EQ(Offered(learner), (std::vector<std::string>{"Recognized 1x", "Recognized 1x errors"}));
}

TEST_F(RunLessonTest, LargePileIsTakenIn250WordLessons) {
  WithWords(kGainingControl, 5, 8, {{9, 1, 600}});
  Learner learner;
  // One miss in the first lesson puts a word in pile 10, so an error lesson is left to offer at
  // the end.
  learner.rightAnswer = [](const std::string& word, int, bool) { return word != "fw1"; };
  learner.menuChoices = {"1", "1", "1", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  // The 600 words are taken as 250, 250 and 100.
  EXPECT_EQ(learner.questions, 600);
  EXPECT_EQ(Offered(learner), (std::vector<std::string>{"Recognized 1x", "Recognized 1x", "Recognized 1x",
                                                        "Recognized 1x errors"}));
  EXPECT_EQ(DiskHeader().PileCount[7], 599);
  EXPECT_EQ(DiskHeader().PileCount[10], 1);
  // Both overflow fields return to zero after the last part, so the cycle can move on from pile 9.
  EXPECT_EQ(DiskHeader().OverflowPile, 0);
  EXPECT_EQ(DiskHeader().OverflowBatch, 0);
}

TEST_F(RunLessonTest, LargeErrorPileIsPractisedIn250WordBatches) {
  WithWords(kGainingControl, 5, 9, {{10, 5, 300}});
  storage::LessonFileHeader h = DiskHeader();
  // One round of practice makes the number of questions equal the number of words, 250 and then
  // 50.
  h.PracticeErrors = 1;
  WriteLessonFile(h, DiskEntries());
  Learner learner;
  learner.menuChoices = {"1", "1", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  EXPECT_EQ(learner.questions, 300);
  std::set<std::string> asked(learner.asked.begin(), learner.asked.end());
  // 300 questions and 300 different words mean that no word was asked twice.
  EXPECT_EQ(asked.size(), 300u);  // the second lesson skips the batch already practised
  EXPECT_EQ(DiskHeader().OverflowBatch, 0);
  // The words stayed in their error pile until the menu found the session complete.
  EXPECT_EQ(Offered(learner), (std::vector<std::string>{"Recognized 1x errors", "Recognized 1x errors", "Drop Back"}));
  // After lesson 10 nothing is left in the cycle, so it wraps and the 300 error words are released
  // to Drop Back, pile 11.
  EXPECT_EQ(DiskHeader().PileCount[11], 300);
}

}  // namespace
}  // namespace lessons::testing
