// SPDX-License-Identifier: GPL-3.0-or-later
// Counting lessons per day, laying the last weeks out as a calendar, and the
// runs of study days.
#include "report/study_days.h"

#include <algorithm>

namespace report {

void AddStudyDay(std::vector<StudyDay>& days, const LessonScore& s) {
  // The log is in time order, but a clock set back makes a day appear twice:
  // those days stay separate lines, as they stand in the log.
  if (days.empty() || days.back().date != s.date) days.push_back({s.date, 0, 0});
  ++days.back().lessons;
  days.back().words += s.words;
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
    calendar.words[static_cast<size_t>(day - firstDay)] += d.words;
  }
  for (size_t i = 0; i < calendar.lessons.size(); ++i) {
    calendar.most = std::max(calendar.most, calendar.lessons[i]);
    calendar.mostWords = std::max(calendar.mostWords, calendar.words[i]);
    if (calendar.lessons[i] > 0) ++calendar.studyDays;
  }
  return calendar;
}

int CalendarLevel(int lessons, int most, int levels) {
  if (lessons <= 0 || most <= 0) return 0;
  const int level = (lessons * levels + most - 1) / most;  // rounded up: one lesson is never blank
  return level > levels ? levels : level;
}

Streaks StudyStreaks(std::span<const int> studied, const LogDate& today) {
  Streaks streaks;
  const int last = DayNumber(today);
  int run = 0, previous = 0;
  for (const int day : studied) {
    if (day > last) break;
    run = run > 0 && day == previous + 1 ? run + 1 : 1;
    streaks.longest = std::max(streaks.longest, run);
    previous = day;
    if (day > last - 30) ++streaks.daysOfLast30;
    if (day > last - 365) ++streaks.daysOfLast365;
  }
  if (run > 0 && previous >= last - 1) streaks.current = run;
  return streaks;
}

}  // namespace report
