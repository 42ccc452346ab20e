// SPDX-License-Identifier: GPL-3.0-or-later
// Restart and regrouping through their screen: the checks, the confirmation,
// the log lines and what the file holds afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "model/random.h"
#include "lessons/lesson_menu.h"
#include "options/change_session_type.h"
#include "options/lesson_control_options.h"
#include "options/restart_regroup.h"
#include "options_fixture.h"
#include "platform/files/dos_files.h"
#include "platform/files/whole_file.h"
#include "tests/storage/whole_save.h"

namespace options_test {
namespace {

using options::RegroupKind;

// The first log line of a restart or regrouping from column 20: its text, then
// the group size from column 60.
std::string FirstLine(std::string text, int groupSize) {
  // Padding to 40 characters fills columns 20 to 59, so "   by 20s" begins in column 60, where
  // From() also finds the order text of the second log line.
  text.resize(40, ' ');
  return text + "   by " + std::to_string(groupSize) + "s";
}

// 50 words spread over every lesson pile number, with due numbers and an overflow mark.
std::vector<PileEntry> SpreadWords() {
  std::vector<PileEntry> entries;
  // The pile number cycles: word 1 goes to pile 1, word 14 to pile 14 and word 15 to pile 1 again.
  // With 50 words, piles 1 to 8 hold four words each and piles 9 to 14 three, all of them due at
  // 3.
  for (int w = 1; w <= 50; ++w) entries.push_back(Entry(w, 1 + (w - 1) % 14, 3));
  return entries;
}

class RestartRegroupTest : public OptionsTest {
 protected:
  // The kind is captured by value, since the returned screen runs after this call has ended.
  static Screen Regroup(RegroupKind kind) {
    return [kind](session::Session& s) { options::RestartOrRegroup(s, kind); };
  }
  // For cases that call StartWith and script the keys themselves instead of going through Play;
  // like Run, it is false when the keys ran out.
  bool RunKind(RegroupKind kind) { return Run(Regroup(kind)); }
};

TEST_F(RestartRegroupTest, RestartBy20InPresetOrderFromEachSessionType) {
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    // Play leaves the log as it is, so without this the lines of the session type before would be
    // counted in the three expected below.
    std::filesystem::remove(HistoryPath());
    const std::vector<PileEntry> entries = SpreadWords();
    LessonFileHeader h = HeaderFor(entries, type);
    // These fields start at values that differ from those a restart stores, so a field it failed
    // to reset shows up: Session goes from 9 to 1, LastPile from 5 to 12, the overflow mark from 9
    // and 1 to zeros.
    h.Session = 9;
    h.LastPile = 5;
    h.TotalSessions = 14;
    h.Restarts = 2;
    h.OverflowPile = 9;
    h.OverflowBatch = 1;
    const Outcome run = Play(h, entries, "20<TAB>P<ENTER>Y<ENTER>", Regroup(RegroupKind::Restart));
    ASSERT_TRUE(run.returned);

    const LessonFileHeader& after = run.stored;
    EXPECT_EQ(after.Session, 1);
    EXPECT_EQ(after.LastPile, 12);
    EXPECT_EQ(after.SessionType, 2);
    EXPECT_EQ(after.TotalSessions, 14);
    // A restart out of session type 1 is not counted: Restarts stays at 2 there and rises to 3
    // from types 2, 3 and 4.
    EXPECT_EQ(after.Restarts, type == 1 ? 2 : 3);
    EXPECT_EQ(after.OverflowPile, 0);
    EXPECT_EQ(after.OverflowBatch, 0);
    // 50 words by 20 make lessons of 20, 20 and 10, so the last, partly filled one counts as well.
    EXPECT_EQ(after.NewWordLessons, 3);
    EXPECT_EQ(after.NewWordsPerLesson, 20);
    // The screen takes P for pre-set order, but the header holds it as O.
    EXPECT_EQ(after.NewWordOrder, 'O');
    EXPECT_EQ(after.FirstGainingSession, 0);  // a restart is no change to Gaining Control
    for (int p = 1; p <= 14; ++p) EXPECT_EQ(after.PileCount[static_cast<size_t>(p)], p == 13 ? 50 : 0) << p;
    for (const PileEntry& e : run.entries) {
      EXPECT_EQ(e.Pile, 13);
      // Pre-set order follows the word numbers: words 1 to 20 are due at 1, word 21 gives 20 / 20
      // + 1 = 2, and words 41 to 50 are due at 3.
      EXPECT_EQ(e.Due, (e.WordNumber - 1) / 20 + 1) << "word " << e.WordNumber;
    }
    const std::vector<std::string> log = run.log;
    // An assertion rather than an expectation, because the checks below index the three lines.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(From(log[0], 20), FirstLine("Restarting from session 1", 20));
    EXPECT_EQ(log[0][2], '/');
    // 59 blanks put the order text in the same column as the group size of the line above.
    EXPECT_EQ(From(log[1], 1), std::string(59, ' ') + "   in pre-set order.");
    EXPECT_EQ(From(log[2], 1), std::string(18, ' ') + "****** All words moved to New Word pile *******");
    // Lines are padded to the full 80 columns. From() strips the blanks at the end, so the length
    // has to be checked on the raw line.
    for (const std::string& line : log) EXPECT_EQ(line.size(), 80u);
  }
}

TEST_F(RestartRegroupTest, RandomRestartBeforeTheLessonMenuDrawsFromSeedZero) {
  // No set-aside words are among these, so every entry of the file takes one draw.
  const std::vector<PileEntry> entries = SpreadWords();
  // The order field starts as P: no order is stored yet.
  const Outcome run = Play(HeaderFor(entries, 2), entries, "7<TAB>R<ENTER>y<ENTER>", Regroup(RegroupKind::Restart));
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.stored.NewWordOrder, 'R');
  // 50 words by 7 fill seven lessons and leave one word over, which makes an eighth.
  EXPECT_EQ(run.stored.NewWordLessons, 8);
  model::RandomGenerator expected;  // seed 0
  // The reference generator draws once per word in file order, so an extra draw or another order
  // in the screen would shift the numbers that follow.
  for (const PileEntry& e : run.entries) EXPECT_EQ(e.Due, 1 + expected.Draw(8)) << "word " << e.WordNumber;
  EXPECT_EQ(From(run.log[1], 60), "   in random order.");
}

