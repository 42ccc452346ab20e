// SPDX-License-Identifier: GPL-3.0-or-later
// Dates as the history log writes them (MM/DD/YYYY), and the weeks they fall in.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace report {

struct LogDate {
  int year = 0, month = 0, day = 0;
  friend auto operator<=>(const LogDate&, const LogDate&) = default;
};

// "06/21/1991"; nullopt unless it is a date of the calendar.
std::optional<LogDate> ParseLogDate(std::string_view text);
std::string LogDateText(const LogDate& date);  // MM/DD/YYYY, as the log
std::string DateOrNone(const std::optional<LogDate>& date);  // IsoDateText, or "-" for no date
std::string IsoDateText(const LogDate& date);  // YYYY-MM-DD, for spreadsheets

// Days since 1970-01-01, and back.
int DayNumber(const LogDate& date);
LogDate DateOfDay(int dayNumber);
// The Monday that starts the week of the date, and its day number from a day's.
LogDate WeekStart(const LogDate& date);
int WeekStartDay(int dayNumber);

}  // namespace report
