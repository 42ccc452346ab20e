// SPDX-License-Identifier: GPL-3.0-or-later
// The code page 437 glyphs as a terminal draws them: their UTF-8 bytes, and
// stand-ins on terminals whose locale is not UTF-8.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The UTF-8 bytes of a code's glyph on a UTF-8 terminal (code 0 is a blank).
struct Utf8Glyph {
  std::array<char, 4> bytes{};
  uint8_t length = 0;
};
using Utf8GlyphTable = std::array<Utf8Glyph, 256>;
Utf8GlyphTable MakeUtf8Glyphs();

struct FallbackGlyph {
  char lineDrawing = 0;  // the VT100 line-drawing letter for this glyph, 0 for none
  char plain = ' ';      // the nearest plain character, never a blank for a visible glyph
};

FallbackGlyph FallbackFor(uint8_t code);

}  // namespace platform