TEST_F(RestartRegroupTest, RegroupingNewWordsKeepsTheSessionAndSetAsideDueNumbers) {
  std::vector<PileEntry> entries;
  for (int w = 1; w <= 7; ++w) entries.push_back(Entry(w, 13, 1));
  // Word 3 is set aside: HeaderFor leaves it out of the pile count, which gives 6 New Words
  // instead of 7, and its odd due number 44 shows whether regrouping touched it.
  entries[2].SetAside = 1;
  entries[2].Due = 44;
  // A word of another pile, which regrouping New Words must leave with its due number 5.
  entries.push_back(Entry(8, 9, 5));
  LessonFileHeader h = HeaderFor(entries, 2);
  h.Session = 7;
  h.LastPile = 9;
  h.MaxNewWordsPerLessonUsed = 30;
  const Outcome run = Play(h, entries, "2<TAB>p<ENTER>Y<ENTER>", Regroup(RegroupKind::NewWords));
  ASSERT_TRUE(run.returned);

  const LessonFileHeader& after = run.stored;
  EXPECT_EQ(after.Session, 7);
  EXPECT_EQ(after.LastPile, 9);
  EXPECT_EQ(after.NewWordLessons, 3);  // 6 counted words in groups of 2
  EXPECT_EQ(after.NewWordsPerLesson, 2);
  EXPECT_EQ(after.MaxNewWordsPerLessonUsed, 30);
  // Numbering starts at the current session, 7, and the set-aside word takes no place in a group:
  // words 1 and 2 get 7, words 4 and 5 get 8, words 6 and 7 get 9. Word 3 keeps 44 and word 8
  // keeps 5.
  const std::vector<int> dues{7, 7, 44, 8, 8, 9, 9, 5};
  const std::vector<PileEntry> stored = run.entries;
  ASSERT_EQ(stored.size(), dues.size());
  for (size_t i = 0; i < dues.size(); ++i) EXPECT_EQ(stored[i].Due, dues[i]) << "word " << i + 1;
  EXPECT_EQ(From(run.log[0], 20), FirstLine("Regrouping New Words", 2));
  // Just the group size and the order are logged; the third line, about words moved to the New
  // Word pile, belongs to a restart.
  EXPECT_EQ(run.log.size(), 2u);
}

