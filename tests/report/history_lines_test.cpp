// The history log read a piece at a time: lines split across pieces, and the
// summary that keeps what the report shows of a log of any length.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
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

// The check that a line as long as the one before holds no line end, at each
// length and with a line end in each place: its looks at the bytes change
// with the length, and must leave none of them out.
TEST(LineSplitter, FindsALineEndAnywhereInTheLength) {
  for (size_t length = 1; length <= 200; ++length) {
    std::string text(length + 16, 'x');
    EXPECT_TRUE(report::NoLineEndIn(text.data(), length)) << length;
    text[length] = '\n';  // just past the length: not looked at
    EXPECT_TRUE(report::NoLineEndIn(text.data(), length)) << length;
    for (size_t at = 0; at < length; ++at) {
      text[at] = '\n';
      EXPECT_FALSE(report::NoLineEndIn(text.data(), length)) << "length " << length << ", line end at " << at;
      text[at] = 'x';
    }
  }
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

// A log longer than the scores kept: the weeks and study days count every
// lesson, the last scores are the log's last.
TEST(HistorySummary, CountsEveryLessonAndKeepsTheLast) {
  report::HistorySummary history;
  constexpr int kLessons = 1000;
  for (int i = 1; i <= kLessons; ++i)
    history.AddLine(ScoreLine(i <= 500 ? "06/17/1991 14:05" : "06/24/1991 09:00", i, "New Word", 3, 4, 75, "Recognition"));
  ASSERT_EQ(history.LastScores().size(), std::max(report::kRecentLessons, report::kChartedLessons));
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
