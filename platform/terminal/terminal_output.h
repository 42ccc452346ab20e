// SPDX-License-Identifier: GPL-3.0-or-later
// Brings the terminal from what it shows to the video memory by the fewest
// bytes it can find: the changed cells or a clear and a fresh drawing, the
// shortest cursor moves, erasing runs of blanks and clearing to the end of a line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/terminal_moves.h"
#include "platform/terminal/terminal_pens.h"
#include "platform/terminal/terminal_prices.h"

namespace platform {

class ScreenPainter {
 public:
  explicit ScreenPainter(TerminalCaps caps);

  // The terminal's content, colours and cursor are unknown (start, resize, a
  // notice): the next Paint clears and draws everything.
  void Invalidate();
  // Appends to `out` what makes the terminal show `screen`: the rows the
  // screen marks as changed, or a clear and every row where that is shorter.
  void Paint(const VideoMemory& screen, std::string& out);
  // A message on a cleared terminal, broken at blanks to fit `width`.
  void PaintNotice(std::string_view text, int width, std::string& out);
  // Leaves plain attributes and the normal character set.
  void ResetAttributes(std::string& out);
  // What stays on the cleared normal screen after the program has ended: each
  // row from its first to its last visible cell in its colours, then the
  // cursor on the line below all of it.
  void PaintKeptScreen(const VideoMemory& screen, std::string& out);

  const TerminalCaps& Caps() const { return caps_; }

 private:
  // What the painter knows of the terminal.
  struct Terminal {
    std::optional<Pen> pen;
    bool lineDrawingOn = false;
    int row = 0, col = 0;  // the cursor, 1-based; 0 when unknown
  };
  // One row's cells as the terminal shows them, with the terminal's state.
  struct RowState {
    Terminal terminal;
    bool cursorCellDrawn = false;
    std::array<uint32_t, kScreenCols> shown{};
  };

  bool PenFits(const Cell& cell) const;  // the cell looks right in the current pen
  // A reset first where one is needed, then the attributes and colours `pen` adds.
  void SetPen(const Pen& pen, std::string& out);
  void PutGlyph(uint8_t code, std::string& out);
  size_t GlyphCost(uint8_t code) const;

  bool NeedsDrawing(int row, int col, const Cell& cell) const;
  void SetErasePen(int bg, std::string& out);
  // The bytes that take the cursor from `from` (same row) to `to` on `row`,
  // printing the cells between again where that is shortest; nothing is sent
  // when `out` is null. SIZE_MAX when impossible.
  size_t Horizontal(int row, int from, int to, const VideoMemory& screen, std::string* out);
  void MoveTo(int row, int col, const VideoMemory& screen, std::string& out);
  void DrawCell(int row, int col, const Cell& cell, std::string& out);
  // The last cell of the blank run at `from` where erasing it is shorter than
  // printing it; 0 where printing wins.
  int ErasableRunEnd(int row, int from, int to, const VideoMemory& screen) const;
  void EraseCells(int row, int from, int to, const Cell& blank, std::string& out);
  void DrawCells(int row, int from, int to, const VideoMemory& screen, std::string& out);
  void ClearToLineEnd(int row, int from, int bg, std::string& out);
  void DrawRow(int row, const VideoMemory& screen, std::string& out);
  void ClearAndDrawAll(const VideoMemory& screen, int background, std::string& out);
  void PlaceCursor(const VideoMemory& screen, std::string& out);
  // Paint, but for keeping the cells painted.
  void Update(const VideoMemory& screen, std::string& out);
  // The row holds what the last update painted there, which the terminal
  // shows: nothing of it needs drawing.
  bool RowAsPainted(int row, const VideoMemory& screen) const;
  RowState SaveRow(int row) const;
  void RestoreRow(int row, const RowState& state);

  PaintTools Tools() const { return {caps_, pens_, moves_, utf8Glyphs_}; }

  TerminalCaps caps_;
  PenTable pens_;
  CursorMoves moves_;
  // What each cell looks like on the terminal (see paint::Look); unknown: it must be drawn.
  ShownLooks shown_{};
  // The cells of the screen the last update painted.
  std::array<Cell, kScreenRows * kScreenCols> painted_{};
  Utf8GlyphTable utf8Glyphs_;
  bool valid_ = false;
  Terminal terminal_;
  // The cell the screen's cursor is on, and whether this paint drew it: only
  // then is its colour chosen ahead of the next echo.
  size_t cursorCell_ = 0;
  bool cursorCellDrawn_ = false;
  // The room an update's changes and a row's ways are built in, kept from
  // update to update.
  std::string changes_, rowBest_, rowTrial_;
};

}  // namespace platform
