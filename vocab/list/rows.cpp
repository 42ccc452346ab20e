// SPDX-License-Identifier: GPL-3.0-or-later
// What counts as an empty row.
#include "vocab/list/rows.h"

#include <algorithm>

#include "vocab/list/text.h"

namespace vocab {

// Fills a row cell by cell and measures it, with AddCell keeping the counters for cells past the
// limit that the other functions read in place of the lost texts.
void Row::AddCell(std::string_view text, Position at) {
  if (cells.size() < kMostKeptCells) {
    cells.push_back({std::string(text), at});
    return;
  }
  if (cellsPastKept == 0) firstPastKept = at;
  ++cellsPastKept;
  // Holds the running count at the last cell in use: "x", "", "y", "" past the kept ones leave 3.
  if (!TrimBlanks(text).empty()) usedPastKept = cellsPastKept;
  // A cell of tabs alone counts as used above, yet still as blank here.
  if (text.find_first_not_of(" \t") != std::string_view::npos) pastKeptBlank = false;
}

size_t CellCount(const Row& row) { return row.cells.size() + row.cellsPastKept; }

size_t UsedCells(const Row& row) {
  if (row.usedPastKept > 0) return row.cells.size() + row.usedPastKept;
  size_t used = row.cells.size();
  while (used > 0 && TrimBlanks(row.cells[used - 1].text).empty()) --used;
  return used;
}

Position CellStart(const Row& row, size_t index) {
  if (index < row.cells.size()) return row.cells[index].at;
  return index < CellCount(row) ? row.firstPastKept : row.end;
}

bool IsBlankRow(const Row& row) {
  return row.pastKeptBlank && std::all_of(row.cells.begin(), row.cells.end(), [](const Cell& cell) {
    return cell.text.find_first_not_of(" \t") == std::string::npos;
  });
}

}  // namespace vocab
