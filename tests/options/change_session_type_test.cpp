// SPDX-License-Identifier: GPL-3.0-or-later
// The change of session type: the suggestion, every refusal and note of the
// four by four changes, the pile moves and the log lines of a confirmed change.
#include <gtest/gtest.h>

#include "options/change_session_type.h"
#include "options_fixture.h"

namespace options_test {
namespace {

// One word in each lesson pile number.
std::vector<PileEntry> OneWordPerPile() {
  std::vector<PileEntry> entries;
  // Word p sits in pile p and is due at 4, so the tests below can read a word's number as the pile
  // it started in.
  for (int p = 1; p <= 14; ++p) entries.push_back(Entry(p, p, 4));
  return entries;
}

class ChangeSessionTypeTest : public OptionsTest {
 protected:
  // The tests take true to mean that the screen returned by itself, and false that the typed keys
  // ended while it still waited for input.
  bool RunChange() { return Run(options::ChangeSessionType); }
  Outcome PlayChange(const LessonFileHeader& header, const std::vector<PileEntry>& entries, std::string_view keys) {
    return Play(header, entries, keys, options::ChangeSessionType);
  }
};

// The messages are spelled out here and compared with the whole trimmed row 22, so a change of
// wording on the screen must be made here too.
constexpr std::string_view kBeware = "BEWARE: All words will be put in the new word pile!";
constexpr std::string_view kIntermediate = "NOTE: Intermediate piles will be put in \"Recognized 1x\"";
constexpr std::string_view kRecog3 = "NOTE: New Words will be skipped; Recog 3x will drop to Recog 2x.";
constexpr std::string_view kSkipped = "NOTE: New Words will be skipped.";
constexpr std::string_view kRefused = "Cannot change to this type.  Try again.";

TEST_F(ChangeSessionTypeTest, EveryChangeIsRefusedOrShowsItsNote) {
  // [from R, G, M, B][to R, G, M, B]; an empty note is shown as an empty row 22.
  const std::string_view expected[4][4] = {
      {kRefused, kBeware, kRefused, kBeware},
      {kIntermediate, kRefused, kRecog3, kBeware},
      {kIntermediate, "", kRefused, kBeware},
      {kIntermediate, "", kSkipped, kRefused},
  };
  // The letters stand in the order of the session types 1 to 4, and the table of notes uses the
  // same order. From 2 to 3 is G to M and reads expected[1][2], the Recog 3x note.
  const std::string letters = "RGMB";
  for (int from = 1; from <= 4; ++from) {
    for (int to = 1; to <= 4; ++to) {
      SCOPED_TRACE(std::string(1, letters[static_cast<size_t>(from - 1)]) + " to " + letters[static_cast<size_t>(to - 1)]);
      // Each round drops the screens of the round before, so that LastShown cannot give an old
      // one.
      console.shownAtRead.clear();
      const std::vector<PileEntry> entries = OneWordPerPile();
      StartWith(HeaderFor(entries, from), entries);
      // Adding 'a' - 'A' makes the letter small, 'R' to 'r', so these rounds also show that small
      // letters are taken.
      const std::string letter(1, static_cast<char>(letters[static_cast<size_t>(to - 1)] + ('a' - 'A')));
      // No answer follows the letter, so the run stops either at the verify question or back at
      // the letter field, and the last screen shows which.
      console.Type(letter + "\r");
      ASSERT_FALSE(RunChange());
      const VideoMemory& shown = LastShown();
      const std::string_view message = expected[from - 1][to - 1];
      EXPECT_EQ(TrimmedRow(shown, 22), message);
      if (!message.empty()) {
        EXPECT_EQ(Attr(shown, 22, 1), 0x0A);
      }
      if (message == kRefused) {
        EXPECT_EQ(TrimmedRow(shown, 23), "");
        EXPECT_EQ(shown.cursorRow, 21);  // the letter is asked again
      } else {
        // The question takes 45 columns with its closing space, which puts the suggested N and the
        // cursor in column 46.
        EXPECT_EQ(TrimmedRow(shown, 23), "Please verify if you want this change (y/n): N");
        EXPECT_EQ(Attr(shown, 23, 1), 0x0A);
        EXPECT_EQ(Attr(shown, 23, 46), 0x20);
        EXPECT_EQ(shown.cursorCol, 46);
        // A second run from the same start answers n: the screen must return and leave the file
        // and the log alone.
        const Outcome run = PlayChange(HeaderFor(entries, from), entries, letter + "\rn\r");
        ASSERT_TRUE(run.returned);
      }
      EXPECT_TRUE(FileUnchanged());
      EXPECT_FALSE(storage_test::Exists(HistoryPath()));
    }
  }
}

TEST_F(ChangeSessionTypeTest, SuggestsTheNextTypeAndNamesTheCurrentOne) {
  struct Case {
    int type;
    std::string_view name;
    // The suggestion goes up one type at a time, but Brush-up has none after it and suggests M.
    char suggested;
  };
  for (const Case& c : {Case{1, "New Word Review", 'G'}, Case{2, "Gaining Control", 'M'}, Case{3, "Maintenance", 'B'},
                        Case{4, "Brush-up", 'M'}}) {
    SCOPED_TRACE(c.name);
    const std::vector<PileEntry> entries = OneWordPerPile();
    StartWith(HeaderFor(entries, c.type), entries);
    console.shownAtRead.clear();
    ASSERT_FALSE(RunChange());
    const VideoMemory& shown = LastShown();
    EXPECT_EQ(TrimmedRow(shown, 1), std::string(25, ' ') + "CHANGE SESSION TYPE");
    EXPECT_EQ(TrimmedRow(shown, 3), std::string(13, ' ') + "Current Session Type:" + std::string(c.name));
    EXPECT_EQ(TrimmedRow(shown, 17), "B : Brush-up");
    const std::string s(1, c.suggested);
    // Six spaces and "SELECT ONE: " fill 18 columns, so the entry field is in column 19. The
    // letter between the quotes falls in column 24, where the emphasized colour is checked below.
    EXPECT_EQ(TrimmedRow(shown, 21), "      SELECT ONE: " + s + "  (\"" + s + "\" suggested; \"*\" to cancel)");
    EXPECT_EQ(Attr(shown, 21, 19), 0x20);
    EXPECT_EQ(Attr(shown, 21, 24), 0x0A);
    EXPECT_EQ(shown.cursorRow, 21);
    EXPECT_EQ(shown.cursorCol, 19);
  }
}

TEST_F(ChangeSessionTypeTest, OtherLettersAskAgainAndStarLeaves) {
  const std::vector<PileEntry> entries = OneWordPerPile();
  const Outcome run = PlayChange(HeaderFor(entries, 2), entries, "x<ENTER>");
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(TrimmedRow(LastShown(), 22), "Please select R,G,M,B or *");
  EXPECT_EQ(RowText(LastShown(), 21, 19, 1), "x");  // the typed letter stays
  console.Script("<DEL><ENTER>");                 // an empty field is no letter either
  ASSERT_FALSE(RunChange());
  EXPECT_EQ(TrimmedRow(LastShown(), 22), "Please select R,G,M,B or *");
  // The first two leave at the letter field, the last two at the verify question. Neither the star
  // nor ESC needs an ENTER.
  for (std::string keys : {"*", "<ESC>", "b<ENTER><ESC>", "b<ENTER>*"}) {
    SCOPED_TRACE(keys);
    const Outcome run = PlayChange(HeaderFor(entries, 2), entries, keys);
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(FileUnchanged());
    EXPECT_FALSE(storage_test::Exists(HistoryPath()));
  }
}

TEST_F(ChangeSessionTypeTest, ConfirmedChangesMoveThePilesAndLogBothLines) {
  struct Case {
    int from, to;
    std::string keys;  // the letter and the answers
    std::vector<int> pileOfWord;  // word w (in pile w before) is in pile pileOfWord[w-1] after
    std::string_view starLine;
    int overflowBefore, overflowAfter;  // the move clears the overflow mark of a pile it empties
  };
  const std::vector<int> unmoved{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  // From 2 to 1, piles 3 to 8 are emptied into pile 9, so an overflow mark on 8 is cleared. From 2
  // to 3, piles 5 and 6 go into 7: a mark on 8 stays, one on 6 is cleared. The x in the second
  // case is a wrong answer that is asked again, and the bare ENTER in the fourth takes the
  // suggested M.
  const std::vector<Case> cases{
      {2, 1, "r\ry\r", {1, 2, 9, 9, 9, 9, 9, 9, 9, 10, 11, 12, 13, 14},
       "*** Intermediate pile words moved to Recog1 ***", 8, 0},
      {2, 3, "m\rx\ry\r", {1, 2, 3, 4, 7, 7, 7, 8, 9, 10, 11, 12, 13, 14},
       "********* Recog3 words moved to Recog2 ********", 8, 8},
      {2, 3, "m\ry\r", {1, 2, 3, 4, 7, 7, 7, 8, 9, 10, 11, 12, 13, 14},
       "********* Recog3 words moved to Recog2 ********", 6, 0},
      {4, 3, "\rY\r", unmoved, "**************** No words moved ***************", 9, 9},
      {3, 2, "g\ry\r", unmoved, "**************** No words moved ***************", 5, 5},
  };
  // Session types count from 1, so the first name is a filler.
  const std::string_view names[] = {"", "New Word Review", "Gaining Control", "Maintenance", "Brush-up"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Without the old log the count of two lines below holds for this case alone.
    std::filesystem::remove(HistoryPath());
    const std::vector<PileEntry> entries = OneWordPerPile();
    LessonFileHeader h = HeaderFor(entries, c.from);
    h.TotalSessions = 23;
    h.OverflowPile = static_cast<int16_t>(c.overflowBefore);
    h.OverflowBatch = 1;
    h.LastPile = 7;
    const Outcome run = PlayChange(h, entries, c.keys);
    ASSERT_TRUE(run.returned);

    const LessonFileHeader& after = run.stored;
    EXPECT_EQ(after.SessionType, c.to);
    EXPECT_EQ(after.LastPile, 7);
    EXPECT_EQ(after.OverflowPile, c.overflowAfter);
    EXPECT_EQ(after.OverflowBatch, c.overflowAfter == 0 ? 0 : 1);
    // The session total, 23 here, is stored as the first session of the type changed to. A change
    // to type 1 leaves both fields at 0.
    EXPECT_EQ(after.FirstGainingSession, c.to == 2 ? 23 : 0);
    EXPECT_EQ(after.FirstMaintenanceSession, c.to == 3 ? 23 : 0);
    std::array<int16_t, 15> counts{};
    for (const PileEntry& e : run.entries) {
      // In the second case word 5 reads pileOfWord[4], so it must now be in pile 7.
      EXPECT_EQ(e.Pile, c.pileOfWord[static_cast<size_t>(e.WordNumber - 1)]) << "word " << e.WordNumber;
      EXPECT_EQ(e.Due, 4);
      ++counts[static_cast<size_t>(e.Pile)];
    }
    // The counts in the header must agree with the entries. After the first case pile 9 holds
    // seven words, 3 to 9, and piles 3 to 8 none; index 0 stays unused.
    EXPECT_EQ(after.PileCount, counts);
    const std::vector<std::string> log = run.log;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(From(log[0], 19), "Session mode changed from " + std::string(names[c.from]) + " to " +
                                    std::string(names[c.to]) + ".");
    EXPECT_EQ(log[0][2], '/');
    // The second line has 18 blanks where the first has its date, so both texts start in column
    // 19.
    EXPECT_EQ(From(log[1], 1), std::string(18, ' ') + std::string(c.starLine));
  }
}

TEST_F(ChangeSessionTypeTest, AChangeToBrushUpPutsEveryWordBackRegrouped) {
  std::vector<PileEntry> entries = OneWordPerPile();
  LessonFileHeader h = HeaderFor(entries, 2);
  h.Session = 6;
  h.NewWordsPerLesson = 4;
  h.NewWordOrder = 'O';
  h.Restarts = 1;
  const Outcome run = PlayChange(h, entries, "b\ry\r");
  ASSERT_TRUE(run.returned);
  const LessonFileHeader& after = run.stored;
  EXPECT_EQ(after.SessionType, 4);
  EXPECT_EQ(after.Session, 1);
  EXPECT_EQ(after.LastPile, 12);
  EXPECT_EQ(after.Restarts, 2);
  // Fourteen words at four a lesson need four lessons, the last with two words.
  EXPECT_EQ(after.NewWordLessons, 4);
  EXPECT_EQ(after.PileCount[13], 14);
  for (const PileEntry& e : run.entries) {
    EXPECT_EQ(e.Pile, 13);
    // Integer division groups the words by number: words 1 to 4 are due at 1, 5 to 8 at 2, 9 to 12
    // at 3, and 13 and 14 at 4. The old due value of 4 is replaced, unlike in the other changes.
    EXPECT_EQ(e.Due, (e.WordNumber - 1) / 4 + 1);
  }
  EXPECT_EQ(From(run.log[1], 19), "****** All words moved to New Word pile *******");
}

}  // namespace
}  // namespace options_test
