// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a word as a word list names them, in the order of a seven-column list.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "storage/word_record.h"

namespace vocab {

struct FieldInfo {
  storage::WordField field;
  std::string_view key;   // its name in --columns
  std::string_view name;  // its name in messages
  std::string storage::WordRecord::*member;
  bool required;
  bool answer;  // typed in a drill, so the accent keys cannot stand in it
};

inline constexpr std::array<FieldInfo, 7> kFields{{
    {storage::WordField::Foreign, "foreign", "foreign word", &storage::WordRecord::Foreign, true, true},
    {storage::WordField::WordClass, "class", "class", &storage::WordRecord::WordClass, false, false},
    {storage::WordField::English, "english", "English", &storage::WordRecord::English, true, true},
    {storage::WordField::Clue, "clue", "clue", &storage::WordRecord::Clue, false, false},
    {storage::WordField::Definition1, "def1", "definition 1", &storage::WordRecord::Definition1, false, false},
    {storage::WordField::Definition2, "def2", "definition 2", &storage::WordRecord::Definition2, false, false},
    {storage::WordField::Tag, "tag", "tag", &storage::WordRecord::Tag, false, false},
}};

inline constexpr const FieldInfo& Field(storage::WordField field) {
  for (const FieldInfo& info : kFields)
    if (info.field == field) return info;
  return kFields[0];
}

inline size_t Capacity(storage::WordField field) { return static_cast<size_t>(storage::FieldWidth(field)); }

}  // namespace vocab
