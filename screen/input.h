// SPDX-License-Identifier: GPL-3.0-or-later
// The input call every screen takes input through: the field editor plus key
// help (F1, ALT-H) and quick quit (ALT-Q).
#pragma once

#include <cstdint>

#include "screen/colors.h"
#include "screen/form.h"

namespace screen {

// What the screens of a signed-in run share: the colours in force, the accent
// key switch and the console attribute the program started in.
struct ScreenSettings {
  ColorScheme colors = defaultColors;
  bool accentKeysOn = false;  // off at program start
  uint8_t startAttr = 0x07;
};

// EditForm plus key help and quick quit, unless the key set holds their
// directives; returns the key set word that ended the input.
KeyWord GetInput(ScreenForm& form, const ScreenSettings& settings);

}  // namespace screen
