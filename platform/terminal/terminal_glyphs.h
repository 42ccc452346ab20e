// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for the code page 437 glyphs on terminals whose locale is not UTF-8.
#pragma once

#include <cstdint>

namespace platform {

struct FallbackGlyph {
  char lineDrawing = 0;  // the VT100 line-drawing letter for this glyph, 0 for none
  char plain = ' ';      // the nearest plain character, never a blank for a visible glyph
};

FallbackGlyph FallbackFor(uint8_t code);

}  // namespace platform
