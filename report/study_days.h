// SPDX-License-Identifier: GPL-3.0-or-later
// The days a learner studied, and the calendar of the last 53 weeks that the
// text and HTML reports draw from them.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "report/calendar.h"
#include "report/history_scores.h"

namespace report {

struct StudyDay {
  LogDate date;
  int lessons = 0;  // recognition and recall lessons of that day
  int words = 0;    // the words those lessons drilled
  friend bool operator==(const StudyDay&, const StudyDay&) = default;
};

// The next score of the log counted into `days`.
void AddStudyDay(std::vector<StudyDay>& days, const LessonScore& score);

inline constexpr int kCalendarWeeks = 53;  // a full year, whatever weekday it starts on

// Week columns Monday to Sunday, the last one holding `today`; days after today
// hold no lessons.
struct StudyCalendar {
  LogDate firstMonday;
  LogDate today;
  std::array<int, kCalendarWeeks * 7> lessons{};  // [week * 7 + weekday], Monday 0
  std::array<int, kCalendarWeeks * 7> words{};    // the words drilled, in the same places
  int most = 0;                                  // the most lessons of one day
  int mostWords = 0;                             // the most words of one day
  int studyDays = 0;                             // days with lessons in the calendar
};

StudyCalendar LastWeeksCalendar(std::span<const StudyDay> days, const LogDate& today);

// 0 for a day without lessons, else 1 to `levels` as the day's share of the most.
int CalendarLevel(int lessons, int most, int levels);

// Study days in a row, and how many of the last days had lessons.
struct Streaks {
  int current = 0;  // ending today or yesterday; 0 when the last study day is older
  int longest = 0;
  int daysOfLast30 = 0, daysOfLast365 = 0;
};

// From the day numbers (DayNumber) of every study day, in order and each once;
// days after `today` do not count.
Streaks StudyStreaks(std::span<const int> studyDays, const LogDate& today);

}  // namespace report
