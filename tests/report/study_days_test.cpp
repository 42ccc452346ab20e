// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons per day and the calendar of the last 26 weeks.
#include <gtest/gtest.h>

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
  // 2026-12-25 is a Friday: its week starts on Monday the 21st, 25 weeks after 2026-06-29.
  const std::vector<StudyDay> days{{{2026, 6, 28}, 4}, {{2026, 6, 29}, 1}, {{2026, 12, 25}, 3}, {{2026, 12, 26}, 9}};
  const StudyCalendar c = LastWeeksCalendar(days, {2026, 12, 25});
  EXPECT_EQ(c.firstMonday, (LogDate{2026, 6, 29}));
  EXPECT_EQ(c.lessons[0], 1);                    // the first day; the Sunday before is left out
  EXPECT_EQ(c.lessons[25 * 7 + 4], 3);           // today
  EXPECT_EQ(c.lessons[25 * 7 + 5], 0);           // a day after today is not counted
  EXPECT_EQ(c.most, 3);
  EXPECT_EQ(c.studyDays, 2);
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
