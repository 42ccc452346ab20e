// SPDX-License-Identifier: GPL-3.0-or-later
// Number, truth-value, trimming, number-reading, upper-casing and date-stamp texts.
#include "platform/text/text.h"

#include "platform/clock/clock.h"

namespace platform {
namespace {

// Numbers, truth values and date stamps become text here, and decimal text becomes a number again.
// The functions share no state, and the larger ones chain the smaller: a number field is cut,
// trimmed at both ends and then parsed, while a date stamp joins two-digit parts around the year.
constexpr size_t kUpperTextCapacity = 80;

// In trimming, the space and every control character count as blanks.
bool IsBlank(char c) { return static_cast<uint8_t>(c) <= ' '; }

}  // namespace

std::string IntToText(int16_t n) { return std::to_string(n); }

std::string BoolToText(bool b) { return b ? "true" : "false"; }

std::string TrimTrailing(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string TrimLeading(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return std::string(text.substr(start));
}

std::optional<int> DecimalNumber(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text and a lone sign both stop here, so at least one digit is required.
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Testing after each digit keeps value at 999999 or less, so int cannot overflow however long
    // the text is; leading zeros still pass.
    if (value > 99999) return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<int> DecimalField(std::string_view text, size_t width) {
  // The cut comes before the trimming, so leading blanks use up width: "  123" with width 4 gives
  // 12. A blank field gives nullopt.
  return DecimalNumber(TrimLeading(TrimTrailing(text.substr(0, width))));
}

std::string UpperText(std::string_view text) {
  std::string upper(text.substr(0, kUpperTextCapacity));
  for (char& c : upper) c = UpperLetter(c);
  return upper;
}

std::string RightJustify6(int16_t n) {
  const std::string digits = IntToText(n);
  // The longest int16_t text, "-32768", has six characters, so the unsigned subtraction cannot
  // wrap.
  return std::string(6 - digits.size(), ' ') + digits;
}

std::string TwoDigits(uint16_t n) {
  std::string digits = std::to_string(n);
  if (n < 10) digits.insert(digits.begin(), '0');
  // From 100 up only the first two digits remain: 123 gives "12".
  digits.resize(2);
  return digits;
}

std::string DateTimeStamp(const DateTime& when) {
  auto two = [](int n) { return TwoDigits(static_cast<uint16_t>(n)); };
  return two(when.month) + "/" + two(when.day) + "/" + IntToText(static_cast<int16_t>(when.year)) +
         " " + two(when.hour) + ":" + two(when.minute);
}

std::string DateTimeStamp() {
  const platform::ClockReading now = platform::Now();
  return DateTimeStamp(DateTime{now.year, now.month, now.day, now.hour, now.minute, now.second,
                                now.hundredths});
}

std::string Cut(std::string_view text, size_t capacity) {
  return std::string(text.substr(0, capacity));  // substr stops at the end of a shorter text
}

}  // namespace platform
