// What counts as an empty row.
#include "vocab/rows.h"

#include <algorithm>

namespace vocab {

bool IsBlankRow(const Row& row) {
  return std::all_of(row.cells.begin(), row.cells.end(), [](const Cell& cell) {
    return cell.text.find_first_not_of(" \t") == std::string::npos;
  });
}

}  // namespace vocab
