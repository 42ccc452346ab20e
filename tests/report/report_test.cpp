// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the fixture learner, as text and as tables, and what the
// report does with missing and damaged files.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "learner_fixture.h"
#include "platform/clock/clock.h"
#include "platform/files/file_result.h"
#include "report/learner_files.h"
#include "report/report_command.h"

namespace report_test {
namespace {

// Checks the learner report from the files on disk to the printed lines. A test writes lesson,
// vocabulary and sometimes history files into the current directory, may damage them, and then
// runs the report with string streams in place of the console. Printed takes the path that must
// succeed and Failure the one that must not, so a test calls the helper that fits its files. One
// test goes below the printing and checks the records read from the vocabulary. The clock is
// pinned before a test's files are written, because streaks, day counts and the calendar depend on
// today.
class ReportTest : public LearnerTest {
 protected:
  // The study calendar ends in the week of the report's day: a Wednesday three
  // days after the fixture's last lesson.
  void SetUp() override {
    LearnerTest::SetUp();
    // With 3 July as today the expected figures follow: neither 3 nor 2 July has a lesson, so the
    // current streak is 0, while 17 June is 16 days back, so all five study days fall within the
    // last 30.
    platform::SetClockForTesting([] { return platform::ClockReading{1991, 7, 3, 12, 0, 0, 0}; });
  }
  void TearDown() override {
    // The clock setting lives outside the fixture object and would outlast the test, so it is
    // cleared here, in the reverse order of SetUp.
    platform::SetClockForTesting(nullptr);
    LearnerTest::TearDown();
  }
  // Expects status 0 and an empty error stream before handing back the output. The checks are
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value; after
  // a failure the caller still gets whatever was printed.
  std::string Printed(report::ReportFormat format, report::ChartGlyphs glyphs = report::ChartGlyphs::Ascii) {
    std::ostringstream out, err;
    EXPECT_EQ(report::PrintReport(Names(), "anna", format, glyphs, out, err), 0);
    EXPECT_EQ(err.str(), "");
    return out.str();
  }
  // The exit status and the error line of a report that must fail.
  std::pair<int, std::string> Failure() {
    std::ostringstream out, err;
    const int status = report::PrintReport(Names(), "anna", report::ReportFormat::Text, report::ChartGlyphs::Ascii, out, err);
    // A failing report must leave the output empty: the error has to be found before the first
    // line is printed, not halfway through the report.
    EXPECT_EQ(out.str(), "");
    return {status, err.str()};
  }
  // Runs to the longer of the two lists, so a missing or surplus line shows up as "(none)" instead
  // of being passed over or read out of bounds. The message counts lines from 1, while the tests
  // that index a line directly count from 0.
  static void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i)
      EXPECT_EQ(i < actual.size() ? actual[i] : "(none)", i < expected.size() ? expected[i] : "(none)") << "line " << i + 1;
  }
};

