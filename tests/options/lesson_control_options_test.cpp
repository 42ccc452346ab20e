// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson control options: the checks in screen order, reset, the
// confirmation, the change lines under the old settings and the usage record.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>

#include "options/lesson_control_options.h"
#include "options_fixture.h"

namespace options_test {
namespace {

// The eight fields in screen order: size, practice, recog, recall, drop back,
// skip, disable history, reset.
using Fields = std::array<std::string, 8>;
// These match the options that HeaderFor stores, so typing them unchanged counts as no change.
const Fields kDefaults{"0", "6", "N", "N", "Y", "N", "N", "N"};

// Keys that empty and retype every field, then ENTER. A field typed full
// moves the cursor on by itself.
std::string Typing(const Fields& fields) {
  // The widths must match the fields on the screen. "0" in the size field is shorter than 3 and
  // needs a TAB, while "999" fills it; a TAB after a full field would skip the next one.
  constexpr std::array<size_t, 8> kWidths{3, 2, 1, 1, 1, 1, 1, 1};
  std::string keys;
  for (size_t i = 0; i < fields.size(); ++i)
    keys += "<CEND>" + fields[i] + (fields[i].size() < kWidths[i] ? "<TAB>" : "");
  return keys + "<ENTER>";
}

class LessonControlOptionsTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    entries = {Entry(1, 13, 1), Entry(2, 9, 1)};
  }
  // The type matters to the usage record, which New Word Review, type 1, leaves mostly as it was.
  // The other tests run in type 2.
  void Start(int sessionType = 2) { StartWith(HeaderFor(entries, sessionType), entries); }
  bool RunOptions() { return Run(options::LessonControlOptions); }
  // The screen run on `keys` from a lesson file of `header` (by default the entries in Gaining Control).
  Outcome PlayOptions(const LessonFileHeader& header, std::string_view keys) {
    return Play(header, entries, keys, options::LessonControlOptions);
  }
  Outcome PlayOptions(std::string_view keys) { return PlayOptions(HeaderFor(entries, 2), keys); }
  // The message starts in column 5, after four blanks that TrimmedRow keeps. The min handles an
  // empty row, where substr(4) would throw: its size 0 gives substr(0) and an empty message.
  std::string Message() const { return TrimmedRow(LastShown(), 19).substr(std::min<size_t>(4, TrimmedRow(LastShown(), 19).size())); }

  std::vector<PileEntry> entries;
};

TEST_F(LessonControlOptionsTest, ShowsTheOptionsInForceBesideTheirDefaults) {
  LessonFileHeader h = HeaderFor(entries, 2);
  h.MaxLessonSize = 25;
  h.PracticeErrors = 3;
  h.RecallTypoRetry = 1;
  // The screen asks whether to disable the log, the reverse of the stored flag, so 0 shows as Y on
  // row 11.
  h.HistoryOn = 0;
  StartWith(h, entries);
  ASSERT_FALSE(RunOptions());
  const VideoMemory& shown = LastShown();
  EXPECT_EQ(TrimmedRow(shown, 1), std::string(24, ' ') + "LESSON CONTROL OPTIONS");
  EXPECT_EQ(TrimmedRow(shown, 2), std::string(60, ' ') + "Default");
  // The size field starts in column 46 and is three wide, so 25 is followed by a blank before the
  // full stop.
  EXPECT_EQ(TrimmedRow(shown, 5), "    Maximum lesson size for other lessons is 25 .            0 (0=no max)");
  EXPECT_EQ(TrimmedRow(shown, 6), "    Practice errors 3  times.                                6");
  EXPECT_EQ(TrimmedRow(shown, 8), "    Allow 2nd try on RECALL typos (Y/N): Y                   N");
  EXPECT_EQ(TrimmedRow(shown, 11), "    Disable history log (Y/N): Y                             N");
  EXPECT_EQ(TrimmedRow(shown, 13), "    Reset all options to defaults (Y/N): N");
  EXPECT_EQ(TrimmedRow(shown, 16), "    TABs, ARROWs to move; ENTER when done; \"*\" to cancel.");
  EXPECT_EQ(Attr(shown, 5, 46), 0x20);
  EXPECT_EQ(Attr(shown, 11, 32), 0x20);
  EXPECT_EQ(shown.cursorRow, 5);
  EXPECT_EQ(shown.cursorCol, 46);
}

