// SPDX-License-Identifier: GPL-3.0-or-later
// Counting lessons per day and laying the last weeks out as a calendar.
#include "report/study_days.h"

namespace report {

void AddStudyDay(std::vector<StudyDay>& days, const LessonScore& s) {
  // The log is in time order, but a clock set back makes a day appear twice:
  // those days stay separate lines, as they stand in the log.
  if (days.empty() || days.back().date != s.date) days.push_back({s.date, 0});
  ++days.back().lessons;
}

StudyCalendar LastWeeksCalendar(std::span<const StudyDay> days, const LogDate& today) {
  StudyCalendar calendar;
  calendar.today = today;
  const int firstDay = DayNumber(WeekStart(today)) - 7 * (kCalendarWeeks - 1);
  const int lastDay = DayNumber(today);
  calendar.firstMonday = DateOfDay(firstDay);
  for (const StudyDay& d : days) {
    const int day = DayNumber(d.date);
    if (day < firstDay || day > lastDay) continue;
    calendar.lessons[static_cast<size_t>(day - firstDay)] += d.lessons;
  }
  for (int n : calendar.lessons) {
    if (n > calendar.most) calendar.most = n;
    if (n > 0) ++calendar.studyDays;
  }
  return calendar;
}

int CalendarLevel(int lessons, int most, int levels) {
  if (lessons <= 0 || most <= 0) return 0;
  const int level = (lessons * levels + most - 1) / most;  // rounded up: one lesson is never blank
  return level > levels ? levels : level;
}

}  // namespace report
