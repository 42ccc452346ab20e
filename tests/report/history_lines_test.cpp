// The history log read a piece at a time: lines split across pieces, and the
// summary that keeps what the report shows of a log of any length.
#include <gtest/gtest.h>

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