TEST_F(RestartRegroupTest, RegroupingUnderControlSpreadsFromTheBase) {
  // The due numbers run from the base over as many sessions as there are groups. Session 10 with 5
  // groups gives base 10 - 5 - 1 = 4 and so 4 to 8; session 3 would give -3, so the base is 1 and
  // the range 1 to 5. One word is a single group: 7 - 1 - 1 = 5 is its only due number.
  struct Case {
    int session, words, groupSize, lowest, highest;
  };
  // groups = 5; base = Session - groups - 1 when that is positive, else 1.
  for (const Case& c : {Case{10, 100, 20, 4, 8}, Case{3, 100, 20, 1, 5}, Case{7, 1, 20, 5, 5}}) {
    SCOPED_TRACE(c.session);
    std::filesystem::remove(HistoryPath());
    std::vector<PileEntry> entries;
    for (int w = 1; w <= c.words; ++w) entries.push_back(Entry(w, 1, 2));
    // One New Word beside the others, to show that this kind of regrouping passes over pile 13.
    entries.push_back(Entry(c.words + 1, 13, 1));
    LessonFileHeader h = HeaderFor(entries, 2);
    h.Session = static_cast<int16_t>(c.session);
    h.OverflowPile = 1;
    h.OverflowBatch = 2;
    StartWith(h, entries);
    // The seed is set after StartWith, which replaces the whole session and would wipe it. A fixed
    // seed keeps the spread the same on each run.
    s.random.seed = 12345;
    // There is no order to type for this kind, so ENTER after the group size leads straight to the
    // confirmation.
    console.Script(std::to_string(c.groupSize) + "<ENTER>Y<ENTER>");
    ASSERT_TRUE(RunKind(RegroupKind::UnderControl));
    std::set<int> seen;
    for (const PileEntry& e : StoredEntries()) {
      if (e.Pile == 13) {
        EXPECT_EQ(e.Due, 1);
        continue;
      }
      EXPECT_GE(e.Due, c.lowest);
      EXPECT_LE(e.Due, c.highest);
      seen.insert(e.Due);
    }
    // With 100 words every one of the five groups has to turn up; a single word can reach just
    // one, so that case has only the range to check.
    if (c.words == 100) {
      EXPECT_EQ(seen.size(), 5u);
    }
    EXPECT_EQ(Stored().Session, c.session);
    EXPECT_EQ(Stored().OverflowPile, 0);
    EXPECT_EQ(Stored().OverflowBatch, 0);
    EXPECT_EQ(Stored().NewWordsPerLesson, 20);  // the New Word settings stay
    const std::vector<std::string> log = HistoryLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(From(log[0], 20), FirstLine("Regrouping Under Control", c.groupSize));
    EXPECT_EQ(From(log[1], 60), "   in random order.");
  }
}

