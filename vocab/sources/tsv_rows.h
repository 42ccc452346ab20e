// SPDX-License-Identifier: GPL-3.0-or-later
// Tab-separated word lists: one row a line, cells between tabs, no quoting.
#pragma once

#include <string_view>
#include <vector>

#include "vocab/list/rows.h"

namespace vocab {

// Lines starting with # and blank lines give no row; a CR before the line end is dropped.
std::vector<Row> ReadTsvRows(std::string_view text);

}  // namespace vocab
