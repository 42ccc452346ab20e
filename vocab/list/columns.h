// SPDX-License-Identifier: GPL-3.0-or-later
// Which field each column of a word list fills: from --columns, from a "#columns:" header, or by default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/word_record.h"

namespace vocab {

// One entry per column of the list, from the first; nullopt skips the column.
using ColumnMap = std::vector<std::optional<storage::WordField>>;

// foreign, class, English, clue, definition 1, definition 2, tag.
ColumnMap SevenColumns();
// foreign, English: a plain two-column list.
ColumnMap TwoColumns();

// "foreign,english,-,class": the field names of --columns, "-" for a column to skip.
// On a fault returns nullopt and says why.
std::optional<ColumnMap> ParseColumnsOption(std::string_view columnList, std::string& error);

// A column heading in "#columns:": a field name of --columns, or a usual heading
// of the flashcard programs ("Front", "Back"); nullopt for any other heading.
std::optional<storage::WordField> FieldForHeading(std::string_view heading);

// A heading of a column that holds no word field but is known to be a heading
// ("Notes", "Extra", "Tags", "Audio", "Example"), so that it is left out, not taken for a word.
bool IsLeftOutHeading(std::string_view heading);

// Empty when every field is given at most once and the foreign word and English are given.
std::string CheckColumnMap(const ColumnMap& map);

}  // namespace vocab