// Pins the whole text layout, spacing included, so a change to a heading, a column width or a
// rounding rule has to be made here too.
TEST_F(ReportTest, TextOfTheFixtureLearner) {
  WriteLearner();
  // Some figures can be traced. Two words at 30.0 seconds make the 1 minute. The week of 17 June
  // adds 9/10 and 1/2 to 10/12, or 83%; the next adds 3/4 and 2/3 to 5/7, or 71%. The longest
  // streak is 17 and 18 June. Score bars have 20 cells, so 75% is 15 marks. In the calendar,
  // Sunday's row is one column shorter than Monday's, because the Sunday of the current week is
  // still to come.
  ExpectLines(Lines(Printed(report::ReportFormat::Text)), {
      "Progress of anna",
      "",
      "Vocabulary      Ostrel, 6 words",
      "Session type    Gaining Control",
      "Session         5; 7 in all; 1 restart",
      "First lesson    1991-06-17",
      "Last lesson     1991-06-30",
      "",
      "PILES                Words   Due",
      "Under Control            1     0  ########################################",
      "Under Control errors     0     0",
      "Recalled 1x              1     1  ########################################",
      "Recalled 1x errors       0     0",
      "Recognized 3x            0     0",
      "Recognized 3x errors     0     0",
      "Recognized 2x            1     1  ########################################",
      "Recognized 2x errors     0     0",
      "Recognized 1x            0     0",
      "Recognized 1x errors     1     1  ########################################",
      "Drop Back                0     0",
      "Drop Back errors         0     0",
      "New Word                 1     1  ########################################",
      "New Word errors          0     0",
      "New Word groups left: 1; words set aside: 1",
      "",
      "NEXT LESSONS, SESSION 5: 2 words, about 1 minute",
      "Lesson                 Drill        Words",
      "Recognized 1x errors   recognition            1",
      "New Word               recognition            1",
      "At 30.0 seconds a word, the median of the recent lessons.",
      "",
      "STUDY DAYS IN A ROW: 0 days now, 2 days at most",
      "Days studied: 5 of the last 30, 5 of the last 365",
      "",
      "LAST 5 LESSONS, PERCENT CORRECT",
      "Date        Sess  Drill   Pile             Score     %",
      "1991-06-17     1  Recog   New Word          9/10   90%  ##################",
      "1991-06-18     1  Recog   Recognized 1x      1/2   50%  ##########",
      "1991-06-24     2  Recall  Recalled 1x        3/4   75%  ###############",
      "1991-06-26     2  Recall  Recognized 2x      2/3   67%  #############",
      "1991-06-30     3  Recog   Recognized 1x      4/5   80%  ################",
      "",
      "SCORES BY WEEK  Lessons   Recognition           Recall  Minutes",
      "1991-06-17            2        10/12   83%          0/0     -        5",
      "1991-06-24            3          4/5   80%          5/7   71%        0",
      "",
      "WORDS THAT FAIL MOST (failed recognition and recall lessons, error releases)",
      "Foreign    English               Recog  Recall  Releases",
      "mesto      city                      2       3         1",
      "tan?       tea                       4       0         2",
      "kal        house                     0       1         1",
      "ruvi       river                     1       0         0",
      "",
      "CLIMB FROM NEW WORD   Words  Median sessions",
      "Recognized 1x            4  1",
      "Recognized 2x            3  2",
      "Recognized 3x            2  3.5",
      "Recalled 1x              2  4.5",
      "Under Control            1  5",
      "",
      "STUDY DAYS, LAST 53 WEEKS: 5 days with lessons, at most 10 words a day",
      "     Jul Aug Sep  Oct Nov Dec  Jan Feb Mar  Apr May Jun  Jul",
      "Mon  ..................................................##.",
      "Tue  ..................................................#..",
      "Wed  ...................................................#.",
      "Thu  ....................................................",
      "Fri  ....................................................",
      "Sat  ....................................................",
      "Sun  ...................................................#",
      "     # a day with lessons, . a day without",
  });
}

TEST_F(ReportTest, BlockChartsAndLettersInAUtf8Locale) {
  WriteLearner();
  // The lines are picked by position below, so a line added to or taken from the report above them
  // shifts the indexes 9, 39 and 49.
  const std::vector<std::string> lines = Lines(Printed(report::ReportFormat::Text, report::ChartGlyphs::Blocks));
  // Every line fits 80 columns: a character is a byte that does not continue one.
  for (const std::string& line : lines)
    EXPECT_LE(std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }), 80)
        << line;
  // The block character takes three bytes in UTF-8, so the bar is built by appending strings; the
  // std::string constructor that repeats a character takes a single char.
  std::string full40;
  for (int i = 0; i < 40; ++i) full40 += "\u2588";
  EXPECT_EQ(lines[9], "Under Control            1     0  " + full40);
  // 67% of 20 cells is 13 cells and 3 eighths.
  std::string bar67;
  for (int i = 0; i < 13; ++i) bar67 += "\u2588";
  // 67% of 20 is 13.4 cells; the 0.4 left over is 3.2 eighths, drawn as U+258D, the left
  // three-eighths block. The ASCII chart shows the same score as 13 marks with no remainder.
  EXPECT_EQ(lines[39], "1991-06-26     2  Recall  Recognized 2x      2/3   67%  " + bar67 + "\u258D");
  // Code page 437 letters come out as UTF-8, one column each.
  EXPECT_EQ(lines[49], "tan\xc3\xa9       tea                       4       0         2");
}

