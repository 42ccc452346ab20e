// SPDX-License-Identifier: GPL-3.0-or-later
// The figures behind the report: due words, history lines, weeks, medians, the hardest words.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "learner_fixture.h"
#include "report/calendar.h"
#include "report/chart_bars.h"
#include "report/history_scores.h"
#include "report/progress_model.h"

namespace report_test {
namespace {

using storage_test::Entry;

TEST(DueAtNextLesson, FollowsTheSelectionOfEachLesson) {
  struct Case {
    const char* what;
    // Types 1 to 4 are the R, G, M and B of the case names. A pile numbered above lastPile is
    // still to come in this session; the others wait for the next one.
    int type, session, lastPile, pile;
    std::vector<storage::PileEntry> entries;
    // No value means that this session type has no lessons for the pile; 0 means that it has them
    // but no word is due.
    std::optional<int> due;
  };
  // In session 5 with last pile 3, pile 7 is still ahead and takes words due below 5: of 4 and 5,
  // one. With last pile 9 it waits for session 6, where both are below 6. The G case looks back
  // exactly three sessions, 6 - 3 = 3, so the word at 2 is not counted. The M and New Word cases
  // take the lowest due number, 2, which two words share.
  const Case cases[] = {
      {"a pile after the last lesson: this session, due below it", 2, 5, 3, 7, {Entry(1, 7, 4), Entry(2, 7, 5)}, 1},
      {"a pile before the last lesson: the next session", 2, 5, 9, 7, {Entry(1, 7, 4), Entry(2, 7, 5)}, 2},
      {"an error pile: every word of this session", 2, 5, 9, 10, {Entry(1, 10, 5), Entry(2, 10, 4)}, 2},
      {"Under Control in G: three sessions after it was reached", 2, 5, 9, 1, {Entry(1, 1, 3), Entry(2, 1, 2)}, 1},
      {"Under Control in M: the oldest due", 3, 5, 9, 1, {Entry(1, 1, 4), Entry(2, 1, 2), Entry(3, 1, 2)}, 2},
      {"New Word: the earliest group", 2, 5, 9, 13, {Entry(1, 13, 3), Entry(2, 13, 2), Entry(3, 13, 2)}, 2},
      {"an empty pile", 2, 5, 9, 5, {Entry(1, 7, 1)}, 0},
      {"R never drills Under Control", 1, 5, 9, 1, {Entry(1, 1, 1)}, std::nullopt},
      {"M has no New Word lessons", 3, 5, 9, 13, {Entry(1, 13, 1)}, std::nullopt},
      {"B has no Recognized 3x lessons", 4, 5, 9, 5, {Entry(1, 5, 1)}, std::nullopt},
  };
  for (const Case& c : cases) {
    storage::LessonFileHeader h;
    h.SessionType = static_cast<uint8_t>(c.type);
    h.Session = static_cast<int16_t>(c.session);
    h.LastPile = static_cast<int16_t>(c.lastPile);
    EXPECT_EQ(report::DueAtNextLesson(h, c.entries, c.pile), c.due) << c.what;
  }
}

TEST(HistoryLessons, ReadsOnlySoundLessonLines) {
  // The first two lines are sound scores. The others each break one rule or record something other
  // than a drill, and they carry dates of their own so that a wrongly accepted one would move the
  // first or last lesson.
  const std::vector<std::string> lines{
      ScoreLine("06/21/1991 14:05", 7, "Recognized 2x", 12, 20, 60, "Recall     "),
      ScoreLine("06/22/1991 14:05", 123, "New Word", 250, 250, 100, "Recognition"),
      ScoreLine("02/30/1991 14:05", 7, "New Word", 1, 2, 50, "Recognition"),    // no such day
      ScoreLine("06/23/1991 14:05", 7, "Nowhere", 1, 2, 50, "Recognition"),     // no such pile
      ScoreLine("06/24/1991 14:05", 7, "New Word", 1, 2, 101, "Recognition"),   // no such percent
      ScoreLine("06/25/1991 14:05", 7, "", 0, -1, 0, "Lessons started"),
      ScoreLine("06/20/1991 14:05", 7, "Drop Back", 0, -1, 0, "Error Practice done"),
      "06/26/1991 14:05     7  New Word        ",  // cut before its numbers
      "",
  };
  const report::HistoryLessons read = report::ReadHistoryLessons(lines);
  // ASSERT stops the test here, since the lines below index both scores.
  ASSERT_EQ(read.scores.size(), 2u);
  const report::LessonScore& recall = read.scores[0];
  EXPECT_EQ(recall.date, (report::LogDate{1991, 6, 21}));
  EXPECT_EQ(recall.session, 7);
  EXPECT_EQ(recall.pile, 7);
  EXPECT_EQ(recall.kind, report::DrillKind::Recall);
  EXPECT_EQ(recall.correct, 12);
  EXPECT_EQ(recall.words, 20);
  EXPECT_EQ(recall.percent, 60);
  EXPECT_EQ(read.scores[1].session, 123);
  EXPECT_EQ(read.scores[1].kind, report::DrillKind::Recognition);
  // Error practice counts as a lesson for the dates.
  EXPECT_EQ(read.firstLesson, (report::LogDate{1991, 6, 20}));
  // The line of the 25th only says that lessons started, and the unsound lines of the 23rd, 24th
  // and 26th count for nothing, so the 22nd stays the last lesson. The first lesson is the
  // earliest date, though its line comes after the others.
  EXPECT_EQ(read.lastLesson, (report::LogDate{1991, 6, 22}));
}

// A number column holds blanks, then digits, then blanks; anything else makes
// the line unsound.
TEST(HistoryLessons, ReadsANumberColumnOnlyWhenItIsDigitsAmongBlanks) {
  struct Case {
    const char* session;  // the six columns of the session number
    int read;             // 0: the line is passed over
  };
  // Blanks may stand on either side of the digits but not between them. A sign, a letter, a tab or
  // a NUL makes the column unsound.
  const Case cases[] = {
      {"     7", 7},      {"7     ", 7},      {"  12  ", 12}, {"999999", 999999}, {"000042", 42},
      {"  1 2 ", 0},      {"    -1", 0},      {"      ", 0},  {"   1x ", 0},      {"  \xb1 1", 0},
      {"  12\t ", 0},     {"\0\0\0\0\0\0", 0},
  };
  for (const Case& c : cases) {
    std::string line = ScoreLine("06/21/1991 14:05", 1, "New Word", 3, 4, 75, "Recognition");
    // Index 16 is column 17, where the session number starts. The explicit length 6 is needed for
    // the case of NULs, since a string built from the bare pointer would end at the first one.
    line.replace(16, 6, std::string(c.session, 6));
    const report::HistoryLessons read = report::ReadHistoryLessons(std::vector<std::string>{line});
    if (c.read == 0) {
      EXPECT_TRUE(read.scores.empty()) << line;
    } else {
      ASSERT_EQ(read.scores.size(), 1u) << line;
      EXPECT_EQ(read.scores[0].session, c.read) << line;
    }
  }
}

// The column rules hold wherever the texts in the columns come from: a line
// of the drills' texts and of others, at random, reads as its columns say,
// and blanks after the note change nothing.
bool IsPileName(const std::string& column) {
  // Blanks are trimmed at both ends before comparing, so " New Word" still names a pile, while an
  // all-blank column names none.
  const size_t first = column.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string name = column.substr(first, column.find_last_not_of(' ') - first + 1);
  // The lesson piles have the odd numbers from 1 to 13; the even error piles are left out.
  for (int pile = 1; pile <= 13; pile += 2)
    if (report::PileTitle(pile) == name) return true;
  return false;
}

// Builds random lines from the lists below, works out from the column texts alone whether each is
// a sound drill, and compares that with the reader's verdict.
TEST(HistoryLessons, ReadsEachColumnByItsRule) {
  // Each list: the texts the drills write, then the others.
  struct Texts {
    // The split sets how often a text is picked, not whether it is sound: "  12  " among the
    // others is a good number, and "   101" among the written ones is too high for a percent.
    std::vector<std::string> written, others;
  };
  const Texts numbers{{"     7", "    42", "   100", "   101", "   250", " 32767", " 65536", "999999", "000042", "     0"},
                      {"7     ", "  12  ", "  1 2 ", "1    2", "    -1", "      ", "   1x ", "  \xb1 1", "  12\t ",
                       std::string("\0\0\0\0\0\0", 6), "   :9 ", "    /0"}};
  const Texts piles{{"New Word       ", "Recognized 3x  ", "Under Control  ", "Drop Back      ", "Recalled 1x    "},
                    {" New Word      ", "New Word      x", "Recognized 4x  ", "New WordXXXXXXX", "               "}};
  const Texts notes{{"Recognition", "Recall     "},
                    {"Recognitio ", "Recal      ", "Error Practice done", "Lessons started", "recognition"}};
  const Texts dates{{"06/21/1991", "02/29/1992", "06/22/1991"}, {"02/30/1991", "6/21/1991 "}};
  // A fixed seed repeats the same lines on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 random(1991);
  // Mostly the written texts, so that many lines are sound.
  const auto any = [&random](const Texts& texts) -> const std::string& {
    // Seven picks in eight come from the written texts. Seven columns are picked for a line, so
    // with even odds hardly any line would be sound in all of them.
    const std::vector<std::string>& from = random() % 8 != 0 ? texts.written : texts.others;
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  // The number rule stated a second time, independently of the reader. The texts are at most six
  // characters long, so stoi cannot overflow.
  const auto number = [](const std::string& text) -> std::optional<int> {
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(first, last - first + 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(digits);
  };
  int sound = 0;
  // Each reader gets the same sequence of lines, one of them with two extra blanks, so anything
  // kept from line to line is alike in both.
  report::HistoryLessonReader reader, padded;
  for (int i = 0; i < 20000; ++i) {
    std::string line(80, ' ');
    // Takes columns counted from 1 and overwrites in place, so the other columns do not move.
    // Neighbouring numbers may touch: "    42" followed by "999999" can only be told apart by
    // position.
    const auto put = [&line](size_t column, const std::string& text) { line.replace(column - 1, text.size(), text); };
    const std::string& date = any(dates);
    const std::string& session = any(numbers);
    const std::string& pile = any(piles);
    const std::string& correct = any(numbers);
    const std::string& words = any(numbers);
    const std::string& percent = any(numbers);
    const std::string& note = any(notes);
    put(1, date);
    put(12, "14:05");
    put(17, session);
    put(25, pile);
    put(40, correct);
    put(46, words);
    put(52, percent);
    put(60, note);
    line.resize(80);
    const bool drill = note == "Recognition" || note == "Recall     ";
    const std::optional<int> c = number(correct), w = number(words), p = number(percent);
    // The optionals are tested for presence, so a session or a count of 0 is still a number. The
    // comparisons come last because they read values that are there only if the earlier tests
    // passed.
    const bool expected = drill && report::ParseLogDate(date) && number(session) &&
                          IsPileName(pile) && c &&
                          w && p && *c <= *w && *p <= 100;
    report::LessonScore a, b;
    report::LogMark mark;
    ASSERT_EQ(reader.Read(line, a, mark) == report::LogEvent::Drill, expected) << line;
    ASSERT_EQ(padded.Read(line + "  ", b, mark) == report::LogEvent::Drill, expected) << line;
    if (expected) {
      ++sound;
      EXPECT_EQ(a, b) << line;
      // The time 14:05 is kept as minutes since midnight, 14 * 60 + 5 = 845.
      EXPECT_EQ(std::tuple(a.date, a.session, a.correct, a.words, a.percent, a.minute),
                std::tuple(*report::ParseLogDate(date), *number(session), *c, *w, *p, 14 * 60 + 5))
          << line;
      EXPECT_EQ(a.kind, note == "Recall     " ? report::DrillKind::Recall : report::DrillKind::Recognition);
    }
  }
  // Guards the test itself: if the lists changed so that few lines were sound, the checks on their
  // values would hardly run.
  EXPECT_GT(sound, 1000);
}

// The log's date text, as printf's "%02d/%02d/%04d" writes it, whether the
// date fits its columns or not.
TEST(Calendar, DateTextAsTheLogWritesIt) {
  // The widths are minimums, so year 12345 and month 100 make the text longer instead of being
  // cut. The minus sign counts towards the four places, which turns -5 into -005.
  const std::pair<report::LogDate, const char*> cases[] = {
      {{1991, 6, 21}, "06/21/1991"}, {{2000, 12, 31}, "12/31/2000"}, {{0, 0, 0}, "00/00/0000"},
      {{9999, 99, 99}, "99/99/9999"}, {{12345, 1, 2}, "01/02/12345"}, {{1991, 100, 1}, "100/01/1991"},
      {{-5, 1, 1}, "01/01/-005"},
  };
  for (const auto& [date, text] : cases) EXPECT_EQ(report::LogDateText(date), text);
}

TEST(Calendar, WeeksStartOnMonday) {
  struct Case {
    report::LogDate date, monday;
  };
  // A Monday is its own week start and a Sunday goes back six days. 1 January 1970 was a Thursday,
  // so its week starts before the usual zero day of calendar arithmetic.
  const Case cases[] = {
      {{1991, 6, 21}, {1991, 6, 17}},  // a Friday
      {{1991, 6, 17}, {1991, 6, 17}},
      {{1991, 6, 23}, {1991, 6, 17}},  // Sunday ends the week
      {{2000, 3, 1}, {2000, 2, 28}},   // across a leap day
      {{1970, 1, 1}, {1969, 12, 29}},
  };
  for (const Case& c : cases) EXPECT_EQ(report::WeekStart(c.date), c.monday) << report::LogDateText(c.date);
  // These fail for a month or day out of range, 29 February in a common year, a missing leading
  // zero, wrong separators, and a short year padded to the full ten characters.
  for (const char* bad : {"13/01/1991", "00/10/1991", "02/29/1991", "6/21/1991", "06-21-1991", "06/21/91  "})
    EXPECT_EQ(report::ParseLogDate(bad), std::nullopt) << bad;
  EXPECT_EQ(report::ParseLogDate("02/29/1992"), (report::LogDate{1992, 2, 29}));
}

TEST(ProgressReport, KeepsTheLastFortyLessonsAndTheFifteenHardestWords) {
  report::LearnerFiles files;
  files.header.SessionType = 2;
  for (int w = 1; w <= 20; ++w) {
    storage::PileEntry e = Entry(w, 9, 1);
    // The remainder gives five words each with 3, 2, 1 and 0 failures, so fifteen of the twenty
    // have failed at least once.
    e.RecogFailures = static_cast<int16_t>(w % 4);  // ties, and words that never failed
    files.entries.push_back(e);
    files.failedWords[w] = {"f" + std::to_string(w), "", "e" + std::to_string(w), "", "", "", ""};
  }
  report::HistorySummary history;
  // The session number doubles as a serial number: of 45 lessons the last 40 are 6 to 45, which
  // shows that the oldest are dropped and the order is kept.
  for (int i = 1; i <= 45; ++i) history.AddLine(ScoreLine("06/21/1991 14:05", i, "New Word", 1, 1, 100, "Recognition"));

  const report::ProgressReport report = report::BuildProgressReport(files, history, "anna");
  ASSERT_EQ(report.recentLessons.size(), 40u);
  EXPECT_EQ(report.recentLessons.front().session, 6);
  EXPECT_EQ(report.recentLessons.back().session, 45);
  std::vector<int> hardest;
  for (const report::FailingWord& w : report.hardestWords) hardest.push_back(w.wordNumber);
  // Most failures first, and words with equal failures by rising word number: 3, 7, 11 have three
  // each, then 2, 6, 10 have two.
  EXPECT_EQ(hardest, (std::vector<int>{3, 7, 11, 15, 19, 2, 6, 10, 14, 18, 1, 5, 9, 13, 17}));
  EXPECT_EQ(report.hardestWords[0].foreign, "f3");
  EXPECT_EQ(report.hardestWords[0].english, "e3");
}

TEST(ProgressReport, MedianOfTheClimb) {
  // The argument is twice the median, which keeps a half as a whole number: 9 stands for 4.5.
  EXPECT_EQ(report::MedianText(8), "4");
  EXPECT_EQ(report::MedianText(9), "4.5");
  report::LearnerFiles files;
  files.header.SessionType = 2;
  // Under Control after 2, 9, 4 and 30 sessions; one word never had a New Word lesson.
  const int reached[] = {2, 9, 4, 30};
  // New Word starts at lesson 10 and Under Control follows 2, 9, 4 or 30 later. The steps between
  // stay 0, meaning not reached, so they yield no words.
  for (int i = 0; i < 4; ++i) files.entries.push_back(Climbed(i + 1, 1, 1, {10, 0, 0, 0, 0, 10 + reached[i]}, 0, 0, 0));
  // Without a first New Word lesson there is no start to measure from, so this word is missing
  // from the count of 4 below.
  files.entries.push_back(Climbed(5, 1, 1, {0, 0, 0, 0, 0, 3}, 0, 0, 0));
  const report::ProgressReport report = report::BuildProgressReport(files, report::HistorySummary{}, "anna");
  // One step for each stage after New Word, ending with Under Control, which is pile 1.
  ASSERT_EQ(report.climb.size(), 5u);
  EXPECT_EQ(report.climb.back().pile, 1);
  EXPECT_EQ(report.climb.back().words, 4);
  // Sorted, the four are 2, 4, 9, 30; the middle two add up to 13, twice the median of 6.5.
  EXPECT_EQ(report.climb.back().medianTwice, 13);  // (4 + 9) / 2
  EXPECT_EQ(report.climb.front().words, 0);
}

TEST(ChartBars, EighthsOfACellOrHashes) {
  struct Case {
    int value, maximum, width;
    std::string blocks, ascii;
  };
  const std::string full = "\u2588";
  // Blocks are drawn to an eighth of a cell, hashes to the nearest whole one. For 1 of 2 at width
  // 3 the bar is 1.5 cells: a full block and a half block, or two hashes. A maximum of 0 gives an
  // empty bar, not a division by zero.
  const Case cases[] = {
      {0, 100, 20, "", ""},
      {100, 100, 4, full + full + full + full, "####"},
      {150, 100, 2, full + full, "##"},  // cut at the maximum
      {1, 8, 1, "\u258F", ""},            // an eighth; rounds to no hash
      {7, 8, 1, "\u2589", "#"},
      {1, 2, 3, full + "\u258C", "##"},   // a cell and a half
      {5, 0, 10, "", ""},                 // nothing to scale by
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report::Bar(report::ChartGlyphs::Blocks, c.value, c.maximum, c.width), c.blocks) << c.value << "/" << c.maximum;
    EXPECT_EQ(report::Bar(report::ChartGlyphs::Ascii, c.value, c.maximum, c.width), c.ascii) << c.value << "/" << c.maximum;
  }
}

}  // namespace
}  // namespace report_test
