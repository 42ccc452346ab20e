// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of the HTML progress page, each one inline SVG element that
// scales to its column (a viewBox and no fixed size) and names itself with a
// <title> and a one-sentence <desc>; the page gives each one's figures as a
// table too. Every chart can be read without colour: hatched patterns or
// marker shapes tell its series apart, and labels give the numbers. Each
// drawn mark carries its figure in data- attributes and a <title>.
#pragma once

#include <string>
#include <span>
#include <string_view>

#include "report/progress_model.h"

namespace report {

// The weeks the charts by date show: the 53 up to the calendar's today, or
// up to the last week of the log when there is no calendar.
struct ChartWeeks {
  int firstMonday = 0;  // its day number
  int count = 0;        // 0 when there is nothing to chart
};
ChartWeeks WeeksToChart(const ProgressReport& report);

// The patterns the charts fill with; once per page, before the charts.
std::string SvgPatternDefinitions();
// A small square of a chart's fill, for the legends the page writes in HTML.
std::string Swatch(std::string_view fill);

// The fills of the piles' parts, climbing from New Word to Under Control;
// the last part is every error sub-pile.
struct PilePart {
  int pile;  // 0 for the error sub-piles together
  std::string_view label;
  std::string_view fill;  // a pattern's id
};
std::span<const PilePart> PileParts();
int PartWords(const ProgressReport& report, const PilePart& part);

// Words per pile as one stacked bar.
std::string PileBarChart(const ProgressReport& report);
// Percent correct by week, recognition and recall apart.
std::string WeeklyScoreChart(const ProgressReport& report);
// Words per pile at the end of each week, as stacked columns.
std::string PileWeeksChart(const ProgressReport& report);
// Minutes of lessons per week.
std::string MinutesChart(const ProgressReport& report);
// One cell per day of the last 53 weeks, shaded by the words drilled.
std::string StudyCalendarChart(const StudyCalendar& calendar);
// The words that fail most: their failures, and beside them their error releases.
// `lang` marks the foreign words' language (empty for none).
std::string HardestWordsChart(const ProgressReport& report, std::string_view lang);

}  // namespace report
