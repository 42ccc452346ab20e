// Number fields of the option screens.
#include "options/entry_values.h"

#include <string>

#include "screen/text.h"

namespace options {

// Turns the text of a number field into an int, adding digits from the left and applying the sign
// last; an empty field, a lone sign or a stray character gives nothing.
std::optional<int> DecimalField(std::string_view text, size_t width) {
  const std::string trimmed = screen::TrimLeading(screen::TrimTrailing(text.substr(0, width)));
  size_t i = 0;
  bool negative = false;
  if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) negative = trimmed[i++] == '-';
  if (i == trimmed.size()) return std::nullopt;
  int value = 0;
  for (; i < trimmed.size(); ++i) {
    if (trimmed[i] < '0' || trimmed[i] > '9') return std::nullopt;
    value = value * 10 + (trimmed[i] - '0');
    // Tested after each digit, so value stays below 1000000 and cannot overflow.
    if (value > 99999) return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace options
