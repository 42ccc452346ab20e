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
  // True when the line is a sound drill line: its score is then in `score`.
  bool Read(std::string_view line, LessonScore& score);
  // The same by the column rules alone, without the quick reading of the
  // log's own lines (which must come to the same).
  bool ReadByColumns(std::string_view line, LessonScore& score);
  // The log's own drill lines read in a run, straight from its bytes: from
  // `from`, lines of 80 columns each ended by CR LF, up to the first that is
  // not one or is not sound, or does not end before `end`; at most
  // `scores.size()` of them. Each gives the score Read gives for it, in order
  // into `scores`. Gives how many were read; `from` is then past them.
  size_t ReadWrittenLines(const char*& from, const char* end, std::span<LessonScore> scores);
  std::optional<LogDate> firstLesson, lastLesson;  // drills and error practice

 private:
  bool ReadWrittenDrillLine(std::string_view line, LessonScore& score);
  const std::optional<LogDate>& DateOf(std::string_view dateText);
  void ReadNewDate(std::string_view dateText);
  void CountLessonOn(const LogDate& date);
  void CountNewLessonDay(const LogDate& date);

  std::array<char, 10> lastDateText_{};  // the date columns of the last lesson line, and what they read as
  size_t lastDateLength_ = 0;
  std::optional<LogDate> lastDate_;
  bool lastDateCounted_ = false;  // in firstLesson and lastLesson
};

// All the scores of a log's lines.
HistoryLessons ReadHistoryLessons(std::span<const std::string> lines);

}  // namespace report
