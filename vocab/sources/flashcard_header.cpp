// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the flashcard export's header lines; the keys not listed here are passed over.
#include "vocab/sources/flashcard_header.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "vocab/list/rows.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

// Walks the run of lines starting with '#' at the top of a list and turns the keys it knows into
// members of FlashcardHeader. Keys compare in lower case, and a value that cannot be read becomes
// a fault placed at that value while the walk goes on. Column names wait until the run has ended,
// because the separator that splits them may stand on a later line; without a usable one, tab
// splits them.
constexpr std::array<NamedValue<char>, 6> kSeparatorNames{{
    {"tab", '\t'}, {"comma", ','}, {"semicolon", ';'}, {"space", ' '}, {"pipe", '|'}, {"colon", ':'},
}};

// The header keys that name a column which holds no word field.
constexpr std::array<std::string_view, 4> kSkippedColumnKeys{"tags column", "notetype column", "deck column",
                                                             "guid column"};

// Keys the export may write that say nothing about the words' fields.
constexpr std::array<std::string_view, 4> kOtherKeys{"tags", "notetype", "deck", "if matches"};

// A listed name is tried first, then a single byte taken as it stands. The length is in bytes, so
// a character that UTF-8 writes in two or more is refused; a quote or line feed is refused because
// rows need them for quoting and row ends.
std::optional<char> SeparatorFor(std::string_view value) {
  if (const std::optional<char> named = ValueNamed(kSeparatorNames, value)) return named;
  if (value.size() == 1 && value[0] != '"' && value[0] != '\n') return value[0];
  return std::nullopt;
}

// Keeps empty parts, so "a,,b" gives "a", "" and "b" and the positions still match the columns.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

FlashcardHeader ReadFlashcardHeader(std::string_view text, FaultList& faults) {
  FlashcardHeader header;
  std::string_view columnsValue;
  int lineNumber = 0;
  for (size_t lineStart = 0; lineStart < text.size() && text[lineStart] == '#';) {
    ++lineNumber;
    const size_t newline = text.find('\n', lineStart);
    std::string_view line = text.substr(lineStart, newline == std::string_view::npos ? std::string_view::npos
                                                                                      : newline - lineStart);
    // Moved on before the checks below, so that every continue reaches the next line instead of
    // looping on this one.
    lineStart = newline == std::string_view::npos ? text.size() : newline + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string key = LowerCase(line.substr(1, colon - 1));
    const std::string_view value = line.substr(colon + 1);
    // Columns count from 1: in "#html:true" the colon has index 5 and the value starts at column
    // 7.
    const Position valueAt{lineNumber, static_cast<int>(colon) + 2};

    if (key == "language" || key == "description") {
      (key == "language" ? header.language : header.description) = std::string(value);
      continue;
    }
    if (key == "separator") {
      header.separator = SeparatorFor(value);
      if (!header.separator)
        faults.Error(valueAt, "#separator: \"" + std::string(value) +
                                  "\" is no separator; use Tab, Comma, Semicolon, Space, Pipe, Colon or one character");
    } else if (key == "html") {
      const std::string flag = LowerCase(value);
      if (flag == "true" || flag == "false")
        header.html = flag == "true";
      else
        faults.Error(valueAt, "#html: \"" + std::string(value) + "\" is neither true nor false");
    } else if (key == "columns") {
      columnsValue = value;
      header.columnsAt = valueAt;
    } else if (std::find(kSkippedColumnKeys.begin(), kSkippedColumnKeys.end(), key) != kSkippedColumnKeys.end()) {
      // The file counts columns from 1 and the header from 0, so "#tags column:3" is kept as 2.
      // When two keys name the same column, emplace keeps the place of the first.
      size_t column = 0;
      const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), column);
      if (status != std::errc() || end != value.data() + value.size() || column == 0)
        faults.Error(valueAt, "#" + key + ": \"" + std::string(value) + "\" is no column number");
      else
        header.skippedColumns.emplace(column - 1, valueAt);
      if (key == "deck column" && column > 0) header.deckColumn = column - 1;
    } else if (std::find(kOtherKeys.begin(), kOtherKeys.end(), key) == kOtherKeys.end()) {
      continue;
    }
    header.found = true;
  }
  // A list's rows keep no more cells than this, so neither do its column names.
  const char separator = header.separator.value_or('\t');
  // n separators make n + 1 names, so a count equal to the limit is already one column too many.
  if (static_cast<size_t>(std::count(columnsValue.begin(), columnsValue.end(), separator)) >= kMostKeptCells)
    faults.Error(header.columnsAt, "#columns: more than " + std::to_string(kMostKeptCells) + " columns");
  else if (!columnsValue.empty())
    header.columnNames = Split(columnsValue, separator);
  return header;
}

}  // namespace vocab