TEST_F(LessonControlOptionsTest, EachFieldsCheckAndItsBounds) {
  struct Case {
    int field;
    std::string value;
    std::string_view message;  // empty: accepted
  };
  // An accepted value must also differ from its default, or the screen would report that nothing
  // changed instead of asking for confirmation. That is why practice is tried with 1 and 99 and
  // not with 6.
  const std::vector<Case> cases{
      {0, "-1", options::kInvalidLessonSize},  {0, "1a", options::kInvalidLessonSize},
      {0, "", options::kInvalidLessonSize},    {0, "999", ""},
      {0, " 7", ""},                           {1, "0", options::kInvalidPractice},
      {1, "x", options::kInvalidPractice},     {1, "1", ""},
      {1, "99", ""},                           {2, "Q", options::kInvalidRecogRetry},
      {2, "y", ""},                            {3, "", options::kInvalidRecallRetry},
      {4, "x", options::kInvalidDropBack},     {4, "n", ""},
      {5, "?", options::kInvalidSkip},         {6, "1", options::kInvalidHistory},
      {6, "y", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field) + " '" + c.value + "'");
    console.shownAtRead.clear();
    Start();
    Fields fields = kDefaults;
    fields[static_cast<size_t>(c.field)] = c.value;
    console.Script(Typing(fields));
    ASSERT_FALSE(RunOptions());
    const std::string_view expected = c.message.empty() ? std::string_view{} : c.message;
    EXPECT_EQ(Message(), expected);
    if (c.message.empty()) {
      // The question starts in column 5 and takes 54 columns with its closing space, so the
      // suggested N is in column 59.
      EXPECT_EQ(RowText(LastShown(), 18, 5, 56), "Confirm update of file with above information? (Y/N): N ");
      EXPECT_EQ(Attr(LastShown(), 18, 59), 0x20);
      EXPECT_EQ(LastShown().cursorCol, 59);
    } else {
      EXPECT_EQ(Attr(LastShown(), 19, 5), 0x0A);
      EXPECT_EQ(LastShown().cursorRow, 5);  // back on the first field
    }
    EXPECT_TRUE(FileUnchanged());
  }
}

TEST_F(LessonControlOptionsTest, TheFirstFailingCheckIsShownFirst) {
  Start();
  Fields fields = kDefaults;
  // Fields 0 and 2 are both wrong, and the message must be that of the field higher on the screen.
  fields[0] = "abc";
  fields[2] = "Q";
  console.Script(Typing(fields));
  ASSERT_FALSE(RunOptions());
  EXPECT_EQ(Message(), options::kInvalidLessonSize);
  EXPECT_EQ(RowText(LastShown(), 5, 46, 3), "abc");  // the typed values stay
  EXPECT_EQ(RowText(LastShown(), 7, 42, 1), "Q");
}

TEST_F(LessonControlOptionsTest, MendingTheFirstErrorBringsTheNext) {
  Start();
  Fields fields = kDefaults;
  fields[0] = "abc";
  fields[2] = "Q";
  console.Script(Typing(fields));
  // These keys queue up behind the first ones. The refusal puts the cursor back on the size field,
  // so 5 replaces "abc" while the Q is still there to fail next.
  console.Script("<CEND>5<ENTER>");
  ASSERT_FALSE(RunOptions());
  EXPECT_EQ(Message(), options::kInvalidRecogRetry);
}