// The tables run with the default ASCII glyphs and still give the accented letter as UTF-8, where
// the ASCII text prints a question mark.
TEST_F(ReportTest, TablesOfTheFixtureLearner) {
  WriteLearner();
  // A table is its name, a row of column names and its rows, with an empty line between tables. A
  // percentage of no words is an empty field, not the dash of the text: the week of 17 June has
  // recall 0 of 0, hence the two tabs in a row before its minutes. Rows that carry a pile number
  // use the same 1 to 14 as the lesson file's entries.
  ExpectLines(Lines(Printed(report::ReportFormat::Tsv)), {
      "summary",
      "figure\tvalue",
      "learner\tanna",
      "vocabulary\tOstrel",
      "words\t6",
      "session type\tGaining Control",
      "session\t5",
      "total sessions\t7",
      "restarts\t1",
      "first lesson\t1991-06-17",
      "last lesson\t1991-06-30",
      "new word groups left\t1",
      "words set aside\t1",
      "current streak days\t0",
      "longest streak days\t2",
      "days studied of the last 30\t5",
      "days studied of the last 365\t5",
      "next session\t5",
      "next session words\t2",
      "median seconds per word\t30.0",
      "next session minutes\t1",
      "",
      "next session",
      "lesson pile\tlesson\tdrill\twords\texpected",
      "10\tRecognized 1x errors\trecognition\t1\tno",
      "13\tNew Word\trecognition\t1\tno",
      "",
      "piles",
      "lesson pile\tpile\twords\tdue",
      "1\tUnder Control\t1\t0",
      "2\tUnder Control errors\t0\t0",
      "3\tRecalled 1x\t1\t1",
      "4\tRecalled 1x errors\t0\t0",
      "5\tRecognized 3x\t0\t0",
      "6\tRecognized 3x errors\t0\t0",
      "7\tRecognized 2x\t1\t1",
      "8\tRecognized 2x errors\t0\t0",
      "9\tRecognized 1x\t0\t0",
      "10\tRecognized 1x errors\t1\t1",
      "11\tDrop Back\t0\t0",
      "12\tDrop Back errors\t0\t0",
      "13\tNew Word\t1\t1",
      "14\tNew Word errors\t0\t0",
      "",
      "lessons",
      "date\tsession\tdrill\tpile\tcorrect\twords\tpercent",
      "1991-06-17\t1\trecognition\tNew Word\t9\t10\t90",
      "1991-06-18\t1\trecognition\tRecognized 1x\t1\t2\t50",
      "1991-06-24\t2\trecall\tRecalled 1x\t3\t4\t75",
      "1991-06-26\t2\trecall\tRecognized 2x\t2\t3\t67",
      "1991-06-30\t3\trecognition\tRecognized 1x\t4\t5\t80",
      "",
      "weeks",
      "week of\trecognition lessons\trecognition correct\trecognition words\trecognition percent\trecall lessons\trecall correct\trecall words\trecall percent\tminutes",
      "1991-06-17\t2\t10\t12\t83\t0\t0\t0\t\t5",
      "1991-06-24\t1\t4\t5\t80\t2\t5\t7\t71\t0",
      "",
      "words per pile by week",
      "week of\tunder control\trecalled 1x\trecognized 3x\trecognized 2x\trecognized 1x\tdrop back\tnew word",
      "1991-06-17\t0\t0\t0\t0\t5\t1\t0",
      "1991-06-24\t0\t0\t0\t4\t0\t2\t0",
      "",
      "study days",
      "date\tlessons\twords",
      "1991-06-17\t1\t10",
      "1991-06-18\t1\t2",
      "1991-06-24\t1\t4",
      "1991-06-26\t1\t3",
      "1991-06-30\t1\t5",
      "",
      "hardest words",
      "foreign\tenglish\trecognition failures\trecall failures\terror releases",
      "mesto\tcity\t2\t3\t1",
      "tan\xc3\xa9""\ttea\t4\t0\t2",
      "kal\thouse\t0\t1\t1",
      "ruvi\triver\t1\t0\t0",
      "",
      "climb",
      "pile\twords\tmedian sessions from new word",
      "Recognized 1x\t4\t1",
      "Recognized 2x\t3\t2",
      "Recognized 3x\t2\t3.5",
      "Recalled 1x\t2\t4.5",
      "Under Control\t1\t5",
  });
}

