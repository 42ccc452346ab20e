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
  size_t first = 0;      // --first: no more words than this
  std::string language;  // --language, else what the source names
};

// How many rejects of each reason are named one by one; the rest are only counted.
inline constexpr size_t kNamedRejects = 3;

// Appends the words of rows to list.words, at most the vocabulary's limit (or
// settings.first); the faults go to list.faults (their places named by
// list.place, when set), a row that cannot become a word to list.rejects, and
// list.overLimit is set when a row is past the limit.
void BuildWords(const std::vector<Row>& rows, const Columns& columns, BuildSettings settings, WordList& list);

}  // namespace vocab
