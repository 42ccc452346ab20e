// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson menu: its messages, its options and what entering it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "lesson_fixture.h"
#include "lessons/lesson_menu.h"
#include "model/learning_model.h"
#include "platform/console/console.h"
#include "report/undo_session.h"
#include "screen/colors.h"

namespace lessons::testing {
namespace {

using namespace model;

// What the menu refuses: the first key past its table, and the message naming its keys.
std::string Refused() { return std::string(1, screen::KeyPastTheTable(LessonMenuOptions())); }
std::string InvalidEntry() { return std::string(InvalidEntryMessage().view()); }

class LessonMenuTest : public LessonTest {
 protected:
  void WithPiles(int type, int session, int lastPile, std::vector<std::pair<int, int>> piles) {
    std::vector<storage::PileEntry> entries;
    for (const auto& [pile, count] : piles)
      for (int i = 0; i < count; ++i) {
        storage::PileEntry e;
        e.Pile = static_cast<int16_t>(pile);
        e.WordNumber = static_cast<int16_t>(entries.size() + 1);
        e.Due = 1;
        entries.push_back(e);
      }
    WriteVocabulary(NumberedWords(static_cast<int>(entries.size())));
    storage::LessonFileHeader h = NewUserHeader(static_cast<int>(entries.size()), 20);
    h.SessionType = static_cast<uint8_t>(type);
    h.Session = static_cast<int16_t>(session);
    h.LastPile = static_cast<int16_t>(lastPile);
    WriteLessonFile(h, entries);
  }
  // The message line of each status screen the learner saw.
  static std::vector<std::string> Messages(const Learner& learner) {
    std::vector<std::string> lines;
    for (const platform::VideoMemory& s : learner.seen)
      if (IsStatus(s)) lines.push_back(Trimmed(RowText(s, 23)));
    return lines;
  }
};

TEST_F(LessonMenuTest, EnteringSeedsTheGeneratorAndLogsTheStart) {
  NewUser(12, 20);
  Learner learner;
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  EXPECT_EQ(session_.random.seed, 0x1E320E05u);  // 14:05:30.50
  EXPECT_TRUE(session_.screen.accentKeysOn);
  const std::vector<std::string> history = HistoryLines();
  ASSERT_EQ(history.size(), 6u);
  EXPECT_EQ(history.back(), "06/21/1991 14:05     1" + std::string(37, ' ') + "Lessons started" + std::string(6, ' '));
}

TEST_F(LessonMenuTest, EscLeavesLikeStar) {
  NewUser(3, 20);
  console_.Press(kEsc);
  EXPECT_EQ(Run(Call(LessonMenu)), Ending::Returned);
}

TEST_F(LessonMenuTest, InvalidAnswersAreNamed) {
  NewUser(3, 20);
  Learner learner;
  learner.menuChoices = {Refused(), "", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  const std::vector<std::string> messages = Messages(learner);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "");
  EXPECT_EQ(messages[1], InvalidEntry());
  EXPECT_EQ(messages[2], InvalidEntry());  // a blank answer too
  EXPECT_EQ(learner.seen.back().at(23, 1).attr, screen::defaultColors.emphasized);
}

TEST_F(LessonMenuTest, CompletedSessionIsToldWheneverTheMessageLineIsFree) {
  WithPiles(kNewWordReview, 1, 14, {{9, 5}, {13, 20}});
  Learner learner;
  learner.menuChoices = {Refused(), "2", "*"};  // option 2's screen is left with ESC
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  const std::string completed = "You have completed session 1.  Use option #1 to start the next session.";
  EXPECT_EQ(Messages(learner), (std::vector<std::string>{completed, InvalidEntry(), completed}));
}

TEST_F(LessonMenuTest, NoNewWordsLeftAtTheEndOfASession) {
  WithPiles(kGainingControl, 9, 12, {{1, 30}, {9, 19}});  // no pile of the middle holds a group of 20
  Learner learner;
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  EXPECT_EQ(Messages(learner).front(),
            "Done session 9. You have no new words; you may want to change session type.");

  WithPiles(kMaintenance, 9, 12, {{1, 30}, {9, 19}});  // not said in Maintenance
  Learner maintenance;
  ASSERT_EQ(Play(maintenance, Call(LessonMenu)), Ending::Returned);
  EXPECT_EQ(Messages(maintenance).front(), "You have completed session 9.  Use option #1 to start the next session.");
}

TEST_F(LessonMenuTest, NothingToDrillInTwoPasses) {
  WithPiles(kNewWordReview, 9, 14, {{1, 4}});
  Learner learner;
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  EXPECT_EQ(Messages(learner).front(), "No words available.  Please change session type.");
}

TEST_F(LessonMenuTest, OptionThreeTogglesTheNewWordSkip) {
  WithPiles(kBrushUp, 9, 12, {{1, 2}, {13, 5}});
  Learner learner;
  learner.menuChoices = {"3", "3", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);

  std::vector<const platform::VideoMemory*> status;
  for (const platform::VideoMemory& s : learner.seen)
    if (IsStatus(s)) status.push_back(&s);
  ASSERT_EQ(status.size(), 3u);
  // Skipping: the New Word lesson is passed over for Under Control, and the option is listed.
  EXPECT_EQ(Trimmed(RowText(*status[0], 11, 1, 54)), "   New Word              5  <--NEXT      0");
  EXPECT_EQ(Trimmed(RowText(*status[1], 6, 1, 54)), "   Under Control         2  <--NEXT      0");
  EXPECT_EQ(Trimmed(RowText(*status[1], 8, 55)), "| Skip new words");
  EXPECT_EQ(Trimmed(RowText(*status[2], 8, 55)), "");
  EXPECT_EQ(DiskHeader().SkipNewWords, 0);

  const std::vector<std::string> history = HistoryLines();
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ(history[history.size() - 2], "06/21/1991 14:05" + std::string(43, ' ') + "New word skip=true" + std::string(3, ' '));
  EXPECT_EQ(history.back().substr(59), "New word skip=false" + std::string(2, ' '));
}

TEST_F(LessonMenuTest, OptionTwoChangesTheSessionTypeAndTheStatusScreenFollows) {
  WithPiles(kGainingControl, 9, 12, {{5, 3}, {6, 1}, {9, 2}, {13, 4}});
  Learner learner;
  learner.menuChoices = {"2", "*"};
  learner.sessionTypes = {"m"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);

  std::vector<const platform::VideoMemory*> status;
  for (const platform::VideoMemory& s : learner.seen)
    if (IsStatus(s)) status.push_back(&s);
  ASSERT_EQ(status.size(), 2u);
  EXPECT_EQ(Trimmed(RowText(*status[0], 7, 55)), "| Mode: Gaining Control");
  EXPECT_EQ(Trimmed(RowText(*status[0], 8, 1, 54)), "   Recognized 3x         3               1");
  // Maintenance: Recognized 3x and its errors dropped to Recognized 2x, five
  // rows without Recognized 3x and New Word, and a new session to begin.
  const char* const rows[7] = {
      "   Under Control         0               0", "   Recalled 1x           0               0",
      "   Recognized 2x         4  <--NEXT      0", "   Recognized 1x         2               0",
      "   Drop Back             0               0", "", ""};
  for (int row = 6; row <= 12; ++row)
    EXPECT_EQ(Trimmed(RowText(*status[1], row, 1, 54)), rows[row - 6]) << "row " << row;
  EXPECT_EQ(Trimmed(RowText(*status[1], 7, 55)), "| Mode: Maintenance");
  EXPECT_EQ(Trimmed(RowText(*status[1], 23)), "You have completed session 9.  Use option #1 to start the next session.");

  const storage::LessonFileHeader h = DiskHeader();
  EXPECT_EQ(h.SessionType, kMaintenance);
  EXPECT_EQ(h.PileCount[5] + h.PileCount[6], 0);
  EXPECT_EQ(h.PileCount[7], 4);
  EXPECT_EQ(h.PileCount[13], 4);
  const std::vector<std::string> history = HistoryLines();
  ASSERT_FALSE(history.empty());
  bool logged = false;
  for (const std::string& line : history)
    logged = logged || line.find("Session mode changed from Gaining Control to Maintenance.") == 18;
  EXPECT_TRUE(logged);
}

// New Word Review with every word in Under Control but one, which came to
// Recognized 1x this session: lesson 9 was the last given and is the only one
// left. Taking it again starts the next session and drills the word, instead
// of offering the same empty lesson without end; the advice that follows, a
// change of session type, then gives a lesson with words.
TEST_F(LessonMenuTest, TheLastLessonLeftStartsTheNextSessionAndTheAdviceWorks) {
  WriteVocabulary(NumberedWords(12));
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= 11; ++w) entries.push_back(storage_test::Entry(w, 1, 5));
  entries.push_back(storage_test::Entry(12, 9, 6));
  storage::LessonFileHeader h = NewUserHeader(12, 4);
  h.Session = 6;
  h.TotalSessions = 6;
  h.LastPile = 9;
  h.NewWordLessons = 0;
  WriteLessonFile(h, entries);