// No history file is written here, and Printed still demands status 0 and no error line, so a
// missing history counts as an empty one, unlike a missing lesson or vocabulary file.
TEST_F(ReportTest, ALearnerWithoutHistoryOrFailures) {
  storage::LessonFileHeader h = Header();
  // The single entry puts word 1 in pile 13, New Word, and the vocabulary holds just that word.
  storage_test::WriteLessonFile("annal.kv3", h, {storage_test::Entry(1, 13, 1)});
  storage_test::WriteWordFile("KELDATA.KV3", {"Ostrel", 1, ""}, {Words()[0]});
  const std::vector<std::string> lines = Lines(Printed(report::ReportFormat::Text));
  EXPECT_EQ(lines[5], "First lesson    -");
  EXPECT_EQ(lines[6], "Last lesson     -");
  // Looks for a whole line anywhere in the report. Sections shrink to one line when they have
  // nothing to show, so positions further down differ from those of the full fixture.
  const auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("LESSONS: no lesson scores yet; take the first lesson from the Lesson Menu"));
  EXPECT_TRUE(has("WORDS THAT FAIL MOST: none has failed yet"));
  // A pile that no word has reached has no median, so a dash stands in its place.
  EXPECT_TRUE(has("Recognized 1x            0  -"));
  // The one word due is the New Word group; no time without lesson times.
  EXPECT_TRUE(has("NEXT LESSONS, SESSION 5: 1 word"));
  EXPECT_TRUE(has("The history log tells no lesson times, so no time is estimated."));
  EXPECT_TRUE(has("STUDY DAYS IN A ROW: 0 days now, 0 days at most"));
  EXPECT_TRUE(has("Days studied: 0 of the last 30, 0 of the last 365"));
  // No calendar of empty days, but what to do.
  EXPECT_EQ(lines.back(), "STUDY DAYS, LAST 53 WEEKS: none; take the first lesson from the Lesson Menu");
  EXPECT_FALSE(has("     # a day with lessons, . a day without"));
}

TEST_F(ReportTest, TouchesNoFile) {
  WriteLearner();
  for (const char* name : {"annal.kv3", "annah.kv3", "KELDATA.KV3"})
    std::filesystem::permissions(name, std::filesystem::perms::owner_read);  // read-only, as a write would fail
  // Taken after the permissions change, which leaves the owner's read right. The comparison also
  // covers a run as root, where read-only permissions do not stop a write.
  const storage_test::Bytes before = storage_test::ReadFileBytes("annal.kv3");
  Printed(report::ReportFormat::Text);
  EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), before);
  // Counts the entries of the current directory: just the three files of the learner, so a
  // temporary, backup or lock file left behind would make it fail.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 3);
}

TEST_F(ReportTest, NamesOnADriveAndInAnyCase) {
  // The drive letter in a name stands for the directory in KELVARON_DRIVE_B. Case is tested both
  // ways: the lesson file is in capitals and asked for in small letters, the vocabulary the
  // reverse.
  ASSERT_TRUE(std::filesystem::create_directory("drive-b"));
  ASSERT_EQ(setenv("KELVARON_DRIVE_B", "drive-b", 1), 0);
  storage_test::WriteLessonFile("drive-b/ANNAL.KV3", Header(), Entries());
  storage_test::WriteWordFile("keldata.kv3", {"Ostrel", 6, ""}, Words());
  std::ostringstream out, err;
  // Called directly because Printed has the names from Names() built in. It is an EXPECT, so a
  // failure still goes on to the unsetenv below.
  EXPECT_EQ(report::PrintReport({"b:annal.kv3", "b:annah.kv3", "KELDATA.KV3"}, "anna", report::ReportFormat::Tsv,
                                report::ChartGlyphs::Ascii, out, err), 0) << err.str();
  // The environment belongs to the whole process, so the drive would otherwise stay mapped for
  // later tests.
  unsetenv("KELVARON_DRIVE_B");
}

