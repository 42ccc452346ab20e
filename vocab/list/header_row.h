// SPDX-License-Identifier: GPL-3.0-or-later
// A spreadsheet's first row of column names ("French", "English"): told apart from a word, and what it maps.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/list/columns.h"
#include "vocab/list/rows.h"

namespace vocab {

struct HeaderRow {
  // The columns its names give, when they name the foreign word and the English once each.
  std::optional<ColumnMap> columns;
  std::optional<std::string> language;  // the foreign column's name when it is a language's
  std::vector<std::string> leftOut;      // its names of columns no field takes ("Example")
};

// What a first row is: a word, a row of column names, or a row of which only
// some cells are known names, which the user must tell (--header, --no-header).
enum class FirstRowKind { Word, Names, Unsure };

struct FirstRow {
  FirstRowKind kind = FirstRowKind::Word;
  HeaderRow header;    // for Names
  std::string known;   // for Unsure: the cells that are known names, "French, English"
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

// The first row told by its content against the rows below it (a row of locales,
// "en_GB" and "fr", is one of names when one of them is English's): names when each
// of its cells (two at least) is a known name (a field's, a heading's, a
// language's) or shaped unlike its column below (a single capitalised word over
// small letters, words over numbers);
// unsure when two of its cells or more are known names but not all are name-like.
FirstRow JudgeFirstRow(const Row& first, std::span<const Row> below);

// The row's cells joined for a message: "French, English".
std::string RowText(const Row& row);

}  // namespace vocab