  Learner learner;
  learner.menuChoices = {"1", "2", "*"};
  learner.sessionTypes = {"g"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);

  std::vector<const platform::VideoMemory*> status;
  for (const platform::VideoMemory& s : learner.seen)
    if (IsStatus(s)) status.push_back(&s);
  ASSERT_EQ(status.size(), 3u);
  EXPECT_EQ(Trimmed(RowText(*status[0], 1, 37)), "MOST RECENT SESSION:     6");
  EXPECT_EQ(Trimmed(RowText(*status[0], 7, 1, 54)), "   Recognized 1x         1  <--NEXT      0");
  EXPECT_EQ(Trimmed(RowText(*status[0], 23)),
            "Done session 6. You have no new words; you may want to change session type.");

  EXPECT_EQ(learner.asked, (std::vector<std::string>{"fw12"}));  // the lesson was not empty
  EXPECT_EQ(Trimmed(RowText(*status[1], 1, 37)), "MOST RECENT SESSION:     7");
  EXPECT_EQ(Trimmed(RowText(*status[1], 6, 1, 54)), "   Under Control        12  <--NEXT      0");
  EXPECT_EQ(Trimmed(RowText(*status[1], 23)), "No words available.  Please change session type.");

  // Every word back in New Word, regrouped, from session 1.
  EXPECT_EQ(Trimmed(RowText(*status[2], 1, 37)), "MOST RECENT SESSION:     1");
  EXPECT_EQ(Trimmed(RowText(*status[2], 7, 55)), "| Mode: Gaining Control");
  EXPECT_EQ(Trimmed(RowText(*status[2], 12, 1, 54)), "   New Word             12  <--NEXT      0");
  EXPECT_EQ(Trimmed(RowText(*status[2], 23)), "");
  const storage::LessonFileHeader after = DiskHeader();
  EXPECT_EQ(after.SessionType, kGainingControl);
  EXPECT_EQ(after.Session, 1);
  EXPECT_EQ(after.TotalSessions, 7);
  EXPECT_EQ(after.PileCount[13], 12);
  EXPECT_EQ(after.NewWordLessons, 3);
}

TEST_F(LessonMenuTest, QuitRequestedLeavesTheMenu) {
  NewUser(3, 20);
  session_.quitRequested = true;
  console_.Type("2");
  console_.Press(kEnter);
  console_.Press(kEsc);  // leaves option 2's screen
  EXPECT_EQ(Run(Call(LessonMenu)), Ending::Returned);
}


// The way back: entering the menu keeps the lesson file as it was, and putting
// that backup back after a session returns the file byte for byte.
class LessonBackupTest : public LessonTest {
 protected:
  static std::string FileText(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(LessonBackupTest, EnteringTheMenuKeepsTheFileAsItWas) {
  NewUser(12, 20);
  const std::string before = LessonFileBytes();
  Learner learner;
  learner.menuChoices = {"1", "*"};
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  ASSERT_NE(LessonFileBytes(), before);  // the lesson was taken
  EXPECT_EQ(FileText("testl.bak"), before);
}

TEST_F(LessonBackupTest, UndoAfterASessionReturnsTheFileByteForByte) {
  NewUser(12, 20);
  const std::string before = LessonFileBytes();
  Learner learner;
  learner.menuChoices = {"1", "1", "*"};  // the New Word lesson, then Recognized 1x opens session 2
  ASSERT_EQ(Play(learner, Call(LessonMenu)), Ending::Returned);
  ASSERT_EQ(DiskHeader().Session, 2);

  std::istringstream yes("y\n");
  std::ostringstream out, err;
  EXPECT_EQ(report::UndoLastSession(session_.lessonFileName, yes, out, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(out.str().ends_with("testl.kv3 is back at session 1.\n")) << out.str();
  EXPECT_EQ(LessonFileBytes(), before);
}

TEST_F(LessonBackupTest, ABackupThatCannotBeWrittenIsAFileError) {
  NewUser(3, 20);
  std::ofstream("testl.bak") << "old";
  std::filesystem::permissions("testl.bak", std::filesystem::perms::owner_read);
  const std::string before = LessonFileBytes();
  EXPECT_EQ(Run(Call(LessonMenu)), Ending::ProgramExit);  // as after any failed file call
  EXPECT_EQ(LessonFileBytes(), before);
  EXPECT_EQ(FileText("testl.bak"), "old");
}

}  // namespace
}  // namespace lessons::testing
