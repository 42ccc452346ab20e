// A cell's text made ready for a word field: composed Unicode, code page 437, blanks, capacity.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vocab {

// Unicode composed form (NFC), so that "e" and a combining acute become "é". Valid UTF-8 in and out.
std::string ComposeText(std::string_view utf8);

// The text without the blanks at either end.
std::string_view TrimBlanks(std::string_view text);

// Converts UTF-8 to cp437. On a fault returns nullopt and says why in `what`
// ("character 2 "€" (U+20AC) is not in code page 437").
std::optional<std::string> ToCp437(std::string_view utf8, std::string& what);

// As ToCp437, and refuses more than capacity characters ("23 characters, at most 20 fit").
std::optional<std::string> TextToCp437(std::string_view utf8, size_t capacity, std::string& what);

// A cp437 text cut to capacity characters: at the last blank that leaves a word
// whole where there is one, without the blanks and commas left at its end.
std::string CutToFit(std::string_view cp437, size_t capacity);

}  // namespace vocab
