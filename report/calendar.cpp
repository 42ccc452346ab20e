// SPDX-License-Identifier: GPL-3.0-or-later
// Civil-calendar day numbers (the proleptic Gregorian calendar).
#include "report/calendar.h"

#include <cstdio>

namespace report {
namespace {

// Converts dates between log text, year-month-day values and day numbers counted from 1970-01-01.
// Parsing checks the shape, then the digits, then the calendar ranges. Week starts are found on
// day numbers, so a date is turned into its number, moved back to Monday and turned into a date
// again.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool Digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int Value(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::optional<LogDate> ParseLogDate(std::string_view t) {
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
  const std::string_view mm = t.substr(0, 2), dd = t.substr(3, 2), yyyy = t.substr(6, 4);
  if (!Digits(mm) || !Digits(dd) || !Digits(yyyy)) return std::nullopt;
  const LogDate date{Value(yyyy), Value(mm), Value(dd)};
  // The month is tested first because DaysInMonth uses it as a table index.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

std::string LogDateText(const LogDate& d) {
  // A long report writes a date for each of its weeks: a date that fits its
  // columns is written digit by digit.
  if (d.month >= 0 && d.month <= 99 && d.day >= 0 && d.day <= 99 && d.year >= 0 && d.year <= 9999) {
    std::string text = "00/00/0000";
    const auto put = [&text](size_t end, int n, int digits) {
      // Fills from the right, ending just before end: put(5, 7, 2) writes '7' at index 4 and '0'
      // at index 3.
      for (int i = 1; i <= digits; ++i, n /= 10) text[end - static_cast<size_t>(i)] = static_cast<char>('0' + n % 10);
    };
    put(2, d.month, 2);
    put(5, d.day, 2);
    put(10, d.year, 4);
    return text;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month, d.day, d.year);
  return text;
}

std::string DateOrNone(const std::optional<LogDate>& date) { return date ? IsoDateText(*date) : "-"; }

std::string IsoDateText(const LogDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// After Howard Hinnant's days_from_civil and civil_from_days.
int DayNumber(const LogDate& d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  const int y = d.year - (d.month <= 2 ? 1 : 0);
  // Subtracting 399 rounds negative years down: -1 gives era -1 and yearOfEra 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  // June 21 gives (153 * 3 + 2) / 5 + 20 = 112 days after March 1.
  const int dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

LogDate DateOfDay(int z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int dayOfEra = z - era * 146097;
  // The corrections remove leap days before dividing: day 1460 gives 1459 / 365 = 3, where 1460 /
  // 365 would already give year 4.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int mp = (5 * dayOfYear + 2) / 153;
  const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The second % 7 keeps days before 1970 in 0..6: day -4, a Sunday, is 6 days past Monday and gives
// -10.
int WeekStartDay(int day) {
  // 1970-01-01 was a Thursday: day 0 is three days after a Monday.
  const int sinceMonday = ((day + 3) % 7 + 7) % 7;
  return day - sinceMonday;
}

LogDate WeekStart(const LogDate& date) { return DateOfDay(WeekStartDay(DayNumber(date))); }

}  // namespace report
