// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian integers and length-prefixed strings at explicit offsets of a block.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace storage {

inline constexpr size_t kBlockSize = 512;

inline int16_t GetInt16(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline void PutInt16(std::span<uint8_t> bytes, size_t offset, int16_t value) {
  const auto u = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(u & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(u >> 8);
}

// A length byte above the field's capacity is read as the capacity.
inline std::string GetString(std::span<const uint8_t> bytes, size_t offset, size_t capacity) {
  size_t length = bytes[offset];
  if (length > capacity) length = capacity;
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset + 1), length);
}

// Writes the length byte and the text, cut to the capacity; the rest of the
// field is filled with zeros.
inline void PutString(std::span<uint8_t> bytes, size_t offset, size_t capacity, std::string_view text) {
  const size_t length = text.size() < capacity ? text.size() : capacity;
  bytes[offset] = static_cast<uint8_t>(length);
  for (size_t i = 0; i < capacity; ++i)
    bytes[offset + 1 + i] = i < length ? static_cast<uint8_t>(text[i]) : 0;
}

}  // namespace storage
