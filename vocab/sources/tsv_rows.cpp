// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a tab-separated list into rows and cells.
#include "vocab/sources/tsv_rows.h"

namespace vocab {
namespace {

int CharacterCount(std::string_view text) {
  int count = 0;
  for (char c : text)
    if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::vector<Row> ReadTsvRows(std::string_view text) {
  std::vector<Row> rows;
  int lineNumber = 0;
  for (size_t lineStart = 0; lineStart < text.size();) {
    ++lineNumber;
    const size_t newline = text.find('\n', lineStart);
    const size_t lineEnd = newline == std::string_view::npos ? text.size() : newline;
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('#')) continue;

    Row row;
    // The column is counted on from cell to cell, so that a line of many tabs costs its length.
    int column = 1;
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      const std::string_view cell = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
      row.AddCell(cell, {lineNumber, column});
      column += CharacterCount(cell) + 1;
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    row.end = {lineNumber, column - 1};
    if (!IsBlankRow(row)) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vocab
