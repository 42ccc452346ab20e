// SPDX-License-Identifier: GPL-3.0-or-later
// Word lists with quoted fields (CSV and the flashcard text export): cells between a delimiter.
#pragma once

#include <string_view>
#include <vector>

#include "vocab/list/rows.h"

namespace vocab {

// Reads RFC 4180 quoting ("a, b" and "say ""hi"""), a quoted cell may hold line ends.
// Lines starting with # outside a quoted cell give no row. A quoting fault is an
// error at its place; the rest of that line is left out and reading goes on.
std::vector<Row> ReadDelimitedRows(std::string_view text, char delimiter, FaultList& faults);

}  // namespace vocab
