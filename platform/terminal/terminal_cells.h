// SPDX-License-Identifier: GPL-3.0-or-later
// How the painter sees a cell: blank or not, its background, and what it looks
// like on the terminal as one number. Asked for every cell of every pass over
// a row, so all of it is inline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/console/console.h"

namespace platform::paint {

// The price of a way the terminal cannot take.
inline constexpr size_t kImpossible = std::numeric_limits<size_t>::max();

inline bool IsBlank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0; }
inline int Background(uint8_t attr) { return (attr >> 4) & 7; }
inline uint8_t BlankAttr(int bg) { return static_cast<uint8_t>(bg << 4 | 0x07); }

// Blanks differ only in their background; everything else must match exactly.
inline bool LooksSame(const Cell& a, const Cell& b) {
  if (IsBlank(a) && IsBlank(b)) return Background(a.attr) == Background(b.attr);
  return a == b;
}

// What a cell looks like as one number: two cells look the same exactly when
// their looks are equal. No cell looks like kUnknownLook.
inline constexpr uint32_t kUnknownLook = 0xFFFFFFFF;
inline uint32_t Look(const Cell& cell) {
  return IsBlank(cell) ? 0x10000u | static_cast<uint32_t>(Background(cell.attr)) : static_cast<uint32_t>(cell.ch) | static_cast<uint32_t>(cell.attr) << 8;
}

inline size_t Index(int row, int col) { return static_cast<size_t>((row - 1) * kScreenCols + (col - 1)); }

}  // namespace platform::paint
