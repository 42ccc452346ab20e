// SPDX-License-Identifier: GPL-3.0-or-later
// Byte layout of word records and of the word file header.
#include "storage/word_record.h"

#include <algorithm>

#include "storage/bytes.h"

namespace storage {
namespace {

// Each text of a record at its byte offset, with the capacity the screens also use.
struct TextField {
  // Where the length byte stands; the characters start one byte later.
  size_t offset;
  WordField capacity;
  std::string WordRecord::*member;
};
// In byte order, which differs from the order of WordField. Each field takes its capacity plus the
// length byte: English at 19 with 20 characters ends where Clue starts, at 40, and Tag at 165 ends
// the record at 168.
constexpr std::array<TextField, 7> kRecordFields{{
    {0, WordField::Foreign, &WordRecord::Foreign},
    {10, WordField::WordClass, &WordRecord::WordClass},
    {19, WordField::English, &WordRecord::English},
    {40, WordField::Clue, &WordRecord::Clue},
    {61, WordField::Definition1, &WordRecord::Definition1},
    {112, WordField::Definition2, &WordRecord::Definition2},
    {165, WordField::Tag, &WordRecord::Tag},
}};

size_t Capacity(WordField field) { return static_cast<size_t>(FieldWidth(field)); }

}  // namespace

WordRecord DecodeWordRecord(std::span<const uint8_t> b) {
  WordRecord w;
  for (const auto& [offset, capacity, member] : kRecordFields) w.*member = GetString(b, offset, Capacity(capacity));
  return w;
}

std::string DecodeWordEnglish(std::span<const uint8_t> b) {
  // Picked by position, so the static_assert stops the build if the table is reordered.
  constexpr TextField english = kRecordFields[2];
  static_assert(english.capacity == WordField::English);
  return GetString(b, english.offset, Capacity(english.capacity));
}

void EncodeWordRecord(const WordRecord& w, std::span<uint8_t> b) {
  for (const auto& [offset, capacity, member] : kRecordFields) PutString(b, offset, Capacity(capacity), w.*member);
}

void ReplaceChangedTexts(const WordRecord& w, std::span<uint8_t> b) {
  for (const auto& [offset, capacity, member] : kRecordFields) {
    const std::string& text = w.*member;
    // A text longer than its capacity never equals the stored one, so it is written, cut to the
    // capacity below.
    if (text == GetString(b, offset, Capacity(capacity))) continue;
    const size_t length = std::min(text.size(), Capacity(capacity));
    b[offset] = static_cast<uint8_t>(length);
    // Nothing is padded: "cat" put over "house" sets the length to 3 and leaves the old "se"
    // behind it.
    std::copy_n(text.begin(), length, b.begin() + static_cast<std::ptrdiff_t>(offset + 1));
  }
}

// The name takes bytes 0 to 15, its length byte included, so the count follows at 16. Bytes 18 and
// 19 belong to no field.
WordFileHeader DecodeWordFileHeader(std::span<const uint8_t> block) {
  return WordFileHeader{GetString(block, 0, 15), GetInt16(block, 16), GetString(block, 20, 59)};
}

void EncodeWordFileHeader(const WordFileHeader& h, std::span<uint8_t> block) {
  PutString(block, 0, 15, h.LanguageName);
  PutInt16(block, 16, h.WordCount);
  PutString(block, 20, 59, h.Description);
}

}  // namespace storage
