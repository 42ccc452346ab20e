// SPDX-License-Identifier: GPL-3.0-or-later
// The index file format, ENGNDX.KV3 and OSNDX.KV3: 22 entries of 23 bytes per
// 512-byte block (a 20-character key and a word number), no header.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace storage {

inline constexpr const char* kEnglishIndexName = "ENGNDX.KV3";
inline constexpr const char* kForeignIndexName = "OSNDX.KV3";
inline constexpr size_t kIndexEntrySize = 23;
inline constexpr int kIndexEntriesPerBlock = 22;
inline constexpr size_t kIndexKeyCapacity = 20;

struct IndexEntry {
  std::string Key;
  int16_t WordNumber = 0;
  friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

IndexEntry DecodeIndexEntry(std::span<const uint8_t> bytes);  // 23 bytes
void EncodeIndexEntry(const IndexEntry& entry, std::span<uint8_t> bytes);

// The index order: byte by byte with a..z compared as capitals, a prefix first.
// Negative, zero or positive like strcmp.
int CompareCapitals(std::string_view a, std::string_view b);

}  // namespace storage
