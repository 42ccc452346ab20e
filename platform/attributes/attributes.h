// SPDX-License-Identifier: GPL-3.0-or-later
// The colours a learner starts with, as PC attribute bytes (background in the
// high four bits, foreground in the low four): the screens before sign-in show
// them, and a new lesson file stores them.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint8_t kDefaultNormalAttr = 0x02;      // green on black
inline constexpr uint8_t kDefaultEmphasizedAttr = 0x0A;  // bright green on black
inline constexpr uint8_t kDefaultEntryAttr = 0x20;       // black on green

}  // namespace platform
