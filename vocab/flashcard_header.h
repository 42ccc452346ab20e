// The header lines of the flashcard text export: "#separator:tab", "#html:true", "#columns:...", ...
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/fault.h"

namespace vocab {

struct FlashcardHeader {
  bool found = false;  // at least one known header line opens the list
  std::optional<char> separator;
  std::optional<bool> html;
  std::vector<std::string> columnNames;  // from "#columns:", split at the separator
  Position columnsAt;
  std::set<size_t> skippedColumns;  // from 0: the tags, note type, deck and guid columns
};

// Reads the lines starting with # at the top of the list. A value that cannot be
// understood is an error at its line.
FlashcardHeader ReadFlashcardHeader(std::string_view text, FaultList& faults);

}  // namespace vocab
