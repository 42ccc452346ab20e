// SPDX-License-Identifier: GPL-3.0-or-later
// The colour scheme: normal, emphasized and entry attributes.
#pragma once

#include <cstdint>

namespace screen {

struct ColorScheme {
  int16_t normal = 0x02;
  int16_t emphasized = 0x0A;
  int16_t entry = 0x20;
  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

inline constexpr ColorScheme defaultColors{0x02, 0x0A, 0x20};

}  // namespace screen
