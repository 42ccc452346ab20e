// Reading a word list of any kind the build takes into word records, with every fault found on the way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/word_record.h"
#include "vocab/columns.h"
#include "vocab/encoding.h"
#include "vocab/fault.h"
#include "vocab/list_format.h"

namespace vocab {

struct ListSettings {
  std::optional<ListFormat> format;  // told from the list and its name when not given
  std::optional<ColumnMap> columns;  // --columns; without it, the list's own header or the default
  TextEncoding encoding = TextEncoding::Utf8;
  bool html = false;  // --html; a flashcard export may also say so itself
  bool fit = false;   // cut over-long fields instead of refusing them
  std::string fileName;
};

struct WordList {
  std::vector<storage::WordRecord> words;
  FaultList faults;
};

// The words are meant to be written only when faults.Errors() is 0.
WordList ReadWordList(std::string_view bytes, const ListSettings& settings);

}  // namespace vocab
