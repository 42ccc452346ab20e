// The lesson lines of the history log read back: when each lesson was taken and,
// for the recognition and recall drills, its score.
#pragma once

#include <optional>
#include <span>
#include <string>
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
};

struct HistoryLessons {
  std::vector<LessonScore> scores;  // in the order of the log
  std::optional<LogDate> firstLesson, lastLesson;  // drills and error practice
};

// Lines that are not lesson lines (the column titles, "Lessons started", option
// changes, damaged or cut lines) are passed over.
HistoryLessons ReadHistoryLessons(std::span<const std::string> lines);

}  // namespace report
