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
#include <vector>

#include "platform/console/console.h"

namespace platform {

// The terminal's control strings (terminfo, padding removed) and what it can do.
struct TerminalCaps {
  bool utf8 = true;               // glyphs go out as UTF-8; otherwise line drawing and plain letters
  int colors = 0;                 // 0 (none), 8, or 16 and more
  bool backColorErase = false;    // clearing paints the current background
  bool lastCellScrolls = false;   // writing the bottom-right cell scrolls the screen
  std::string clear;              // clear and home
  std::string clearToLineEnd;     // el
  std::string eraseChars;         // ech, parameter count: blanks from the cursor, which stays
  std::string cursorTo;           // cup, parameters row and column from 0
  std::string cursorHome;         // home
  std::string carriageReturn;     // cr
  std::string cursorForward, cursorBack, cursorUp, cursorDown;      // cuf cub cuu cud, parameter count
  std::string cursorForward1, cursorBack1, cursorUp1, cursorDown1;  // cuf1 cub1 cuu1 cud1
  std::string columnAddress, rowAddress;                            // hpa vpa, parameter from 0
  std::string resetAttributes;    // sgr0
  std::string bold, blink, reverse;
  std::string foreground, background;  // setaf / setab, ANSI colour numbers
  std::string lineDrawingOn, lineDrawingOff;
  std::array<char, 128> lineDrawing{};  // VT100 letter -> this terminal's, 0 when missing
};

// Removes terminfo padding ("$<5>"), which no terminal of today needs.
std::string WithoutPadding(std::string_view s);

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
  struct Pen {
    int fg = -1;  // terminal colour numbers; -1 is the terminal's default
    int bg = -1;
    bool bold = false, blink = false, reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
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
  // The parameterized moves, formatted once each.
  enum class MoveCap : uint8_t { To, Forward, Back, Up, Down, Column, Row, Erase };

  Pen PenFor(uint8_t attr) const { return pens_[attr]; }
  Pen MakePen(uint8_t attr) const;
  bool PenFits(const Cell& cell) const;  // the cell looks right in the current pen
  void SetPen(const Pen& pen, std::string& out);
  // What SetPen sends: a reset first where one is needed, then the attributes
  // and colours `pen` adds to `current`; nothing is sent when `out` is null.
  static bool PenNeedsReset(const std::optional<Pen>& current, const Pen& pen);
  size_t PenAdditions(const Pen& current, const Pen& pen, std::string* out) const;
  size_t PenCost(const std::optional<Pen>& current, const Pen& pen) const;
  void PutGlyph(uint8_t code, std::string& out);
  size_t GlyphCost(uint8_t code) const;
  const std::string& Move(MoveCap cap, int a, int b = 0) const;
  // The length of a move along a row or a column; SIZE_MAX without it.
  size_t MoveCost(MoveCap cap, int n) const { return moveCosts_[static_cast<size_t>(cap)][static_cast<size_t>(n)]; }

  bool NeedsDrawing(int row, int col, const Cell& cell) const;
  // Erasing gives cells of background `bg` (PC colour) that look right.
  bool ErasedCellsFit(int bg) const;
  void SetErasePen(int bg, std::string& out);
  // The bytes that take the cursor from `from` (same row) to `to` on `row`;
  // nothing is sent when `out` is null. SIZE_MAX when impossible.
  size_t Horizontal(int row, int from, int to, const VideoMemory& screen, std::string* out);
  size_t Vertical(int from, int to, bool afterReturn, std::string* out) const;
  void MoveTo(int row, int col, const VideoMemory& screen, std::string& out);
  void DrawCell(int row, int col, const Cell& cell, std::string& out);
  // Cost of a forward move by address or count, not printing through.
  size_t ForwardCost(int from, int to) const;
  // The last cell of the blank run at `from` where erasing it is shorter than
  // printing it; 0 where printing wins.
  int ErasableRunEnd(int row, int from, int to, const VideoMemory& screen) const;
  void EraseCells(int row, int from, int to, const Cell& blank, std::string& out);
  void DrawCells(int row, int from, int to, const VideoMemory& screen, std::string& out);
  void ClearToLineEnd(int row, int from, int bg, std::string& out);
  // No printing of the row's cells from `from` on costs fewer bytes: a byte a
  // cell that needs drawing, a run no more than erasing it.
  size_t PrintedBound(int row, int from, const VideoMemory& screen) const;
  // No move along `row` to `to` from `from`, or from a cell before it, costs fewer bytes.
  size_t MoveFloor(int row, int from, int to) const;
  // Right after the row is cleared from `from` in background `bg`: no drawing
  // of the cells the clear leaves wrong costs fewer bytes. Counting stops
  // once the floor reaches `enough`.
  size_t ClearedRowFloor(int row, int from, int bg, const VideoMemory& screen, size_t enough) const;
  void DrawRow(int row, const VideoMemory& screen, std::string& out);
  int ClearBackground(const VideoMemory& screen) const;
  // No fresh drawing costs fewer bytes: the clear, a byte per cell it leaves
  // wrong (a run of blanks no more than erasing it), the moves between them
  // and the colour changes.
  // Both take the background of the clear (ClearBackground).
  // Counting stops once the bound reaches `enough`.
  size_t FreshDrawingBound(const VideoMemory& screen, int background, size_t enough) const;
  // A floor under FreshDrawingBound, cheap to count: the clear and a byte for
  // each cell of text (no clear leaves one right).
  size_t TextBound(const VideoMemory& screen) const;
  void ClearAndDrawAll(const VideoMemory& screen, int background, std::string& out);
  void PlaceCursor(const VideoMemory& screen, std::string& out);
  // Paint, but for keeping the cells painted.
  void Update(const VideoMemory& screen, std::string& out);
  // The row holds what the last update painted there, which the terminal
  // shows: nothing of it needs drawing.
  bool RowAsPainted(int row, const VideoMemory& screen) const;
  RowState SaveRow(int row) const;
  void RestoreRow(int row, const RowState& state);

  TerminalCaps caps_;
  std::array<Pen, 256> pens_{};  // by PC attribute
  // What each cell looks like on the terminal (see Look); unknown: it must be drawn.
  std::array<uint32_t, kScreenRows * kScreenCols> shown_{};
  // The cells of the screen the last update painted.
  std::array<Cell, kScreenRows * kScreenCols> painted_{};
  // The UTF-8 bytes of each code's glyph.
  struct Utf8Bytes {
    std::array<char, 4> bytes{};
    uint8_t length = 0;
  };
  std::array<Utf8Bytes, 256> utf8Glyphs_{};
  bool valid_ = false;
  Terminal terminal_;
  // The cell the screen's cursor is on, and whether this paint drew it: only
  // then is its colour chosen ahead of the next echo.
  size_t cursorCell_ = 0;
  bool cursorCellDrawn_ = false;
  mutable std::array<std::vector<std::optional<std::string>>, 8> moves_;
  // The colour strings by terminal colour number, formatted once.
  std::array<std::string, 16> foregrounds_, backgrounds_;
  size_t penStep_ = 0;  // the shortest string that changes the pen
  std::array<std::array<size_t, kScreenCols + 1>, 8> moveCosts_{};  // by MoveCap, then count or place
  // The shortest forward move by a count of at least n, and the shortest erase.
  std::array<size_t, kScreenCols + 1> forwardFloors_{};
  size_t eraseFloor_ = 0;
  // The room an update's changes and a row's ways are built in, kept from
  // update to update.
  std::string changes_, rowBest_, rowTrial_;
};

}  // namespace platform
