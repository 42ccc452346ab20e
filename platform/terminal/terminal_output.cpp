// SPDX-License-Identifier: GPL-3.0-or-later
// The screen painter: the cheaper of the changed cells and a clear with a fresh
// drawing, row by row the cheapest way to draw what changed.
//
// It keeps a copy of what the terminal shows, each cell as one number for what
// it looks like (a blank's foreground cannot be seen), and compares only the
// rows written since the last update, passing over those that still hold what
// it painted last. The fresh drawing is built only where its least price
// (terminal_prices.h) is below the changes; a row's clearing only where the
// bytes up to the clear and a floor under what it leaves wrong are. A run of
// blanks goes out as an erase and a move where that is shorter, a row's blank
// rest as a clear to the line's end, both only where the erase gives the right
// background. When an update drew the cell under the cursor, that cell's
// colour stays set, so the next typed character costs one byte.
#include "platform/terminal/terminal_output.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/terminal/terminal_cells.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/terminal_prices.h"

namespace platform {
namespace {

using paint::Background;
using paint::BlankAttr;
using paint::Index;
using paint::IsBlank;
using paint::kImpossible;
using paint::kUnknownLook;
using paint::Look;
using paint::LooksSame;

// Room for a row's bytes in most updates, so that building them seldom grows a string.
constexpr size_t kRowBytes = 256;

// This terminal's letter for the glyph's line drawing; 0 when the glyph has
// none or the terminal cannot draw lines.
char LineDrawingLetter(const TerminalCaps& caps, const FallbackGlyph& glyph) {
  if (glyph.lineDrawing == 0 || caps.lineDrawingOn.empty()) return 0;
  return caps.lineDrawing[static_cast<size_t>(glyph.lineDrawing)];
}

}  // namespace

ScreenPainter::ScreenPainter(TerminalCaps caps)
    : caps_(std::move(caps)), pens_(caps_), moves_(caps_), utf8Glyphs_(MakeUtf8Glyphs()) {
  shown_.fill(kUnknownLook);
}

void ScreenPainter::Invalidate() {
  valid_ = false;
  terminal_ = Terminal{};
}

[[gnu::always_inline]] inline bool ScreenPainter::PenFits(const Cell& cell) const {
  const auto& pen = terminal_.pen;
  if (!pen) return false;
  const Pen wanted = pens_.For(cell.attr);
  if (wanted == *pen) return true;
  return IsBlank(cell) && wanted.bg == pen->bg && wanted.reverse == pen->reverse;
}

void ScreenPainter::ResetAttributes(std::string& out) {
  if (terminal_.lineDrawingOn) out += caps_.lineDrawingOff;
  terminal_.lineDrawingOn = false;
  out += caps_.resetAttributes;
  terminal_.pen = Pen{};
}

void ScreenPainter::SetPen(const Pen& pen, std::string& out) {
  auto& current = terminal_.pen;
  if (current && *current == pen) return;
  if (PenTable::NeedsReset(current, pen)) ResetAttributes(out);
  pens_.Additions(*current, pen, &out);
  current = pen;
}

// For every cell printed: kept inline.
[[gnu::always_inline]] inline void ScreenPainter::PutGlyph(uint8_t code, std::string& out) {
  if (caps_.utf8) {
    const Utf8Glyph& glyph = utf8Glyphs_[code];
    if (glyph.length == 1) out.push_back(glyph.bytes[0]);  // most cells: a plain letter
    else out.append(glyph.bytes.data(), glyph.length);
    return;
  }
  const FallbackGlyph glyph = FallbackFor(code);
  if (const char drawn = LineDrawingLetter(caps_, glyph); drawn != 0) {
    if (!terminal_.lineDrawingOn) out += caps_.lineDrawingOn;
    terminal_.lineDrawingOn = true;
    out.push_back(drawn);
    return;
  }
  if (terminal_.lineDrawingOn) out += caps_.lineDrawingOff;
  terminal_.lineDrawingOn = false;
  out.push_back(glyph.plain);
}

size_t ScreenPainter::GlyphCost(uint8_t code) const {
  if (caps_.utf8) return utf8Glyphs_[code].length;
  // A glyph of the other character set would switch sets: never the cheaper way.
  const bool drawn = LineDrawingLetter(caps_, FallbackFor(code)) != 0;
  return drawn == terminal_.lineDrawingOn ? 1 : kImpossible;
}

// Asked for every cell of every pass over a row: kept inline.
[[gnu::always_inline]] inline bool ScreenPainter::NeedsDrawing(int row, int col, const Cell& cell) const {
  return shown_[Index(row, col)] != Look(cell);
}

void ScreenPainter::SetErasePen(int bg, std::string& out) {
  if (!terminal_.pen) ResetAttributes(out);
  // Only the background counts, and reverse off (some terminals erase in it):
  // the foreground stays for the text that follows.
  Pen pen = *terminal_.pen;
  pen.reverse = false;
  if (caps_.backColorErase) pen.bg = pens_.For(BlankAttr(bg)).bg;
  SetPen(pen, out);
}

size_t ScreenPainter::Horizontal(int row, int from, int to, const VideoMemory& screen, std::string* out) {
  if (from == to) return 0;
  struct Way {
    size_t cost;
    int kind;  // 0 parameterized, 1 repeated step, 2 column address, 3 printing through
  };
  std::array<Way, 4> ways{};
  const int count = std::abs(to - from);
  const MoveCap countedCap = to > from ? MoveCap::Forward : MoveCap::Back;
  ways[0] = {moves_.Cost(countedCap, count), 0};
  const std::string& step = to > from ? caps_.cursorForward1 : caps_.cursorBack1;
  ways[1] = {CursorMoves::Repeated(step, count, nullptr), 1};
  ways[2] = {moves_.Cost(MoveCap::Column, to - 1), 2};
  // Writing the cells in between again is often shorter than any move; it
  // costs a byte a cell at least, so it can win only over fewer cells.
  const size_t fewest = std::min({ways[0].cost, ways[1].cost, ways[2].cost});
  size_t through = to > from && static_cast<size_t>(count) < fewest ? 0 : kImpossible;
  for (int c = from; c < to && through < ways[0].cost; ++c) {
    const Cell& cell = screen.at(row, c);
    const size_t glyphCost = GlyphCost(cell.ch);
    if (NeedsDrawing(row, c, cell) || !PenFits(cell) || glyphCost == kImpossible) {
      through = kImpossible;
      break;
    }
    through += glyphCost;
  }
  ways[3] = {through, 3};
  const Way best = *std::min_element(ways.begin(), ways.end(), [](const Way& a, const Way& b) { return a.cost < b.cost; });
  if (out && best.cost != kImpossible) {
    switch (best.kind) {
      case 0: *out += moves_.Move(countedCap, count); break;
      case 1: CursorMoves::Repeated(step, count, out); break;
      case 2: *out += moves_.Move(MoveCap::Column, to - 1); break;
      default:
        for (int c = from; c < to; ++c) PutGlyph(screen.at(row, c).ch, *out);
    }
  }
  return best.cost;
}

void ScreenPainter::MoveTo(int row, int col, const VideoMemory& screen, std::string& out) {
  Terminal& t = terminal_;
  if (t.row == row && t.col == col) return;
  const std::string& absolute = (row == 1 && col == 1 && !caps_.cursorHome.empty()) ? caps_.cursorHome
                                                                                     : moves_.Move(MoveCap::To, row - 1, col - 1);
  // Relative moves from where the cursor stands, or from the line's start.
  auto add = [](size_t a, size_t b) { return a == kImpossible || b == kImpossible ? kImpossible : a + b; };
  size_t fromHere = kImpossible;
  if (t.row > 0 && t.col > 0) fromHere = add(moves_.Vertical(t.row, row, false, nullptr), Horizontal(row, t.col, col, screen, nullptr));
  // From the line's start costs the return at least: no better than a move
  // from here that costs no more.
  size_t fromStart = kImpossible;
  if (t.row > 0 && !caps_.carriageReturn.empty() && (fromHere == kImpossible || fromHere > caps_.carriageReturn.size()))
    fromStart = add(caps_.carriageReturn.size(),
                    add(moves_.Vertical(t.row, row, true, nullptr), Horizontal(row, 1, col, screen, nullptr)));
  const size_t absoluteCost = absolute.empty() ? kImpossible : absolute.size();
  if (fromHere <= fromStart && fromHere < absoluteCost) {
    moves_.Vertical(t.row, row, false, &out);
    Horizontal(row, t.col, col, screen, &out);
  } else if (fromStart < absoluteCost) {
    out += caps_.carriageReturn;
    moves_.Vertical(t.row, row, true, &out);
    Horizontal(row, 1, col, screen, &out);
  } else {
    out += absolute;
  }
  t.row = row;
  t.col = col;
}

// Once a cell drawn: kept inline in the one loop that draws cells.
[[gnu::always_inline]] inline void ScreenPainter::DrawCell(int row, int col, const Cell& cell, std::string& out) {
  if (!PenFits(cell)) SetPen(pens_.For(cell.attr), out);
  PutGlyph(cell.ch, out);
  const size_t i = Index(row, col);
  shown_[i] = Look(cell);
  if (i == cursorCell_) cursorCellDrawn_ = true;
  // After the last column terminals differ on where the cursor stands; a
  // carriage return still finds the line's start where writing it did not wrap.
  if (col < kScreenCols) terminal_.col = col + 1;
  else if (caps_.lastCellScrolls) terminal_.row = terminal_.col = 0;
  else terminal_.col = 0;
}

int ScreenPainter::ErasableRunEnd(int row, int from, int to, const VideoMemory& screen) const {
  if (caps_.eraseChars.empty()) return 0;
  const Cell& first = screen.at(row, from);
  const int bg = Background(first.attr);
  if (!IsBlank(first) || !pens_.ErasedCellsFit(bg)) return 0;
  // The run ends at its last blank that needs drawing.
  int last = from;
  int col = from + 1;
  for (; col <= to; ++col) {
    const Cell& cell = screen.at(row, col);
    if (!IsBlank(cell) || Background(cell.attr) != bg) break;
    if (NeedsDrawing(row, col, cell)) last = col;
  }
  // The erase leaves the cursor at the run's start, printing after its end:
  // the move to the next cell drawn differs.
  int next = 0;
  for (int c = last + 1; c <= to && next == 0; ++c)
    if (NeedsDrawing(row, c, screen.at(row, c))) next = c;
  const size_t printed = static_cast<size_t>(last - from + 1) + (next > 0 ? moves_.ForwardCost(last + 1, next) : 0);
  const std::string& erase = moves_.Move(MoveCap::Erase, last - from + 1);
  if (erase.empty()) return 0;
  const size_t moveAfter = next > 0 ? moves_.ForwardCost(from, next) : 0;
  if (moveAfter == kImpossible) return 0;
  return erase.size() + moveAfter < printed ? last : 0;
}

void ScreenPainter::EraseCells(int row, int from, int to, const Cell& blank, std::string& out) {
  // In the run's own colours where the pen must change, as printing it would be.
  if (!PenFits(blank)) SetPen(pens_.For(blank.attr), out);
  out += moves_.Move(MoveCap::Erase, to - from + 1);
  const int bg = Background(blank.attr);
  for (size_t i = Index(row, from); i <= Index(row, to); ++i) {
    shown_[i] = Look(Cell{' ', BlankAttr(bg)});
    if (i == cursorCell_) cursorCellDrawn_ = true;
  }
}

void ScreenPainter::DrawCells(int row, int from, int to, const VideoMemory& screen, std::string& out) {
  // Only a blank starts an erase, and a cell right after the one drawn before
  // it needs no move: both asked here before the calls that would say so.
  const bool mayErase = !caps_.eraseChars.empty();
  for (int col = from; col <= to; ++col) {
    const Cell& cell = screen.at(row, col);
    if (!NeedsDrawing(row, col, cell)) continue;
    if (mayErase && IsBlank(cell)) {
      if (const int end = ErasableRunEnd(row, col, to, screen); end > 0) {
        MoveTo(row, col, screen, out);
        EraseCells(row, col, end, cell, out);
        col = end;
        continue;
      }
    }
    if (caps_.lastCellScrolls && row == kScreenRows && col == kScreenCols) continue;
    if (terminal_.row != row || terminal_.col != col) MoveTo(row, col, screen, out);
    DrawCell(row, col, cell, out);
  }
}

void ScreenPainter::ClearToLineEnd(int row, int from, int bg, std::string& out) {
  SetErasePen(bg, out);
  out += caps_.clearToLineEnd;
  for (size_t i = Index(row, from); i <= Index(row, kScreenCols); ++i) {
    shown_[i] = Look(Cell{' ', BlankAttr(bg)});
  }
}

ScreenPainter::RowState ScreenPainter::SaveRow(int row) const {
  RowState state{terminal_, cursorCellDrawn_, {}};
  std::copy_n(shown_.begin() + static_cast<ptrdiff_t>(Index(row, 1)), kScreenCols, state.shown.begin());
  return state;
}

void ScreenPainter::RestoreRow(int row, const RowState& state) {
  terminal_ = state.terminal;
  cursorCellDrawn_ = state.cursorCellDrawn;
  std::copy(state.shown.begin(), state.shown.end(), shown_.begin() + static_cast<ptrdiff_t>(Index(row, 1)));
}

// The changed cells one by one, or cleared to the line's end where the rest of
// the row is blank, or cleared from the first change and the rest drawn:
// whichever is shortest.
void ScreenPainter::DrawRow(int row, const VideoMemory& screen, std::string& out) {
  int first = 0;
  for (int col = 1; col <= kScreenCols && first == 0; ++col)
    if (NeedsDrawing(row, col, screen.at(row, col))) first = col;
  if (first == 0) return;
  if (caps_.clearToLineEnd.empty()) {
    DrawCells(row, first, kScreenCols, screen, out);
    return;
  }
  const RowState start = SaveRow(row);
  std::string& best = rowBest_;
  best.clear();
  RowState bestState;
  bool tried = false;
  // A way shorter than the best so far changes places with it.
  auto keepIfShorter = [&](std::string& other) {
    if (tried && other.size() >= best.size()) return;
    best.swap(other);
    bestState = SaveRow(row);
    tried = true;
  };
  auto tryClearingFrom = [&](int from, int bg) {
    RestoreRow(row, start);
    std::string& other = rowTrial_;
    other.clear();
    DrawCells(row, first, from - 1, screen, other);
    MoveTo(row, from, screen, other);
    ClearToLineEnd(row, from, bg, other);
    // What the clear leaves wrong costs at least its floor: where that is no
    // shorter, the rest is not built.
    if (tried && (other.size() >= best.size() ||
                  ClearedRowFloor(Tools(), terminal_.pen, row, from, bg, screen,
                                  best.size() - other.size()) >= best.size() - other.size()))
      return;
    DrawCells(row, from, kScreenCols, screen, other);
    keepIfShorter(other);
  };
  // The blank rest of the row, in one background.
  int tail = kScreenCols + 1;
  const int tailBg = Background(screen.at(row, kScreenCols).attr);
  {
    // A cell as its two bytes: a blank of the tail's background has no bit
    // of its character but the space's, and that background.
    static_assert(sizeof(Cell) == 2);
    constexpr int kAttrShift = std::endian::native == std::endian::little ? 8 : 0;
    constexpr auto kMask = static_cast<uint16_t>((0xDF << (8 - kAttrShift)) | (0x70 << kAttrShift));
    const auto wanted = static_cast<uint16_t>(tailBg << 4 << kAttrShift);
    const Cell* cells = &screen.cells[Index(row, 1)];
    for (uint16_t bytes = 0; tail > 1; --tail) {
      std::memcpy(&bytes, &cells[tail - 2], sizeof bytes);
      if ((bytes & kMask) != wanted) break;
    }
  }
  // Every cell of the tail looks the same: the first one the terminal shows
  // otherwise is the first to draw.
  int firstInTail = 0;
  const uint32_t tailLook = Look(Cell{' ', BlankAttr(tailBg)});
  for (int col = std::max(tail, first); col <= kScreenCols && firstInTail == 0; ++col)
    if (shown_[Index(row, col)] != tailLook) firstInTail = col;
  const bool tailClears = tail <= kScreenCols && firstInTail > 0 && pens_.ErasedCellsFit(tailBg);
  // Where printing the tail costs at least its clear, the clear cannot lose:
  // the cells before it are drawn alike, and printing the tail's blanks needs
  // the same background.
  if (tailClears && PrintedBound(moves_, shown_, row, firstInTail, screen) > caps_.clearToLineEnd.size()) {
    tryClearingFrom(firstInTail, tailBg);
  } else {
    std::string& drawn = rowTrial_;
    drawn.clear();
    DrawCells(row, first, kScreenCols, screen, drawn);
    if (drawn.size() <= caps_.clearToLineEnd.size()) {
      out += drawn;
      return;
    }
    keepIfShorter(drawn);
    if (tailClears) tryClearingFrom(firstInTail, tailBg);
  }
  if (firstInTail != first) {
    std::array<int, 8> uses{};
    size_t text = 0;
    for (int col = first; col <= kScreenCols; ++col) {
      const Cell& cell = screen.at(row, col);
      if (IsBlank(cell)) ++uses[static_cast<size_t>(Background(cell.attr))];
      else ++text;
    }
    int bg = -1;
    for (int b = 0; b < 8; ++b)
      if (uses[static_cast<size_t>(b)] > 0 && pens_.ErasedCellsFit(b) && (bg < 0 || uses[static_cast<size_t>(b)] > uses[static_cast<size_t>(bg)]))
        bg = b;
    // Clearing from the first change still writes every cell it leaves wrong:
    // all the text, and the blanks of other backgrounds.
    if (bg >= 0 && caps_.clearToLineEnd.size() + text < best.size()) {
      // All but the blanks of the clear's own background.
      const auto leftWrong = static_cast<size_t>(kScreenCols - first + 1 - uses[static_cast<size_t>(bg)]);
      if (caps_.clearToLineEnd.size() + leftWrong < best.size()) tryClearingFrom(first, bg);
    }
  }
  RestoreRow(row, bestState);
  out += best;
}

void ScreenPainter::ClearAndDrawAll(const VideoMemory& screen, int background, std::string& out) {
  if (!terminal_.pen || terminal_.lineDrawingOn) ResetAttributes(out);
  // Cleared in the colours of most of its blanks: the cleared cells then have
  // their foreground too, and the text in that colour needs no switch.
  uint8_t clearAttr = BlankAttr(std::max(background, 0));
  if (background >= 0) {
    std::array<int, 16> foregrounds{};
    for (const Cell& cell : screen.cells)
      if (IsBlank(cell) && Background(cell.attr) == background) ++foregrounds[cell.attr & 0x0F];
    const auto fg = std::max_element(foregrounds.begin(), foregrounds.end()) - foregrounds.begin();
    if (foregrounds[static_cast<size_t>(fg)] > 0) clearAttr = static_cast<uint8_t>(background << 4 | fg);
    SetPen(pens_.For(clearAttr), out);
  }
  out += caps_.clear;
  shown_.fill(background >= 0 ? Look(Cell{' ', clearAttr}) : kUnknownLook);
  terminal_.row = terminal_.col = 1;
  valid_ = true;
  for (int row = 1; row <= kScreenRows; ++row) DrawRow(row, screen, out);
}

void ScreenPainter::PlaceCursor(const VideoMemory& screen, std::string& out) {
  MoveTo(screen.cursorRow, screen.cursorCol, screen, out);
  // The next typed character is echoed here in this cell's colour: choosing
  // that colour now keeps the echo down to the character itself. A cell not
  // drawn now (the one after a filled field) gets no colour ahead.
  const Cell& cell = screen.at(screen.cursorRow, screen.cursorCol);
  if (cursorCellDrawn_ && !PenFits(cell)) SetPen(pens_.For(cell.attr), out);
}

void ScreenPainter::Paint(const VideoMemory& screen, std::string& out) {
  // A first drawing takes in every row; after others, the rows not marked
  // hold what they held.
  const uint32_t rowsTaken = valid_ ? screen.changedRows : VideoMemory::kAllRows;
  Update(screen, out);
  for (int row = 1; row <= kScreenRows; ++row)
    if ((rowsTaken >> (row - 1) & 1) != 0)
      std::memcpy(&painted_[Index(row, 1)], &screen.cells[Index(row, 1)], kScreenCols * sizeof(Cell));
}

bool ScreenPainter::RowAsPainted(int row, const VideoMemory& screen) const {
  // The bottom-right cell may have stayed undrawn.
  if (row == kScreenRows && caps_.lastCellScrolls) return false;
  static_assert(sizeof(Cell) == 2, "cells compare as their bytes");
  return std::memcmp(&screen.cells[Index(row, 1)], &painted_[Index(row, 1)], kScreenCols * sizeof(Cell)) == 0;
}

void ScreenPainter::Update(const VideoMemory& screen, std::string& out) {
  cursorCell_ = Index(screen.cursorRow, screen.cursorCol);
  cursorCellDrawn_ = false;
  if (!valid_) {
    ClearAndDrawAll(screen, ClearBackground(pens_, screen), out);
    PlaceCursor(screen, out);
    return;
  }
  // The fresh drawing's least price is worked out at most once an update, and
  // only where the cheap floor under it (TextBound) does not already settle it.
  std::optional<size_t> textBound;
  auto floorUnderFresh = [&] {
    if (!textBound) textBound = TextBound(caps_, screen);
    return *textBound;
  };
  int background = -1;
  std::optional<size_t> freshBound;
  // The rows to go through: those the screen marks, less those found to need nothing.
  uint32_t rowsToDraw = screen.changedRows;
  // A new screen over the whole of the old one, where the cells to draw are
  // more than a fresh drawing could cost at least: the fresh drawing alone,
  // which is never dearer than a repaint, and the changes are not built.
  if (screen.changedRows == VideoMemory::kAllRows) {
    size_t toDraw = 0;
    rowsToDraw = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (RowAsPainted(row, screen)) continue;
      size_t inRow = 0;
      for (int col = 1; col <= kScreenCols; ++col) inRow += NeedsDrawing(row, col, screen.at(row, col));
      if (inRow > 0) rowsToDraw |= uint32_t{1} << (row - 1);
      toDraw += inRow;
    }
    if (toDraw >= floorUnderFresh()) {
      background = ClearBackground(pens_, screen);
      freshBound = FreshDrawingBound(Tools(), screen, background, kImpossible);
      if (toDraw >= *freshBound) {
        ClearAndDrawAll(screen, background, out);
        PlaceCursor(screen, out);
        return;
      }
    }
  }
  const Terminal before = terminal_;
  std::string& changes = changes_;
  changes.clear();
  for (int row = 1; row <= kScreenRows; ++row)
    if ((rowsToDraw >> (row - 1) & 1) != 0) DrawRow(row, screen, changes);
  PlaceCursor(screen, changes);
  // A fresh drawing is built only where its least price is below the
  // changes: what costs less than that cannot lose.
  const bool freshMayWin = changes.size() > caps_.clear.size() && changes.size() > floorUnderFresh();
  if (freshMayWin && !freshBound) {
    background = ClearBackground(pens_, screen);
    freshBound = FreshDrawingBound(Tools(), screen, background, changes.size());
  }
  if (freshMayWin && changes.size() > *freshBound) {
    const auto shownAfterChanges = shown_;
    const Terminal afterChanges = terminal_;
    const bool drawnAfterChanges = cursorCellDrawn_;
    terminal_ = before;
    cursorCellDrawn_ = false;
    std::string fresh;
    fresh.reserve(kScreenRows * kRowBytes);
    ClearAndDrawAll(screen, background, fresh);
    PlaceCursor(screen, fresh);
    if (fresh.size() < changes.size()) {
      out += fresh;
      return;
    }
    shown_ = shownAfterChanges;
    terminal_ = afterChanges;
    cursorCellDrawn_ = drawnAfterChanges;
  }
  out += changes;
}

