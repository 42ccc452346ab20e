// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons per day, the calendar of the last 53 weeks and the runs of study days.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "report/study_days.h"

namespace report {
namespace {

TEST(StudyDays, LessonsOfADayAddUp) {
  const std::vector<LessonScore> scores{{{2026, 12, 1}}, {{2026, 12, 1}}, {{2026, 12, 3}}};
  std::vector<StudyDay> days;
  for (const LessonScore& s : scores) AddStudyDay(days, s);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].lessons, 2);
  EXPECT_EQ(days[1].date, (LogDate{2026, 12, 3}));
}

TEST(StudyDays, TheCalendarEndsInTheWeekOfToday) {
  // 2026-12-25 is a Friday: its week starts on Monday the 21st, 52 weeks after 2025-12-22.
  const std::vector<StudyDay> days{{{2025, 12, 21}, 4, 40}, {{2025, 12, 22}, 1, 7}, {{2026, 12, 25}, 3, 30},
                                   {{2026, 12, 26}, 9, 90}};
  const StudyCalendar c = LastWeeksCalendar(days, {2026, 12, 25});
  EXPECT_EQ(c.firstMonday, (LogDate{2025, 12, 22}));
  EXPECT_EQ(c.lessons[0], 1);                    // the first day; the Sunday before is left out
  EXPECT_EQ(c.words[0], 7);
  EXPECT_EQ(c.lessons[52 * 7 + 4], 3);           // today
  EXPECT_EQ(c.lessons[52 * 7 + 5], 0);           // a day after today is not counted
  EXPECT_EQ(c.most, 3);
  EXPECT_EQ(c.mostWords, 30);
  EXPECT_EQ(c.studyDays, 2);
}

// Runs of study days: one that ends yesterday still counts, one that ended
// before does not; days after today are not counted.
TEST(StudyDays, StreaksAndTheDaysOfTheLastMonthAndYear) {
  const int today = DayNumber({2026, 12, 25});
  struct Case {
    const char* what;
    std::vector<int> days;  // before today
    Streaks streaks;
  };
  const Case cases[] = {
      {"no days", {}, {0, 0, 0, 0}},
      {"today and the two days before", {2, 1, 0}, {3, 3, 3, 3}},
      {"up to yesterday", {2, 1}, {2, 2, 2, 2}},
      {"ended two days ago, a longer run before", {2, 10, 11, 12, 13}, {0, 4, 5, 5}},
      {"a day a year ago is out of the last 365", {365, 0}, {1, 1, 1, 1}},
      {"a day after today", {-1, 0}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int> days;
    for (int before : c.days) days.push_back(today - before);
    std::sort(days.begin(), days.end());
    const Streaks s = StudyStreaks(days, DateOfDay(today));
    EXPECT_EQ(std::tie(s.current, s.longest, s.daysOfLast30, s.daysOfLast365),
              std::tie(c.streaks.current, c.streaks.longest, c.streaks.daysOfLast30, c.streaks.daysOfLast365))
        << c.what;
  }
}

TEST(StudyDays, LevelsRiseWithTheLessonsOfADay) {
  struct Case {
    int lessons, most, level;
  };
  for (const Case& k : {Case{0, 5, 0}, Case{1, 1, 5}, Case{1, 10, 1}, Case{2, 10, 1}, Case{3, 10, 2}, Case{5, 10, 3},
                        Case{9, 10, 5}, Case{10, 10, 5}, Case{12, 10, 5}, Case{1, 0, 0}})
    EXPECT_EQ(CalendarLevel(k.lessons, k.most, 5), k.level) << k.lessons << " of at most " << k.most;
}

}  // namespace
}  // namespace report
