// SPDX-License-Identifier: GPL-3.0-or-later
// Turning rows of cells into word records: each field converted, checked and fitted, every fault placed.
#pragma once

#include <vector>

#include "vocab/list/columns.h"
#include "vocab/list/rows.h"
#include "vocab/list/word_list.h"

namespace vocab {

// How a row's cells map to fields. A mapping the user gave (or the list's own
// header) takes what it names; a default refuses cells it has no field for.
struct Columns {
  ColumnMap map;
  bool chosen = false;
};

struct BuildSettings {
  bool html = false;
  bool fit = false;
  // The tool's own export holds code page 437 exactly, its no-break spaces included.
  bool keepNoBreakSpace = false;
};

// Appends the words of rows to list.words, at most the vocabulary's limit; the
// faults go to list.faults (their places named by list.place, when set), and
// list.overLimit is set when a row is past the limit.
void BuildWords(const std::vector<Row>& rows, const Columns& columns, BuildSettings settings, WordList& list);

}  // namespace vocab
