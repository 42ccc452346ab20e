// Reading the values typed into the option screens' number fields.
#pragma once

#include <optional>
#include <string_view>

namespace options {

// A number field as the option screens read it: its first `width` characters,
// blanks removed at both ends, then an optional sign and decimal digits and
// nothing else; nothing when the text is no number.
std::optional<int> DecimalField(std::string_view text, size_t width);

}  // namespace options
