// SPDX-License-Identifier: GPL-3.0-or-later
// A word list split into rows of cells, each cell with the place where it starts.
#pragma once

#include <cstddef>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "vocab/list/fault.h"

namespace vocab {

struct Cell {
  std::string text;  // UTF-8, as the list holds it
  Position at;
};

// No list has more columns than this; a row's cells past it are counted, not
// kept, so that a line of millions of tabs costs no more memory than this.
inline constexpr size_t kMostKeptCells = 1000;

struct Row {
  std::vector<Cell> cells;  // the first kMostKeptCells
  Position end;  // just past the row's last character, where a missing cell would start
  // The cells past the kept ones: how many, how many of them up to the last
  // that is not blank, and where the first starts.
  size_t cellsPastKept = 0, usedPastKept = 0;
  Position firstPastKept;
  bool pastKeptBlank = true;  // of blanks and tabs alone, as IsBlankRow counts
  // Set when the source itself tells that the row is no word (a cloze note), and why.
  std::optional<RejectReason> refusedAs;
  std::string refusal;

  // The row's next cell, kept while there is room, else counted.
  void AddCell(std::string_view text, Position at);
};

// All the cells of a row, kept or not.
size_t CellCount(const Row& row);
// The number of cells of a row without its trailing ones of blanks alone.
size_t UsedCells(const Row& row);
// Where the row's cell number `index` (from 0) starts: for a kept cell its
// own place, for one past them the place of the first cell not kept, and
// past the last cell the row's end.
Position CellStart(const Row& row, size_t index);

// Blank lines give no row; rows whose cells are all blank are left out too.
bool IsBlankRow(const Row& row);

}  // namespace vocab
