// SPDX-License-Identifier: GPL-3.0-or-later
// The header lines of the flashcard text export ("#separator:tab", "#html:true", "#columns:...") and of our own export.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/list/fault.h"

namespace vocab {

struct FlashcardHeader {
  bool found = false;  // at least one known header line opens the list
  std::optional<char> separator;
  std::optional<bool> html;
  std::vector<std::string> columnNames;  // from "#columns:", split at the separator
  Position columnsAt;
  std::map<size_t, Position> skippedColumns;  // from 0: the tags, note type, deck and guid columns, and where each is named
  std::optional<size_t> deckColumn;           // from 0: the column of each note's deck
  // "#language:" and "#description:", as the export writes them; not flashcard
  // lines, so they alone do not make a list a flashcard export.
  std::optional<std::string> language;
  std::optional<std::string> description;
};

// Reads the lines starting with # at the top of the list. A value that cannot be
// understood is an error at its line.
FlashcardHeader ReadFlashcardHeader(std::string_view text, FaultList& faults);

}  // namespace vocab
