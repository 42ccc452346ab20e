// SPDX-License-Identifier: GPL-3.0-or-later
// A word list read into word records, with every fault found on the way, and the settings it is read by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/word_record.h"
#include "vocab/list/columns.h"
#include "vocab/list/encoding.h"
#include "vocab/list/fault.h"
#include "vocab/list/list_format.h"

namespace vocab {

struct ListSettings {
  std::optional<ListFormat> format;  // told from the list and its name when not given
  std::optional<ColumnMap> columns;  // --columns; without it, the list's own header or the default
  TextEncoding encoding = TextEncoding::Utf8;
  bool html = false;  // --html; a flashcard export may also say so itself
  bool fit = false;   // cut over-long fields instead of refusing them
  std::optional<bool> headerRow;  // --header / --no-header; told from the first row when not given
  std::string deck;               // --deck: the one deck of a package to read
  std::string foreignId;          // --foreign-id / --english-id: a KVTML file's identifiers
  std::string englishId;
  std::string fileName;
  size_t first = 0;      // --first: take no more words than this; 0 for the vocabulary's limit
  std::string language;  // --language, when given: whose articles --fit may drop
};

// A row that cannot become a word, kept so that the build can list it to be fixed.
struct Reject {
  RejectReason reason = RejectReason::TooLong;
  Position at;                      // its first fault
  std::string message;              // its faults, "English: 25 characters, at most 20 fit"
  std::vector<std::string> fields;  // UTF-8 as the source gave them, in the order of a seven-column list
};

struct WordList {
  std::vector<storage::WordRecord> words;
  FaultList faults;
  PlaceNamer place;  // names the faults' places when they are not lines of text
  // What the source says of itself (UTF-8): the language taught and a description.
  std::optional<std::string> language;
  std::optional<std::string> description;
  std::vector<std::string> hints;  // one line each, said after the faults
  std::string usageError;          // an option given that cannot apply to this source
  bool overLimit = false;          // the source holds more words than a vocabulary can
  std::vector<Reject> rejects;
  bool html = false;         // the fields were read as HTML, as the rejects carry them
  size_t rowsRead = 0;       // rows looked at for words, the rejected among them
  size_t rowsLeft = 0;       // rows past --first, not looked at
  // What a row of the source is, for the summaries: "line", "note", "entry".
  std::string_view unit = "line", units = "lines";
};

}  // namespace vocab
