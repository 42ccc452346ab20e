// SPDX-License-Identifier: GPL-3.0-or-later
// The history log read a piece at a time: lines split across pieces, and the
// summary that keeps what the report shows of a log of any length.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "learner_fixture.h"
#include "report/line_splitter.h"
#include "report/progress_model.h"

namespace report_test {
namespace {

std::vector<std::string> Split(const std::vector<std::string>& pieces) {
  std::vector<std::string> lines;
  report::LineSplitter splitter([&lines](std::string_view line) { lines.emplace_back(line); });
  for (const std::string& piece : pieces)
    splitter.Add(std::span(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
  splitter.Finish();
  return lines;
}

TEST(LineSplitter, LinesAcrossPieces) {
  struct SplitCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
  };
  const std::string longest(report::LineSplitter<void (*)(std::string_view)>::kLongestLine, 'x');
  const SplitCase cases[] = {
      {"CR LF and a bare LF", {"one\r\ntwo\nthree\r\n"}, {"one", "two", "three"}},
      {"CR and LF in two pieces", {"one\r", "\ntwo\r\n"}, {"one", "two"}},
      {"a line in three pieces", {"o", "n", "e\r\n"}, {"one"}},
      {"a last line without its end", {"one\r\ntwo"}, {"one", "two"}},
      {"empty lines stay", {"\r\n\r\none\n"}, {"", "", "one"}},
      {"a CR inside a line stays", {"a\rb\n"}, {"a\rb"}},
      {"an over-long line is cut", {longest, "yyyy\r\nnext\n"}, {longest, "next"}},
      {"nothing", {}, {}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.pieces), c.lines) << c.name;
}

// Text of many lines, cut into pieces at every kind of place: the lines are
// those of a plain split, whatever the pieces.
TEST(LineSplitter, ManyLinesInPiecesOfAnySize) {
  constexpr size_t kLongest = report::LineSplitter<void (*)(std::string_view)>::kLongestLine;
  std::mt19937 random(82);
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    const size_t length = i % 500 == 0 ? kLongest + 1 + random() % 200 : random() % 200;
    std::string line(length, 'x');
    for (char& c : line) c = static_cast<char>('a' + random() % 26);
    const bool crlf = random() % 2 == 0;
    text += line + (crlf ? "\r\n" : "\n");
    // A cut line keeps what its first kLongest bytes hold, its CR too.
    expected.push_back(line.size() + (crlf ? 1 : 0) > kLongest ? (line + "\r").substr(0, kLongest) : line);
  }
  for (const size_t pieceSize : {size_t{1}, size_t{7}, size_t{63}, size_t{64}, size_t{65}, size_t{4096}, text.size()}) {
    std::vector<std::string> pieces;
    for (size_t at = 0; at < text.size(); at += pieceSize) pieces.push_back(text.substr(at, pieceSize));
    EXPECT_EQ(Split(pieces), expected) << "pieces of " << pieceSize;
  }
}

// A log read in pieces sums up as its lines do one at a time: every kind of
// line among them, more than the ring of last scores holds, and pieces that
// cut lines anywhere.
TEST(HistorySummary, PiecesOfAnySizeSumUpAsLinesOneAtATime) {
  std::mt19937 random(80);
  const char* const stamps[] = {"06/17/1991 14:05", "06/18/1991 09:00", "06/25/1991 10:00", "06/18/1991 11:00"};
  const char* const piles[] = {"New Word", "Recognized 1x", "Under Control", "Drop Back"};
  std::string log;
  size_t day = 0;
  for (int i = 0; i < 3000; ++i) {
    if (random() % 300 == 0) day = (day + 1) % std::size(stamps);  // the last goes back a week
    const int words = 1 + static_cast<int>(random() % 40);
    std::string line = ScoreLine(stamps[day], i, piles[random() % 4], static_cast<int>(random() % (words + 1)), words,
                                 static_cast<int>(random() % 101), random() % 2 ? "Recognition" : "Recall");
    switch (random() % 40) {
      case 0: line = ScoreLine(stamps[day], i, "New Word", 0, -1, 0, "Error Practice done"); break;
      case 1: line[53] = '1', line[54] = '0', line[56] = '1'; break;  // a percent over 100
      case 2: line[25] = 'x'; break;                                   // no pile name
      case 3: line.pop_back(); break;                                  // 79 columns
      case 4: line += ' '; break;                                      // 81 columns
      case 5: line[12] = '\r'; break;                                  // a CR inside stays in the line
      case 6: line[30] = '\n'; break;                                  // a line end inside: two lines
      case 7: line = "Date       Time  Session Pile"; break;
      case 8: line.clear(); break;
      default: break;
    }
    log += line + (random() % 20 == 0 ? "\n" : "\r\n");
  }

  report::HistorySummary oneAtATime;
  report::LineSplitter lines([&oneAtATime](std::string_view line) { oneAtATime.AddLine(line); });
  lines.Add(std::span(reinterpret_cast<const uint8_t*>(log.data()), log.size()));
  lines.Finish();
  const auto scoreFields = [](const std::vector<report::LessonScore>& scores) {
    std::vector<std::tuple<report::LogDate, int, int, report::DrillKind, int, int, int>> fields;
    for (const report::LessonScore& s : scores)
      fields.emplace_back(s.date, s.session, s.pile, s.kind, s.correct, s.words, s.percent);
    return fields;
  };
  const auto weekFields = [](const std::vector<report::WeekLine>& weeks) {
    std::vector<std::tuple<report::LogDate, int, int, int, int, int, int>> fields;
    for (const report::WeekLine& w : weeks)
      fields.emplace_back(w.weekStart, w.recognition.lessons, w.recognition.correct, w.recognition.words,
                          w.recall.lessons, w.recall.correct, w.recall.words);
    return fields;
  };
  const auto dayFields = [](const std::vector<report::StudyDay>& days) {
    std::vector<std::pair<report::LogDate, int>> fields;
    for (const report::StudyDay& d : days) fields.emplace_back(d.date, d.lessons);
    return fields;
  };
  ASSERT_EQ(oneAtATime.LastScores().size(), report::kRecentLessons);

  for (const size_t pieceSize : {size_t{1}, size_t{7}, size_t{81}, size_t{82}, size_t{83}, size_t{4096}, log.size()}) {
    SCOPED_TRACE(pieceSize);
    report::HistorySummary inPieces;
    for (size_t at = 0; at < log.size(); at += pieceSize)
      inPieces.AddPiece(std::span(reinterpret_cast<const uint8_t*>(log.data()) + at, std::min(pieceSize, log.size() - at)));
    inPieces.EndOfLog();
    EXPECT_EQ(scoreFields(inPieces.LastScores()), scoreFields(oneAtATime.LastScores()));
    EXPECT_EQ(weekFields(inPieces.Weeks()), weekFields(oneAtATime.Weeks()));
    EXPECT_EQ(dayFields(inPieces.Days()), dayFields(oneAtATime.Days()));
    EXPECT_EQ(inPieces.FirstLesson(), oneAtATime.FirstLesson());
    EXPECT_EQ(inPieces.LastLesson(), oneAtATime.LastLesson());
  }
}

// A log longer than the scores kept: the weeks and study days count every
// lesson, the last scores are the log's last.
TEST(HistorySummary, CountsEveryLessonAndKeepsTheLast) {
  report::HistorySummary history;
  constexpr int kLessons = 1000;
  for (int i = 1; i <= kLessons; ++i)
    history.AddLine(ScoreLine(i <= 500 ? "06/17/1991 14:05" : "06/24/1991 09:00", i, "New Word", 3, 4, 75, "Recognition"));
  ASSERT_EQ(history.LastScores().size(), report::kRecentLessons);
  EXPECT_EQ(history.LastScores().back().session, kLessons);
  const std::vector<report::WeekLine> weeks = history.Weeks();
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks[0].recognition.lessons, 500);
  EXPECT_EQ(weeks[1].recognition.correct, 1500);
  ASSERT_EQ(history.Days().size(), 2u);
  EXPECT_EQ(history.Days()[1].lessons, 500);
  EXPECT_EQ(history.FirstLesson(), (report::LogDate{1991, 6, 17}));
  EXPECT_EQ(history.LastLesson(), (report::LogDate{1991, 6, 24}));
}

}  // namespace
}  // namespace report_test