TEST_F(ReportTest, MissingAndDamagedFilesGiveTheTrainersError) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string error;
  };
  // Two forms of message are expected. A file that cannot be found or read far enough gives its
  // name first and then the error; contents or a size that cannot be right give error 200 with the
  // file named inside the message.
  const Case cases[] = {
      {"no lesson file", [] { std::filesystem::remove("annal.kv3"); }, "annal.kv3: File error 2. File not found"},
      {"no vocabulary", [] { std::filesystem::remove("KELDATA.KV3"); }, "KELDATA.KV3: File error 2. File not found"},
      {"a lesson file shorter than its header", [] { storage_test::WriteFileBytes("annal.kv3", Bytes(100, 0)); },
       "File error 200. Damaged file annal.kv3: size not a whole number of blocks"},
      {"a lesson file with part of a block after its blocks",
       [] {
         // One extra byte after valid blocks leaves the header and entries intact, so only the
         // size check can object.
         Bytes bytes = storage_test::ReadFileBytes("annal.kv3");
         bytes.push_back(0);
         storage_test::WriteFileBytes("annal.kv3", bytes);
       },
       "File error 200. Damaged file annal.kv3: size not a whole number of blocks"},
      {"a vocabulary cut a block short",
       [] {
         // Taking off exactly 512 bytes keeps the size a whole number of blocks. What gives the
         // file away is the count: six words need the header block and two more, and two blocks in
         // all are left.
         Bytes bytes = storage_test::ReadFileBytes("KELDATA.KV3");
         bytes.resize(bytes.size() - 512);
         storage_test::WriteFileBytes("KELDATA.KV3", bytes);
       },
       "File error 200. Damaged file KELDATA.KV3: 2 blocks for 6 words, 3 expected"},
      {"an empty vocabulary", [] { storage_test::WriteFileBytes("KELDATA.KV3", Bytes{}); },
       "File error 200. Damaged file KELDATA.KV3: 0 bytes, no header block"},
      {"a vocabulary shorter than its header", [] { storage_test::WriteFileBytes("KELDATA.KV3", Bytes(100, 0)); },
       "File error 200. Damaged file KELDATA.KV3: 100 bytes, no header block"},
      {"a session type out of range",
       [] {
         storage::LessonFileHeader h = Header();
         h.SessionType = 9;
         storage_test::WriteLessonFile("annal.kv3", h, Entries());
       },
       "File error 200. Damaged file annal.kv3: session type 9"},
      {"an entry in pile 17",
       [] {
         // Index 2 is the third entry, and the message counts from 1.
         std::vector<storage::PileEntry> entries = Entries();
         entries[2].Pile = 17;
         storage_test::WriteLessonFile("annal.kv3", Header(), entries);
       },
       "File error 200. Damaged file annal.kv3: pile 17 in entry 3"},
      // As the trainer: the lesson file passes its check, and the word is past the vocabulary's end.
      {"a word number beyond the words",
       [] {
         std::vector<storage::PileEntry> entries = Entries();
         entries[4].WordNumber = 40;
         storage_test::WriteLessonFile("annal.kv3", Header(), entries);
       },
       "KELDATA.KV3: File error 100. Disk read error - read past end of file"},
      {"a vocabulary shorter than the lesson file",
       [] { storage_test::WriteWordFile("KELDATA.KV3", {"Ostrel", 3, ""}, {Words()[0], Words()[1], Words()[2]}); },
       "KELDATA.KV3: File error 100. Disk read error - read past end of file"},
      {"a vocabulary's word count out of range",
       [] { storage_test::WriteWordFile("KELDATA.KV3", {"Ostrel", -4, ""}, Words()); },
       "File error 200. Damaged file KELDATA.KV3: word count -4"},
  };
  for (const Case& c : cases) {
    // Writes the files afresh for each case, so the damage of one does not carry over into the
    // next.
    WriteLearner();
    c.damage();
    const auto [status, error] = Failure();
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_EQ(error, "kelvaron: " + c.error + "\n") << c.what;
  }
}

