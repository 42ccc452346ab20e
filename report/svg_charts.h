// SPDX-License-Identifier: GPL-3.0-or-later
// The four charts of the HTML progress page, each one inline SVG element.
// Every chart can be read without colour: hatched patterns or marker shapes tell
// its series apart, shades of one hue its levels, and labels give the numbers.
// Each drawn mark carries its figure in a data- attribute and a <title>.
#pragma once

#include <string>

#include "report/progress_model.h"

namespace report {

// The patterns the charts fill with; once per page, before the charts.
std::string SvgPatternDefinitions();

// Words per pile as one stacked bar, climbing from New Word to Under Control,
// the error sub-piles together as one part.
std::string PileBarChart(const ProgressReport& report);
// Percent correct of each charted lesson, recognition and recall apart.
std::string LessonScoreChart(const ProgressReport& report);
// One cell per day of the last 26 weeks, shaded by the lessons of the day.
std::string StudyCalendarChart(const StudyCalendar& calendar);
// The words that fail most, their failures stacked by kind.
std::string HardestWordsChart(const ProgressReport& report);

}  // namespace report