TEST_F(RestartRegroupTest, EntryChecksShowTheirMessageAndKeepTheTypedValues) {
  struct Case {
    RegroupKind kind;
    std::string keys;
    std::string_view message;
  };
  // 0 and 251 lie just outside the accepted sizes, and 250 is taken further down. A bare ENTER is
  // refused as well: the size field opens empty and the stored size does not stand in for it. The
  // order field opens filled, so DEL is needed to empty it.
  const std::vector<Case> cases{
      {RegroupKind::Restart, "0<ENTER>", options::kInvalidGroupSize},
      {RegroupKind::Restart, "251<ENTER>", options::kInvalidGroupSize},
      {RegroupKind::NewWords, "abc<ENTER>", options::kInvalidGroupSize},
      {RegroupKind::NewWords, "<ENTER>", options::kInvalidGroupSize},
      {RegroupKind::NewWords, "-5<ENTER>", options::kInvalidGroupSize},
      {RegroupKind::Restart, "20<TAB>X<ENTER>", options::kInvalidOrder},
      {RegroupKind::NewWords, "20<TAB><DEL><ENTER>", options::kInvalidOrder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    console.shownAtRead.clear();
    const std::vector<PileEntry> entries{Entry(1, 13, 1), Entry(2, 1, 1)};
    const Outcome run = Play(HeaderFor(entries, 2), entries, c.keys, Regroup(c.kind));
    // Running out of keys here means the screen refused the entry and asked for another one.
    ASSERT_FALSE(run.returned);  // the screen waits again
    EXPECT_EQ(TrimmedRow(LastShown(), 15), c.message);
    EXPECT_EQ(Attr(LastShown(), 15, 1), 0x0A);
    // Row 10 is where the confirmation question goes, so a blank row shows that it was not asked.
    EXPECT_EQ(TrimmedRow(LastShown(), 10), "");
    EXPECT_TRUE(FileUnchanged());
    EXPECT_FALSE(storage_test::Exists(HistoryPath()));
  }
  // The Under Control kind has no order to check.
  const std::vector<PileEntry> entries{Entry(1, 1, 1)};
  // The largest accepted size leads to the question, with the cursor waiting behind its 44
  // characters.
  StartWith(HeaderFor(entries, 2), entries);
  console.shownAtRead.clear();
  console.Script("250<ENTER>");
  ASSERT_FALSE(RunKind(RegroupKind::UnderControl));
  EXPECT_EQ(RowText(LastShown(), 10, 1, 44), "Confirm update of file with regrouping (Y/N)");
  EXPECT_EQ(Attr(LastShown(), 10, 1), 0x0A);
  EXPECT_EQ(LastShown().cursorRow, 10);
  EXPECT_EQ(LastShown().cursorCol, 47);
}

TEST_F(RestartRegroupTest, OnlyYAtTheConfirmationChangesAnything) {
  const std::vector<PileEntry> entries{Entry(1, 13, 1), Entry(2, 5, 1)};
  // Refusing in either case, ESC at the question and ESC at the first field all leave the screen.
  // ENTER straight after the size keeps the order letter that the field opened with.
  for (std::string keys : {"20<ENTER>N<ENTER>", "20<ENTER>n<ENTER>", "20<ENTER><ESC>", "<ESC>"}) {
    SCOPED_TRACE(keys);
    const Outcome run = Play(HeaderFor(entries, 3), entries, keys, Regroup(RegroupKind::Restart));
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(FileUnchanged());
    EXPECT_FALSE(storage_test::Exists(HistoryPath()));
  }
  // An answer that is neither yes nor no keeps the screen open with a message and still changes
  // nothing.
  const Outcome run = Play(HeaderFor(entries, 3), entries, "20<ENTER>x<ENTER>", Regroup(RegroupKind::Restart));
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(TrimmedRow(LastShown(), 15), options::kInvalidRegroupAnswer);
  EXPECT_TRUE(FileUnchanged());
  console.Script("<BS>Y<ENTER>");
  ASSERT_TRUE(Run([](session::Session&) {}));
}

TEST_F(RestartRegroupTest, ScreenShowsTheStoredGroupingForEachKind) {
  const std::vector<PileEntry> entries{Entry(1, 13, 1)};
  LessonFileHeader h = HeaderFor(entries, 2);
  h.NewWordsPerLesson = 15;
  h.NewWordOrder = 'R';
  StartWith(h, entries);
  // No keys are scripted, so the screen stops at its first read and what it shows is its opening
  // state.
  ASSERT_FALSE(RunKind(RegroupKind::NewWords));
  // This refers into console.shownAtRead, which is cleared below, so the second half calls
  // LastShown() afresh.
  const VideoMemory& shown = LastShown();
  EXPECT_EQ(TrimmedRow(shown, 1), std::string(22, ' ') + "REGROUP NEW WORDS");
  EXPECT_EQ(TrimmedRow(shown, 3), std::string(47, ' ') + "(current)");
  // The label takes 32 columns and the entry field begins in column 34. The 15 blanks then bring
  // the stored value to column 48, under "(current)".
  EXPECT_EQ(TrimmedRow(shown, 5), "Average number words per lesson:" + std::string(15, ' ') + "(15)");
  EXPECT_EQ(TrimmedRow(shown, 7), "    Order (R=Random, P=Pre-set): R" + std::string(13, ' ') + "(R)");
  EXPECT_EQ(TrimmedRow(shown, 13), "TABs, ARROWs to move; ENTER when done; \"*\" to cancel.");
  EXPECT_EQ(Attr(shown, 5, 34), 0x20);
  EXPECT_EQ(shown.cursorRow, 5);
  EXPECT_EQ(shown.cursorCol, 34);

  StartWith(h, entries);
  console.shownAtRead.clear();
  ASSERT_FALSE(RunKind(RegroupKind::UnderControl));
  EXPECT_EQ(TrimmedRow(LastShown(), 1), std::string(22, ' ') + "REGROUP UNDER CONTROL WORDS");
  EXPECT_EQ(TrimmedRow(LastShown(), 3), "");
  EXPECT_EQ(TrimmedRow(LastShown(), 7), "");
  // The order field of the other kinds is an empty cell here, still in the entry colour,
  // and the cursor never goes there.
  EXPECT_EQ(Attr(LastShown(), 7, 34), 0x20);
  // The cells on both sides have the ordinary colour, so the entry cell is one column wide.
  EXPECT_EQ(Attr(LastShown(), 7, 33), 0x02);
  EXPECT_EQ(Attr(LastShown(), 7, 35), 0x02);
  EXPECT_EQ(LastShown().cursorRow, 5);
}

// A change is logged only once the lesson file took it: a change the file
// cannot take ends with its file error and leaves the log as it was.
class UnsavedChangeTest : public RestartRegroupTest {
 protected:
  // One way to change the lesson file: the keys that carry it through to the end and the screen
  // that reads them.
  struct Change {
    std::string_view name;
    std::string keys;
    std::function<void(session::Session&)> screen;
  };
  // The four tests below run through this list, so a change added here is put through a read-only
  // file, a locked folder, failing calls and a kill at each step.
  static std::vector<Change> Changes() {
    return {
        {"restart", "20<TAB>P<ENTER>Y<ENTER>", [](session::Session& s) { options::RestartOrRegroup(s, RegroupKind::Restart); }},
        {"new words regrouped", "20<TAB>R<ENTER>Y<ENTER>",
         [](session::Session& s) { options::RestartOrRegroup(s, RegroupKind::NewWords); }},
        {"under control regrouped", "20<ENTER>Y<ENTER>",
         [](session::Session& s) { options::RestartOrRegroup(s, RegroupKind::UnderControl); }},
        {"session type changed", "b<ENTER>y<ENTER>", options::ChangeSessionType},
        {"options changed", "5<ENTER>Y<ENTER>", options::LessonControlOptions},
        {"new word skip toggled", "", lessons::ToggleNewWordSkip},
    };
  }
  // A fresh learner with an empty log, the change's keys scripted.
  void StartChange(const Change& change) {
    const std::vector<PileEntry> entries = SpreadWords();
    StartWith(HeaderFor(entries, 2), entries);
    // The log exists but is empty, so that a single byte in it counts as logged.
    storage_test::WriteFileBytes(HistoryPath(), storage_test::Bytes{});
    console.keys.clear();  // a killed child leaves them unread here
    console.Script(change.keys);
  }
  // Looks at the raw bytes, because HistoryLines drops the first five lines and would hide a log
  // that had just received its header.
  bool NothingLogged() const { return storage_test::ReadFileBytes(HistoryPath()).empty(); }
  // Each change on a fresh learner; the file then refused by `refuse`.
  void ExpectRefusedBeforeLogged(const std::function<void()>& refuse, const std::function<void()>& restore) {
    for (const Change& change : Changes()) {
      SCOPED_TRACE(change.name);
      StartChange(change);
      // The refusal comes after StartChange, which has to write the lesson file itself, and is
      // lifted before the next round writes it again.
      refuse();
      // Status 1 is the program ending on the file error; -1 would mean that the screen returned
      // as if the change had been saved.
      EXPECT_EQ(EndingStatus(change.screen), 1);
      restore();
      EXPECT_TRUE(FileUnchanged());
      EXPECT_TRUE(NothingLogged());
    }
  }
};

TEST_F(UnsavedChangeTest, AReadOnlyLessonFileIsRefusedBeforeTheLog) {
  ExpectRefusedBeforeLogged([this] { chmod(LessonPath().c_str(), 0444); },
                            [this] { chmod(LessonPath().c_str(), 0644); });
}

TEST_F(UnsavedChangeTest, AFolderThatTakesNoNewFilesIsRefusedBeforeTheLog) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may create files in any folder";
  const std::string folder = LessonPath().parent_path().string();
  // Without write permission on the folder no file can be created in it, yet the lesson file and
  // the log can still be written in place. A log line written too early would therefore get
  // through and be noticed.
  ExpectRefusedBeforeLogged([&] { chmod(folder.c_str(), 0555); }, [&] { chmod(folder.c_str(), 0755); });
}