// Only the words that ever failed are read from the vocabulary, their blocks a
// run at a time: words next to each other, a few blocks apart, far apart, and
// more than one run's blocks in a row all come back as the file holds them.
TEST_F(ReportTest, TheWordsThatEverFailedComeFromTheirBlocks) {
  constexpr int kWords = 2000;
  std::vector<storage::WordRecord> words;
  // The texts carry the word's number, so a record taken from the wrong place in a block cannot
  // pass for the right one.
  for (int w = 1; w <= kWords; ++w) words.push_back({"f" + std::to_string(w), "", "e" + std::to_string(w), "", "", "", ""});
  storage_test::WriteWordFile("KELDATA.KV3", {"Ostrel", kWords, ""}, words);
  // The list has no duplicates, and the even numbers added below must not repeat one of these,
  // since the result is compared with one record per word. The numbers 1999 and 2000 test the end
  // of the file.
  std::vector<int> failed = {1, 2, 3, 4, 20, 40, 41, 100, 700, 1999, 2000};
  for (int w = 1000; w <= 1600; w += 2) failed.push_back(w);  // 200 blocks, every one needed
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= kWords; ++w) {
    storage::PileEntry e = storage_test::Entry(w, 13, 0);
    // One failure in recall alone is enough for a word to be read; the other words must stay out
    // of the result.
    if (std::find(failed.begin(), failed.end(), w) != failed.end()) e.RecallFailures = 1;
    entries.push_back(e);
  }
  storage::LessonFileHeader header = Header();
  header.TotalWords = 0;
  header.BlockCount = 0;
  storage_test::WriteLessonFile("annal.kv3", header, entries);

  const platform::FileResult<report::LearnerFiles> files = report::ReadLearnerFiles(Names(), [](auto) {});
  // Must be an ASSERT: the loop below reaches into the result, which holds no files after a
  // failure.
  ASSERT_TRUE(files) << files.Problem().detail;
  std::vector<int> read;
  for (const auto& [w, record] : files->failedWords) {
    read.push_back(w);
    EXPECT_EQ(record.Foreign, "f" + std::to_string(w));
    EXPECT_EQ(record.English, "e" + std::to_string(w));
  }
  // The numbers from 1000 to 1600 were added after 2000, so the list is sorted first. The
  // comparison then checks that nothing is missing, surplus or out of ascending order.
  std::sort(failed.begin(), failed.end());
  EXPECT_EQ(read, failed);
}

// A sparse giant in place of any of the three files is refused by its size at
// once, never read into memory.
TEST_F(ReportTest, FilesLargerThanTheirFormatAllowsAreRefusedBySize) {
  struct Case {
    const char* file;
    int64_t size;
    std::string line;
  };
  // 16 GiB is 33554432 blocks of 512 bytes, a whole number, so the size limit and not the
  // part-block check must refuse it. The vocabulary's limit, 16776704 bytes, is 32767 such blocks.
  // The history file is one byte over its 64 MiB, which tests the exact edge. The shifts start
  // from int64_t because 16 << 30 does not fit a 32-bit int.
  const Case cases[] = {
      {"annal.kv3", int64_t{16} << 30, "kelvaron: File error 200. Damaged file annal.kv3: size of 33554432 blocks\n"},
      {"KELDATA.KV3", int64_t{1} << 30,
       "kelvaron: File error 200. Damaged file KELDATA.KV3: size of 1073741824 bytes, more than 16776704\n"},
      {"annah.kv3", (int64_t{64} << 20) + 1,
       "kelvaron: File error 200. Damaged file annah.kv3: size of 67108865 bytes, more than 67108864\n"},
  };
  for (const Case& c : cases) {
    // Names the file for the expectation inside Failure as well, which has no message of its own.
    SCOPED_TRACE(c.file);
    WriteLearner();
    // Lengthening a file with truncate keeps its contents and adds zeros, which file systems with
    // sparse files need not store. The header at the front stays valid, so the size is all that is
    // wrong.
    ASSERT_EQ(truncate(c.file, c.size), 0);
    const auto [status, line] = Failure();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(line, c.line);
  }
}

}  // namespace
}  // namespace report_test
