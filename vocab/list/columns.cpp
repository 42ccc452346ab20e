// SPDX-License-Identifier: GPL-3.0-or-later
// Column maps: parsed from field names, checked for the two required fields.
#include "vocab/list/columns.h"

#include <algorithm>
#include <array>

#include "vocab/list/fields.h"
#include "vocab/list/header_row.h"
#include "vocab/list/rows.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

// Turns the names of columns into a ColumnMap, one entry per column in the order of the list.
// ParseColumnsOption takes each name as a skip mark, a field key or a language name, in that
// order, then has CheckColumnMap judge the finished map. FieldForHeading shares the key lookup but
// also accepts the looser headings tabled here. Both tables hold lower case, so text is trimmed
// and lowered before it is compared.
struct Heading {
  std::string_view heading;  // in lower case
  storage::WordField field;
};

constexpr std::array<Heading, 12> kHeadings{{
    {"front", storage::WordField::Foreign},
    {"word", storage::WordField::Foreign},
    {"foreign word", storage::WordField::Foreign},
    {"back", storage::WordField::English},
    {"meaning", storage::WordField::English},
    {"translation", storage::WordField::English},
    {"word class", storage::WordField::WordClass},
    {"part of speech", storage::WordField::WordClass},
    {"hint", storage::WordField::Clue},
    {"definition", storage::WordField::Definition1},
    {"definition 1", storage::WordField::Definition1},
    {"definition 2", storage::WordField::Definition2},
}};

// In lower case; "reason" is the last column of a build's rejects.
constexpr std::array<std::string_view, 11> kLeftOutHeadings{"notes",   "note",   "extra", "tags",  "audio", "sound",
                                                           "example", "examples", "image", "picture", "reason"};

// An exact comparison: the keys in kFields are lower case, so a caller must pass the name already
// trimmed and lowered.
std::optional<storage::WordField> FieldForKey(std::string_view key) {
  for (const FieldInfo& info : kFields)
    if (info.key == key) return info.field;
  return std::nullopt;
}

std::string FieldKeys() {
  std::string keys;
  for (const FieldInfo& info : kFields) keys += std::string(info.key) + ", ";
  return keys + "a language's name for the foreign word or the English, or - to skip a column";
}

}  // namespace

// The order of kFields is the layout of the list, so moving a row of that table changes which
// column fills which field.
ColumnMap SevenColumns() {
  ColumnMap map;
  for (const FieldInfo& info : kFields) map.push_back(info.field);
  return map;
}

ColumnMap TwoColumns() { return {storage::WordField::Foreign, storage::WordField::English}; }

std::optional<ColumnMap> ParseColumnsOption(std::string_view columnList, std::string& error) {
  ColumnMap map;
  // The end is tested only after a name is handled, so the name behind the last comma is read too.
  // A trailing comma, as in "foreign,english,", leaves an empty name, which is refused as no
  // field.
  for (size_t start = 0;;) {
    const size_t comma = columnList.find(',', start);
    const std::string_view name =
        TrimBlanks(columnList.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (name == "-") {
      map.push_back(std::nullopt);
    } else if (const std::optional<storage::WordField> field = FieldForKey(LowerCase(name))) {
      map.push_back(field);
    } else if (const std::optional<ColumnName> language = NameOfColumn(name); language && language->language) {
      // NameOfColumn also knows headings such as "front" or "mot"; the language flag keeps those
      // out, so only names of languages pass here.
      map.push_back(language->field);  // "German,English": the foreign word and the English
    } else {
      error = "--columns: \"" + std::string(name) + "\" is no field; the fields are " + FieldKeys();
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
    // Tested only when another name follows, so exactly kMostKeptCells columns are accepted and
    // one more is refused.
    if (map.size() == kMostKeptCells) {
      error = "--columns: more than " + std::to_string(kMostKeptCells) + " columns";
      return std::nullopt;
    }
  }
  // Assigning the result also clears any text the caller left in error, so it is empty on success.
  error = CheckColumnMap(map);
  if (!error.empty()) {
    error = "--columns: " + error;
    return std::nullopt;
  }
  return map;
}

std::optional<storage::WordField> FieldForHeading(std::string_view heading) {
  // " Part of Speech " becomes "part of speech" and so finds WordClass.
  const std::string lower = LowerCase(TrimBlanks(heading));
  if (const std::optional<storage::WordField> field = FieldForKey(lower)) return field;
  for (const Heading& known : kHeadings)
    if (known.heading == lower) return known.field;
  return std::nullopt;
}

bool IsLeftOutHeading(std::string_view heading) {
  const std::string lower = LowerCase(TrimBlanks(heading));
  return std::find(kLeftOutHeadings.begin(), kLeftOutHeadings.end(), lower) != kLeftOutHeadings.end();
}

std::string CheckColumnMap(const ColumnMap& map) {
  for (const FieldInfo& info : kFields) {
    // A skipped column is nullopt and equals no field, so any number of them may stand in the map.
    const auto count = std::count(map.begin(), map.end(), std::optional(info.field));
    // Fields are checked in the order of kFields and the first fault ends the check:
    // "foreign,foreign" is reported as foreign given 2 times, not as a missing English.
    if (count > 1) return std::string(info.key) + " is given " + std::to_string(count) + " times";
    if (count == 0 && info.required) return "no column for the " + std::string(info.name);
  }
  return {};
}

}  // namespace vocab
