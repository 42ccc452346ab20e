// SPDX-License-Identifier: GPL-3.0-or-later
// Line-drawing letters and plain stand-ins for every code page 437 glyph.
#include "platform/terminal/terminal_glyphs.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/cp437.h"

namespace platform {
namespace {

// Codes 0x00-0x1F: the graphic glyphs PC video shows for the control codes.
constexpr std::string_view kControlPlain = " oo****.#o#*****><|!PS_|^v><L-^v";
// Codes 0x80-0xFF: accented letters lose their accent, box lines become + - | =.
constexpr std::string_view kHighPlain =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kControlPlain.size() == 32 && kHighPlain.size() == 128);

// Glyphs the VT100 line-drawing set holds; double lines fall back to single ones.
constexpr std::array<std::pair<uint8_t, char>, 63> kLineDrawing{{
    {0x04, '`'}, {0x07, '~'}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},
    {0x9C, '}'}, {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xB3, 'x'}, {0xB4, 'u'},
    {0xB5, 'u'}, {0xB6, 'u'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'}, {0xBA, 'x'},
    {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'},
    {0xC1, 'v'}, {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'}, {0xC5, 'n'}, {0xC6, 't'},
    {0xC7, 't'}, {0xC8, 'm'}, {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCC, 't'},
    {0xCD, 'q'}, {0xCE, 'n'}, {0xCF, 'v'}, {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'},
    {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'}, {0xD6, 'l'}, {0xD7, 'n'}, {0xD8, 'n'},
    {0xD9, 'j'}, {0xDA, 'l'}, {0xDB, '0'}, {0xE3, '{'}, {0xF1, 'g'}, {0xF2, 'z'},
    {0xF3, 'y'}, {0xF8, 'f'}, {0xF9, '~'}, {0xFA, '~'}, {0xFE, '0'}, {0x10, '+'},
    {0x11, ','}, {0x1E, '-'}, {0x1F, '.'},
}};

}  // namespace

FallbackGlyph FallbackFor(uint8_t code) {
  FallbackGlyph glyph;
  if (code < 0x20) glyph.plain = kControlPlain[code];
  else if (code < 0x7F) glyph.plain = static_cast<char>(code);
  else if (code == 0x7F) glyph.plain = '^';
  else glyph.plain = kHighPlain[code - 0x80];
  for (const auto& [c, letter] : kLineDrawing)
    if (c == code) glyph.lineDrawing = letter;
  return glyph;
}

Utf8GlyphTable MakeUtf8Glyphs() {
  Utf8GlyphTable table;
  for (size_t code = 0; code < table.size(); ++code) {
    std::string bytes;
    AppendUtf8(bytes, code == 0 ? U' ' : Cp437ToUnicode(static_cast<uint8_t>(code)));
    Utf8Glyph& glyph = table[code];
    glyph.length = static_cast<uint8_t>(std::min(bytes.size(), glyph.bytes.size()));
    std::copy_n(bytes.begin(), glyph.length, glyph.bytes.begin());
  }
  return table;
}

}  // namespace platform
