// SPDX-License-Identifier: GPL-3.0-or-later
// The colour scheme: normal, emphasized and entry attributes.
#pragma once

#include <cstdint>

#include "platform/attributes/attributes.h"

namespace screen {

struct ColorScheme {
  int16_t normal = platform::kDefaultNormalAttr;
  int16_t emphasized = platform::kDefaultEmphasizedAttr;
  int16_t entry = platform::kDefaultEntryAttr;
  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

inline constexpr ColorScheme defaultColors{};

}  // namespace screen