void ScreenPainter::PaintKeptScreen(const VideoMemory& screen, std::string& out) {
  int lastRow = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    int first = 0, last = 0;
    for (int col = 1; col <= kScreenCols; ++col) {
      if (IsBlank(screen.at(row, col))) continue;
      if (first == 0) first = col;
      last = col;
    }
    if (first == 0) continue;
    lastRow = row;
    out += Parameterized(caps_.cursorTo, row - 1, first - 1);
    // In their colours: quick quit's DONE stays in the default normal colour.
    for (int col = first; col <= last; ++col) {
      const Cell& cell = screen.at(row, col);
      SetPen(pens_.For(cell.attr), out);
      PutGlyph(cell.ch, out);
    }
    ResetAttributes(out);
  }
  // The shell's prompt goes below what stays on the screen.
  const int promptRow = std::min(std::max(lastRow, screen.cursorRow) + 1, kScreenRows);
  out += Parameterized(caps_.cursorTo, promptRow - 1, 0);
}

void ScreenPainter::PaintNotice(std::string_view text, int width, std::string& out) {
  ResetAttributes(out);
  out += caps_.clear;
  // Broken at blanks into lines that leave the last column free.
  const size_t room = static_cast<size_t>(std::max(1, width - 1));
  while (!text.empty()) {
    size_t cut = text.size() <= room ? text.size() : text.rfind(' ', room);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(room, text.size());
    out += text.substr(0, cut);
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty()) out += "\r\n";
  }
  Invalidate();
}

}  // namespace platform