// A full disk at each file call in turn: wherever the lesson file stayed as it
// was, the log did too; the run with no failure saves and logs.
TEST_F(UnsavedChangeTest, AFailedSaveLogsNothingWhicheverCallFails) {
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.name);
    // Each round fails one call later than the round before. Once n is past the last file call
    // nothing fails, the screen returns and the loop ends.
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 200) << "the change never ended";
      StartChange(change);
      // Armed after StartChange, so that the count begins with the change itself, and disarmed
      // before the files are read back.
      platform::FailFileCallForTesting(n, 101);
      const int status = EndingStatus(change.screen);
      platform::FailFileCallForTesting(0, 0);
      if (status == -1) {
        EXPECT_FALSE(FileUnchanged());
        EXPECT_FALSE(NothingLogged());
        // The round without a failure must be the fourth or later, so at least three calls were
        // failed; a change that made none would otherwise pass untested.
        EXPECT_GT(n, 3) << "the change made its file calls";
        break;
      }
      EXPECT_EQ(status, 1) << "failing call " << n;
      // Only this direction is required: a call that fails after the lesson file was replaced may
      // leave the log with or without the line.
      if (FileUnchanged()) {
        EXPECT_TRUE(NothingLogged()) << "failing call " << n;
      }
    }
  }
}

