// SPDX-License-Identifier: GPL-3.0-or-later
// Small text routines shared by the screens, the file formats, the history log and printing.
// Texts are cp437 byte strings of up to 255 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string IntToText(int16_t n);
std::string BoolToText(bool b);
std::string TrimTrailing(std::string_view text);  // blanks are codes 0..32
std::string TrimLeading(std::string_view text);
// Capitals are a..z only: every other code, the accented letters among them, stays.
constexpr char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string UpperText(std::string_view text);     // at most 80 characters
std::string RightJustify6(int16_t n);
// An optional sign then decimal digits and nothing else, at most 99999; nothing
// for any other text.
std::optional<int> DecimalNumber(std::string_view text);
// A number field's first `width` characters with blanks removed at both ends,
// read as DecimalNumber.
std::optional<int> DecimalField(std::string_view text, size_t width);
std::string TwoDigits(uint16_t n);

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
};
std::string DateTimeStamp(const DateTime& when);  // MM/DD/YYYY HH:MM
std::string DateTimeStamp();                      // now, from the platform clock

// Cuts a text to a capacity, as storing a longer value into a field does.
std::string Cut(std::string_view text, size_t capacity);

}  // namespace platform