TEST_F(LessonControlOptionsTest, NothingChangedIsReportedUntilAChangeOrStar) {
  // Reset with the options at their defaults changes nothing either, whatever else was typed.
  for (const std::string& keys : {std::string("<ENTER>"), Typing({"9", "6", "N", "N", "Y", "N", "N", "Y"})}) {
    SCOPED_TRACE(keys);
    const Outcome run = PlayOptions(keys);
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(Message(), options::kNoChanges);
    EXPECT_EQ(RowText(LastShown(), 5, 46, 3), "0  ");
  }
  const Outcome run = PlayOptions("<ENTER><ESC>");
  ASSERT_TRUE(run.returned);
  EXPECT_TRUE(FileUnchanged());
  EXPECT_FALSE(storage_test::Exists(HistoryPath()));
}

TEST_F(LessonControlOptionsTest, ResetWritesTheDefaultsAndOneLinePerOptionThatDiffered) {
  LessonFileHeader h = HeaderFor(entries, 2);
  // These four options differ from their defaults and should give four change lines. The values
  // typed below differ as well, but the reset overrides them.
  h.MaxLessonSize = 40;
  h.PracticeErrors = 2;
  h.RecogTypoRetry = 1;
  h.DropBackErrors = 0;
  Outcome run = PlayOptions(h, Typing({"12", "33", "Y", "Y", "N", "Y", "N", "y"}));
  ASSERT_FALSE(run.returned);
  const VideoMemory& shown = LastShown();
  // The defaults are put in the fields before the confirmation is answered, so the user sees what
  // will be saved.
  EXPECT_EQ(RowText(shown, 5, 46, 3), "0  ");
  EXPECT_EQ(RowText(shown, 6, 21, 2), "6 ");
  EXPECT_EQ(RowText(shown, 9, 46, 1), "Y");
  EXPECT_EQ(RowText(shown, 13, 42, 1), "y");
  // The same exchange with the answer.
  run = PlayOptions(h, Typing({"12", "33", "Y", "Y", "N", "Y", "N", "y"}) + "Y<ENTER>");
  ASSERT_TRUE(run.returned);
  const LessonFileHeader& after = run.stored;
  EXPECT_EQ(after.MaxLessonSize, 0);
  EXPECT_EQ(after.PracticeErrors, 6);
  EXPECT_EQ(after.RecogTypoRetry, 0);
  EXPECT_EQ(after.DropBackErrors, 1);
  EXPECT_EQ(after.HistoryOn, 1);
  const std::vector<std::string> log = run.log;
  // The heading and one line for each of the four stored options that differed. Recall retry and
  // skip were typed as Y but stored at their defaults, so they have no line.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(From(log[0], 20), "Session options changed:");
  EXPECT_EQ(log[0][2], '/');
  EXPECT_EQ(log[1].substr(0, 19), std::string(19, ' '));  // the change lines carry no date
  EXPECT_EQ(log[1].size(), 80u);
  // The lines give the old value from the file, 40, and not the typed 12, and they come in the
  // order of the fields.
  EXPECT_EQ(From(log[1], 20), "Maximum words for ladder lessons changed from 40 to 0.");
  EXPECT_EQ(From(log[2], 20), "Number of times to practice errors changed from 2 to 6.");
  EXPECT_EQ(From(log[3], 20), "Second try for Recog typos = false");
  EXPECT_EQ(From(log[4], 20), "Error drop back to Dropback Pile = true");
}

TEST_F(LessonControlOptionsTest, SwitchingTheLogOffWritesItsLineLastAndOnWritesNone) {
  Outcome run = PlayOptions(Typing({"0", "6", "N", "Y", "Y", "Y", "Y", "N"}) + "y<ENTER>");
  ASSERT_TRUE(run.returned);
  std::vector<std::string> log = run.log;
  // The heading and three changes: the switch-off is itself logged, after the others.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(From(log[1], 20), "Second try for Recall typos = true");
  EXPECT_EQ(From(log[2], 20), "New word skipped = true");
  EXPECT_EQ(From(log[3], 20), "History Log on = false");
  EXPECT_EQ(run.stored.HistoryOn, 0);
  EXPECT_EQ(run.stored.SkipNewWords, 1);

  // The start is the file just saved, with the log off. Recall and skip repeat their saved Y, so
  // the log switch is the one change.
  run = PlayOptions(Stored(), Typing({"0", "6", "N", "Y", "Y", "Y", "N", "N"}) + "Y<ENTER>");
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.stored.HistoryOn, 1);
  // The log still holds the four lines of the first run; switching it on added none.
  EXPECT_EQ(run.log.size(), 4u);
}

