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
  int minute = -1;  // of the day, when the lesson ended; -1 when the time columns say none
  friend bool operator==(const LessonScore&, const LessonScore&) = default;
};

// What a lesson line of the log tells.
enum class LogEvent { None, Drill, ErrorPractice, LessonsStarted, SessionTypeChanged, Restarted };

// The facts of a line other than a drill line: when it was written and, for a
// change of session type, from which type to which.
struct LogMark {
  LogDate date;
  int minute = -1;
  int fromType = 0, toType = 0;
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

  // What the line is: for a sound drill line its score is in `score`, which
  // is left as it was otherwise; for the other events their date and time
  // (and session types) are in `mark`.
  LogEvent Read(std::string_view line, LessonScore& score, LogMark& mark);
  std::optional<LogDate> firstLesson, lastLesson;  // drills and error practice

 private:
  static constexpr size_t kSessionWidth = 6;
  const std::optional<LogDate>& DateOf(std::span<const char, kDateWidth> dateText);
  int SessionOf(std::span<const char, kSessionWidth> sessionText);
  std::array<char, kDateWidth> lastDateText_{};  // the date columns of the last lesson line, and what they read as
  std::optional<LogDate> lastDate_;
  bool lastDateCounted_ = false;  // in firstLesson and lastLesson
  // The session columns of the last lesson line and their number (-1 for none),
  // which no columns of a line read as before any line is read.
  std::array<char, kSessionWidth> lastSessionText_{};
  int lastSession_ = -1;
};

// All the scores of a log's lines.
HistoryLessons ReadHistoryLessons(std::span<const std::string> lines);

}  // namespace report
