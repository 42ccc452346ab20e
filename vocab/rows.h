// A word list split into rows of cells, each cell with the place where it starts.
#pragma once

#include <string>
#include <vector>

#include "vocab/fault.h"

namespace vocab {

struct Cell {
  std::string text;  // UTF-8, as the list holds it
  Position at;
};

struct Row {
  std::vector<Cell> cells;
  Position end;  // just past the row's last character, where a missing cell would start
};

// Blank lines give no row; rows whose cells are all blank are left out too.
bool IsBlankRow(const Row& row);

}  // namespace vocab
