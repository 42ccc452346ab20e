// SPDX-License-Identifier: GPL-3.0-or-later
// A spreadsheet's first row of column names ("French", "English"): told apart from a word, and what it maps.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vocab/list/columns.h"
#include "vocab/list/rows.h"

namespace vocab {

struct HeaderRow {
  // The columns its names give, when they name the foreign word and the English once each.
  std::optional<ColumnMap> columns;
  std::optional<std::string> language;  // the foreign column's name when it is a language's
};

struct ColumnName {
  storage::WordField field;
  bool language = false;  // the name of a language, "French" or "English"
};

// The field a column name stands for: the field names of --columns, the usual
// headings ("Front", "Meaning"), the word for "word" or "translation" in the
// common languages, and language names (English for the English, any other for
// the foreign word).
std::optional<ColumnName> NameOfColumn(std::string_view name);

// The row read as column names, or nullopt when one of its cells names no column.
// A row of locales ("en", "fr") is one too, when one of them is English's.
std::optional<HeaderRow> ReadHeaderRow(const Row& row);

// The row's cells joined for a message: "French, English".
std::string RowText(const Row& row);

}  // namespace vocab
