// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson lines of the history log read back: when each lesson was taken and,
// for the recognition and recall drills, its score.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/calendar.h"

namespace report {

enum class DrillKind { Recognition, Recall };

struct LessonScore {
  LogDate date;
  int session = 0;
  int pile = 0;  // the lesson pile number of the drilled pile (odd)
  DrillKind kind = DrillKind::Recognition;
  int correct = 0;
  int words = 0;
  int percent = 0;  // as the drill logged it
  friend bool operator==(const LessonScore&, const LessonScore&) = default;
};

struct HistoryLessons {
  std::vector<LessonScore> scores;  // in the order of the log
  std::optional<LogDate> firstLesson, lastLesson;  // drills and error practice
};

// Reads the log a line at a time, in memory that does not grow with it: each
// sound drill line gives its score, and the dates of the first and last
// lessons are kept. Lines that are not lesson lines (the column titles,
// "Lessons started", option changes, damaged or cut lines) give nothing.
class HistoryLessonReader {
 public:
  static constexpr size_t kDateWidth = 10;  // MM/DD/YYYY, from the line's first column

  // True when the line is a sound drill line: its score is then in `score`,
  // which is left as it was otherwise.
  bool Read(std::string_view line, LessonScore& score);
  std::optional<LogDate> firstLesson, lastLesson;  // drills and error practice

 private:
  const std::optional<LogDate>& DateOf(std::span<const char, kDateWidth> dateText);
  std::array<char, kDateWidth> lastDateText_{};  // the date columns of the last lesson line, and what they read as
  std::optional<LogDate> lastDate_;
};

// All the scores of a log's lines.
HistoryLessons ReadHistoryLessons(std::span<const std::string> lines);

}  // namespace report