TEST_F(LessonControlOptionsTest, OnlyYAtTheConfirmationWrites) {
  // A size of 20 is a real change, without which the confirmation would not be reached.
  const Fields changed{"20", "6", "N", "N", "Y", "N", "N", "N"};
  for (const std::string answer : {"n<ENTER>", "N<ENTER>", "<ESC>", "*"}) {
    SCOPED_TRACE(answer);
    const Outcome run = PlayOptions(Typing(changed) + answer);
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(FileUnchanged());
    EXPECT_FALSE(storage_test::Exists(HistoryPath()));
  }
  Outcome run = PlayOptions(Typing(changed) + "x<ENTER>");
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(Message(), options::kInvalidResponse);
  EXPECT_TRUE(FileUnchanged());
  run = PlayOptions(Typing(changed) + "<DEL><ENTER>");  // an empty answer is no answer
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(Message(), options::kInvalidResponse);
}

TEST_F(LessonControlOptionsTest, TheUsageRecordGrowsOnlyOutsideNewWordReview) {
  const Fields fields{"30", "9", "Y", "Y", "N", "N", "N", "N"};
  for (int type : {1, 3}) {
    SCOPED_TRACE(type);
    LessonFileHeader h = HeaderFor(entries, type);
    // Both records start above zero to show the two outcomes: the typed practice count 9 is below
    // 12 and leaves it, while the typed size 30 is above 10 and can raise it.
    h.MaxPracticeErrorsUsed = 12;
    h.MaxLessonSizeUsed = 10;
    const Outcome run = PlayOptions(h, Typing(fields) + "Y<ENTER>");
    ASSERT_TRUE(run.returned);
    const LessonFileHeader& after = run.stored;
    EXPECT_EQ(after.MaxLessonSize, 30);
    EXPECT_EQ(after.MaxPracticeErrorsUsed, 12);  // 9 is not larger
    // The option itself is saved in both types, but in type 1 the record keeps its 10.
    EXPECT_EQ(after.MaxLessonSizeUsed, type == 1 ? 10 : 30);
    EXPECT_EQ(after.RecogTypoRetryUsed, type == 1 ? 0 : 1);
    EXPECT_EQ(after.RecallTypoRetryUsed, type == 1 ? 0 : 1);
    // This flag records that drop back was switched off, so the typed N sets it to 1.
    EXPECT_EQ(after.DropBackOffUsed, type == 1 ? 0 : 1);
  }
}

// Confirmed changes to a lesson file that may not be written end with the file
// error before the option lines are logged.
TEST_F(LessonControlOptionsTest, AReadOnlyFileIsRefusedBeforeTheChangesAreLogged) {
  Start();
  // The log exists but is empty, so a single line written to it would show in the comparison at
  // the end.
  storage_test::WriteFileBytes(HistoryPath(), storage_test::Bytes{});
  chmod(LessonPath().c_str(), 0444);
  Fields fields = kDefaults;
  fields[1] = "7";
  console.Script(Typing(fields) + "Y<ENTER>");
  // The screen ends the program with status 1 instead of returning. EXPECT lets the test go on
  // after a failure, so the file mode is still put back below.
  EXPECT_EQ(EndingStatus(options::LessonControlOptions), 1);
  chmod(LessonPath().c_str(), 0644);
  EXPECT_TRUE(FileUnchanged());
  EXPECT_EQ(storage_test::ReadFileBytes(HistoryPath()), storage_test::Bytes{});
}

}  // namespace
}  // namespace options_test
