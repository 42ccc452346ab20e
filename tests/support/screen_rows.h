// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the text of a screen snapshot back, and the rows a test expects to see.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console/console.h"

namespace screen_test {

// The characters of `width` cells of a row from column `col` (rows and columns
// from 1), cut at the screen's right edge.
inline std::string RowText(const platform::VideoMemory& video, int row, int col = 1,
                           int width = platform::kScreenCols) {
  std::string text;
  for (int c = col; c < col + width && c <= platform::kScreenCols; ++c)
    text.push_back(static_cast<char>(video.at(row, c).ch));
  return text;
}

// The whole row.
inline std::string RowOf(const platform::VideoMemory& video, int row) { return RowText(video, row); }

// The whole row without its blanks at the end.
inline std::string TrimmedRow(const platform::VideoMemory& video, int row) {
  std::string text = RowOf(video, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The attribute of one cell.
inline uint8_t Attr(const platform::VideoMemory& video, int row, int col) { return video.at(row, col).attr; }

// An 80-column row of blanks with the given texts put at their columns.
inline std::string RowWith(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string row(platform::kScreenCols, ' ');
  for (const auto& [col, text] : texts) row.replace(static_cast<size_t>(col - 1), text.size(), text);
  return row;
}

}  // namespace screen_test
