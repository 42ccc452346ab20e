// SPDX-License-Identifier: GPL-3.0-or-later
// What a fresh drawing of the screen costs at least.
#include "platform/terminal/terminal_prices.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/terminal/terminal_cells.h"

namespace platform {

using paint::Background;
using paint::BlankAttr;
using paint::Index;
using paint::IsBlank;
using paint::kImpossible;
using paint::Look;
using paint::LooksSame;

size_t TextBound(const TerminalCaps& caps, const VideoMemory& screen) {
  // Four cells a step, two bytes each: a character byte counts where it is
  // neither 0 nor a space. A byte's high bit says whether it is not 0; the
  // counts gather in four 16-bit lanes, one a cell of the step.
  static_assert(sizeof(Cell) == 2 && sizeof(screen.cells) % sizeof(uint64_t) == 0);
  static_assert(sizeof(screen.cells) / sizeof(uint64_t) < 0x10000);
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kSpaces = 0x2020202020202020ull;
  constexpr uint64_t kCharacterHighBits =
      std::endian::native == std::endian::little ? 0x0080008000800080ull : 0x8000800080008000ull;
  auto notZero = [](uint64_t bytes) { return ((bytes & kLow7) + kLow7) | bytes; };
  uint64_t lanes = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(screen.cells.data());
  for (size_t at = 0; at < sizeof(screen.cells); at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
    lanes += (notZero(word) & notZero(word ^ kSpaces) & kCharacterHighBits) >> 7;
  }
  size_t text = static_cast<size_t>((lanes * 0x0001000100010001ull) >> 48);
  // The bottom-right cell stays undrawn where writing it would scroll.
  if (caps.lastCellScrolls && !IsBlank(screen.cells.back())) --text;
  return caps.clear.size() + text;
}

int ClearBackground(const PenTable& pens, const VideoMemory& screen) {
  std::array<int, 8> uses{};
  for (const Cell& cell : screen.cells) ++uses[static_cast<size_t>(Background(cell.attr))];
  int background = -1;
  for (int b = 0; b < 8; ++b)
    if (pens.ErasedCellsFit(b) && (background < 0 || uses[static_cast<size_t>(b)] > uses[static_cast<size_t>(background)]))
      background = b;
  return background;
}

size_t FreshDrawingBound(const PaintTools& tools, const VideoMemory& screen, int background, size_t enough) {
  const TerminalCaps& caps = tools.caps;
  const PenTable& pens = tools.pens;
  if (background < 0) return caps.clear.size() + screen.cells.size();
  const Cell cleared{' ', BlankAttr(background)};
  // Each cell the clear leaves wrong costs a byte, a run of blanks no more
  // than erasing it; a cell not right after the one drawn before it needs a
  // move, and each change of colour at least the shortest colour string. A
  // row cleared to its end costs at least that and its text.
  const bool countPens = caps.colors >= 8 && pens.Step() > 0;
  std::optional<Pen> lastText;   // the colours of the last text drawn: unknown after the clear
  std::optional<Pen> lastBlank;  // the background of the last cell drawn
  lastBlank = pens.For(cleared.attr);
  auto sameBackground = [](const Pen& a, const Pen& b) { return a.bg == b.bg && a.reverse == b.reverse; };
  size_t bound = caps.clear.size();
  for (int row = 1; row <= kScreenRows; ++row) {
    size_t cells = 0, text = 0;
    bool cursorFollows = row == 1;  // the clear leaves it at home
    // The bottom-right cell stays undrawn where writing it would scroll.
    const int lastCol = caps.lastCellScrolls && row == kScreenRows ? kScreenCols - 1 : kScreenCols;
    for (int col = 1; col <= lastCol; ++col) {
      const Cell& cell = screen.at(row, col);
      if (LooksSame(cell, cleared)) {
        cursorFollows = false;
        continue;
      }
      if (!cursorFollows) ++cells;
      cursorFollows = true;
      const Pen pen = pens.For(cell.attr);
      if (countPens && lastBlank && !sameBackground(pen, *lastBlank)) cells += pens.Step();
      lastBlank = pen;
      if (!IsBlank(cell)) {
        if (countPens && lastText && (pen.fg != lastText->fg || pen.bold != lastText->bold || pen.blink != lastText->blink))
          cells += pens.Step();
        lastText = pen;
        ++cells;
        ++text;
        continue;
      }
      const int bg = Background(cell.attr);
      const int start = col;
      while (col < lastCol && IsBlank(screen.at(row, col + 1)) && Background(screen.at(row, col + 1).attr) == bg) ++col;
      const size_t run = static_cast<size_t>(col - start + 1);
      const std::string& erase = tools.moves.Move(MoveCap::Erase, col - start + 1);
      if (!erase.empty() && pens.ErasedCellsFit(bg) && erase.size() < run) {
        cells += erase.size();
        cursorFollows = false;  // an erase leaves the cursor at the run's start
      } else {
        cells += run;
      }
    }
    const size_t clearedRow = caps.clearToLineEnd.empty() ? kImpossible : caps.clearToLineEnd.size() + text;
    if (clearedRow < cells) lastBlank.reset();  // which background came last is not known
    bound += std::min(cells, clearedRow);
    if (bound >= enough) break;  // the fresh drawing loses already
  }
  return bound;
}

size_t PrintedBound(const CursorMoves& moves, const ShownLooks& shown, int row, int from, const VideoMemory& screen) {
  auto needsDrawing = [&](int col) { return shown[Index(row, col)] != Look(screen.at(row, col)); };
  size_t bound = 0;
  for (int col = from; col <= kScreenCols; ++col) {
    if (!needsDrawing(col)) continue;
    const int runStart = col;
    while (col < kScreenCols && needsDrawing(col + 1)) ++col;
    const size_t run = static_cast<size_t>(col - runStart + 1);
    const std::string& erase = moves.Move(MoveCap::Erase, col - runStart + 1);
    bound += erase.empty() ? run : std::min(run, erase.size());
  }
  return bound;
}


size_t ClearedRowFloor(const PaintTools& tools, std::optional<Pen> pen, int row, int from, int bg,
                       const VideoMemory& screen, size_t enough) {
  const TerminalCaps& caps = tools.caps;
  const PenTable& pens = tools.pens;
  const Cell cleared{' ', BlankAttr(bg)};
  // The bottom-right cell stays undrawn where writing it would scroll.
  const int lastCol = caps.lastCellScrolls && row == kScreenRows ? kScreenCols - 1 : kScreenCols;
  size_t floor = 0;
  // The cursor stands at `reach` or before it (an erase leaves it at its
  // run's start); the pen changes where a cell's colours do not fit it, as
  // drawing the cells would change it.
  int reach = from;
  auto takePen = [&](const Pen& wanted) {
    floor += pens.Cost(pen, wanted);
    pen = wanted;
  };
  for (int col = from; col <= lastCol; ++col) {
    const Cell& cell = screen.at(row, col);
    if (LooksSame(cell, cleared)) continue;
    if (col > reach) floor += tools.moves.MoveFloor(row, reach, col);
    const Pen wanted = pens.For(cell.attr);
    if (!IsBlank(cell)) {
      if (!pen || *pen != wanted) takePen(wanted);
      floor += caps.utf8 ? tools.glyphs[cell.ch].length : 1;
      reach = col + 1;
      if (floor >= enough) break;
      continue;
    }
    // A run of blanks of another background: printed, or erased at the least.
    if (!pen || pen->bg != wanted.bg || pen->reverse != wanted.reverse) takePen(wanted);
    const int runBg = Background(cell.attr);
    const int start = col;
    while (col < lastCol && IsBlank(screen.at(row, col + 1)) && Background(screen.at(row, col + 1).attr) == runBg) ++col;
    const auto run = static_cast<size_t>(col - start + 1);
    floor += pens.ErasedCellsFit(runBg) ? std::min(run, tools.moves.EraseFloor()) : run;
    reach = col + 1;
    if (floor >= enough) break;
  }
  return floor;
}


}  // namespace platform
