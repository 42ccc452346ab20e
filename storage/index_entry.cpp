// SPDX-License-Identifier: GPL-3.0-or-later
// Byte layout of index entries and the capital-letter comparison of the indexes.
#include "storage/index_entry.h"

#include "platform/text/text.h"
#include "storage/bytes.h"

namespace storage {

// Converts index entries to and from their 23 bytes, the key in bytes 0 to 20 and the word number
// in 21 and 22, and compares keys by their capitals.
IndexEntry DecodeIndexEntry(std::span<const uint8_t> b) {
  return IndexEntry{GetString(b, 0, kIndexKeyCapacity), GetInt16(b, 21)};
}

void EncodeIndexEntry(const IndexEntry& e, std::span<uint8_t> b) {
  PutString(b, 0, kIndexKeyCapacity, e.Key);
  PutInt16(b, 21, e.WordNumber);
}

int CompareCapitals(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return static_cast<int>(static_cast<uint8_t>(platform::UpperLetter(c))); };
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int d = upper(a[i]) - upper(b[i]);
    if (d != 0) return d;
  }
  // With the shared characters equal, the length decides: "AB" against "abc" gives 2 - 3 = -1.
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

}  // namespace storage
