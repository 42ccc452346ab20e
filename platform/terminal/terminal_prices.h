// SPDX-License-Identifier: GPL-3.0-or-later
// The least prices of a way of drawing, counted from the screen before the way
// is built: the painter builds a fresh drawing, or a row cleared to its end,
// only where these floors do not already settle it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/console/console.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/terminal_moves.h"
#include "platform/terminal/terminal_pens.h"

namespace platform {

// What each cell looks like on the terminal (paint::Look), by paint::Index.
using ShownLooks = std::array<uint32_t, kScreenRows * kScreenCols>;

// One terminal's strings, pens, moves and glyphs, that the prices are counted in.
struct PaintTools {
  const TerminalCaps& caps;
  const PenTable& pens;
  const CursorMoves& moves;
  const Utf8GlyphTable& glyphs;
};

// A floor under FreshDrawingBound, cheap to count: the clear and a byte for
// each cell of text (no clear leaves one right).
size_t TextBound(const TerminalCaps& caps, const VideoMemory& screen);

// The background a fresh drawing clears in: the most used one a clear can
// give; -1 for none, on a terminal that clears to its default colours where
// the screen has none of them.
int ClearBackground(const PenTable& pens, const VideoMemory& screen);

// No fresh drawing, cleared in `background` (ClearBackground), costs fewer
// bytes: the clear, a byte per cell it leaves wrong (a run of blanks no more
// than erasing it), the moves between them and the colour changes. Counting
// stops once the bound reaches `enough`.
size_t FreshDrawingBound(const PaintTools& tools, const VideoMemory& screen, int background, size_t enough);

// No printing of the row's cells from `from` on costs fewer bytes: a byte a
// cell that needs drawing (its look not `shown`), a run no more than erasing it.
size_t PrintedBound(const CursorMoves& moves, const ShownLooks& shown, int row, int from, const VideoMemory& screen);

// Right after the row is cleared from `from` in background `bg`, with the
// terminal in `pen`: no drawing of the cells the clear leaves wrong costs
// fewer bytes. Counting stops once the floor reaches `enough`.
size_t ClearedRowFloor(const PaintTools& tools, std::optional<Pen> pen, int row, int from, int bg,
                       const VideoMemory& screen, size_t enough);

}  // namespace platform