// Killed at every step of the save: a lesson file left as it was has no line
// of the change in the log.
TEST_F(UnsavedChangeTest, AKilledSaveLogsNothing) {
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.name);
    for (int step = 1;; ++step) {
      ASSERT_LT(step, 100) << "killed at every step";
      StartChange(change);
      // The change runs in a child, since the kill ends the whole process; the parent then
      // examines the files left behind.
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Set in the child alone, so the parent's own file work is never interrupted.
        storage_test::killAtStep = step;
        platform::SetDiskStepHookForTesting(storage_test::KillAtStep);
        // _exit leaves without running the fixture's TearDown or the test program's exit handlers,
        // which belong to the parent. The status is 0 when the screen returned and 2 when it ended
        // the program.
        _exit(EndingStatus(change.screen) == -1 ? 0 : 2);
      }
      int status = 0;
      // The files may be read only once the child is gone.
      ASSERT_EQ(waitpid(child, &status, 0), child);
      if (FileUnchanged()) {
        EXPECT_TRUE(NothingLogged()) << "killed at step " << step;
      }
      // A child that was not killed got past the last step, so its change has to be complete and
      // logged.
      if (!WIFSIGNALED(status)) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_FALSE(NothingLogged());
        break;
      }
    }
  }
}

}  // namespace
}  // namespace options_test
