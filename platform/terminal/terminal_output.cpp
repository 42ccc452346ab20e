// SPDX-License-Identifier: GPL-3.0-or-later
// The screen painter: the cheaper of the cell diff and a clear, colour changes,
// the shortest cursor moves.
#include "platform/terminal/terminal_output.h"

#include <term.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/terminal/terminal_glyphs.h"
#include "platform/text/cp437.h"

namespace platform {
namespace {

constexpr size_t kImpossible = std::numeric_limits<size_t>::max();
// Room for a row's bytes in most updates, so that building them seldom grows a string.
constexpr size_t kRowBytes = 256;

// PC colour order differs from the ANSI one: blue/red and cyan/brown swap.
constexpr std::array<int, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

bool IsBlank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0; }
int Background(uint8_t attr) { return (attr >> 4) & 7; }
uint8_t BlankAttr(int bg) { return static_cast<uint8_t>(bg << 4 | 0x07); }

// Blanks differ only in their background; everything else must match exactly.
bool LooksSame(const Cell& a, const Cell& b) {
  if (IsBlank(a) && IsBlank(b)) return Background(a.attr) == Background(b.attr);
  return a == b;
}

// What a cell looks like as one number: two cells look the same exactly when
// their looks are equal. No cell looks like kUnknownLook.
constexpr uint32_t kUnknownLook = 0xFFFFFFFF;
uint32_t Look(const Cell& cell) {
  return IsBlank(cell) ? 0x10000u | static_cast<uint32_t>(Background(cell.attr)) : static_cast<uint32_t>(cell.ch) | static_cast<uint32_t>(cell.attr) << 8;
}

size_t Index(int row, int col) { return static_cast<size_t>((row - 1) * kScreenCols + (col - 1)); }

// The glyph a code is drawn with on a UTF-8 terminal; code 0 is a blank.
char32_t Utf8Glyph(uint8_t code) { return code == 0 ? U' ' : Cp437ToUnicode(code); }

// This terminal's letter for the glyph's line drawing; 0 when the glyph has
// none or the terminal cannot draw lines.
char LineDrawingLetter(const TerminalCaps& caps, const FallbackGlyph& glyph) {
  if (glyph.lineDrawing == 0 || caps.lineDrawingOn.empty()) return 0;
  return caps.lineDrawing[static_cast<size_t>(glyph.lineDrawing)];
}

std::string Parameterized(const std::string& capability, int a, int b = 0) {
  if (capability.empty()) return {};
  // tiparm takes a writable string on some curses versions; it does not change it.
  const char* s = tiparm(const_cast<char*>(capability.c_str()), a, b);
  return s ? WithoutPadding(s) : std::string{};
}

// A one-step move repeated `count` times; kImpossible without the step.
size_t Repeated(const std::string& step, int count, std::string* out) {
  if (step.empty()) return kImpossible;
  if (out)
    for (int i = 0; i < count; ++i) *out += step;
  return step.size() * static_cast<size_t>(count);
}

}  // namespace

std::string WithoutPadding(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

ScreenPainter::ScreenPainter(TerminalCaps caps) : caps_(std::move(caps)) {
  for (size_t attr = 0; attr < pens_.size(); ++attr) pens_[attr] = MakePen(static_cast<uint8_t>(attr));
  shown_.fill(kUnknownLook);
  for (size_t code = 0; code < utf8Glyphs_.size(); ++code) {
    std::string bytes;
    AppendUtf8(bytes, Utf8Glyph(static_cast<uint8_t>(code)));
    Utf8Bytes& glyph = utf8Glyphs_[code];
    glyph.length = static_cast<uint8_t>(std::min(bytes.size(), glyph.bytes.size()));
    std::copy_n(bytes.begin(), glyph.length, glyph.bytes.begin());
  }
  for (int colour = 0; colour < static_cast<int>(foregrounds_.size()); ++colour) {
    foregrounds_[static_cast<size_t>(colour)] = Parameterized(caps_.foreground, colour);
    backgrounds_[static_cast<size_t>(colour)] = Parameterized(caps_.background, colour);
  }
  // The shortest string that changes the pen at all.
  std::vector<const std::string*> penStrings{&caps_.bold, &caps_.blink, &caps_.reverse, &caps_.resetAttributes};
  for (size_t colour = 0; colour < foregrounds_.size(); ++colour) {
    penStrings.push_back(&foregrounds_[colour]);
    if (colour < 8) penStrings.push_back(&backgrounds_[colour]);
  }
  for (const std::string* string : penStrings)
    if (!string->empty() && (penStep_ == 0 || string->size() < penStep_)) penStep_ = string->size();
  // The prices of the moves along a row or a column, looked up on every cell drawn.
  // A move up or down, or to a row, goes no further than the rows: formatting
  // the rest would only slow the start.
  for (const MoveCap cap : {MoveCap::Forward, MoveCap::Back, MoveCap::Up, MoveCap::Down, MoveCap::Column, MoveCap::Row}) {
    const bool vertical = cap == MoveCap::Up || cap == MoveCap::Down || cap == MoveCap::Row;
    for (int n = 0; n <= kScreenCols; ++n) {
      const std::string* move = vertical && n > kScreenRows ? nullptr : &Move(cap, n);
      moveCosts_[static_cast<size_t>(cap)][static_cast<size_t>(n)] = !move || move->empty() ? kImpossible : move->size();
    }
  }
  forwardFloors_.back() = MoveCost(MoveCap::Forward, kScreenCols);
  for (int n = kScreenCols - 1; n >= 0; --n)
    forwardFloors_[static_cast<size_t>(n)] = std::min(forwardFloors_[static_cast<size_t>(n) + 1], MoveCost(MoveCap::Forward, n));
  eraseFloor_ = kImpossible;
  for (int n = 1; n <= kScreenCols; ++n)
    if (const std::string& erase = Move(MoveCap::Erase, n); !erase.empty()) eraseFloor_ = std::min(eraseFloor_, erase.size());
}

void ScreenPainter::Invalidate() {
  valid_ = false;
  terminal_ = Terminal{};
}

const std::string& ScreenPainter::Move(MoveCap cap, int a, int b) const {
  auto& cache = moves_[static_cast<size_t>(cap)];
  const size_t size = cap == MoveCap::To ? kScreenRows * kScreenCols : kScreenCols + 1;
  if (cache.empty()) cache.resize(size);
  const size_t i = cap == MoveCap::To ? static_cast<size_t>(a * kScreenCols + b) : static_cast<size_t>(a);
  if (!cache[i]) {
    switch (cap) {
      case MoveCap::To: cache[i] = Parameterized(caps_.cursorTo, a, b); break;
      case MoveCap::Forward: cache[i] = Parameterized(caps_.cursorForward, a); break;
      case MoveCap::Back: cache[i] = Parameterized(caps_.cursorBack, a); break;
      case MoveCap::Up: cache[i] = Parameterized(caps_.cursorUp, a); break;
      case MoveCap::Down: cache[i] = Parameterized(caps_.cursorDown, a); break;
      case MoveCap::Column: cache[i] = Parameterized(caps_.columnAddress, a); break;
      case MoveCap::Row: cache[i] = Parameterized(caps_.rowAddress, a); break;
      case MoveCap::Erase: cache[i] = Parameterized(caps_.eraseChars, a); break;
    }
  }
  return *cache[i];
}

ScreenPainter::Pen ScreenPainter::MakePen(uint8_t attr) const {
  const int fg = attr & 0x0F;
  const int bg = Background(attr);
  Pen pen;
  pen.blink = (attr & 0x80) != 0 && !caps_.blink.empty();
  if (caps_.colors >= 16) {
    pen.fg = kPcToAnsi[static_cast<size_t>(fg & 7)] + (fg & 8);
    pen.bg = kPcToAnsi[static_cast<size_t>(bg)];
  } else if (caps_.colors >= 8) {
    pen.fg = kPcToAnsi[static_cast<size_t>(fg & 7)];
    pen.bg = kPcToAnsi[static_cast<size_t>(bg)];
    pen.bold = (fg & 8) != 0 && !caps_.bold.empty();  // bright colours are bold here
  } else {
    pen.bold = (fg & 8) != 0 && !caps_.bold.empty();
    pen.reverse = bg != 0 && !caps_.reverse.empty();
  }
  return pen;
}

[[gnu::always_inline]] inline bool ScreenPainter::PenFits(const Cell& cell) const {
  const auto& pen = terminal_.pen;
  if (!pen) return false;
  const Pen wanted = PenFor(cell.attr);
  if (wanted == *pen) return true;
  return IsBlank(cell) && wanted.bg == pen->bg && wanted.reverse == pen->reverse;
}

void ScreenPainter::ResetAttributes(std::string& out) {
  if (terminal_.lineDrawingOn) out += caps_.lineDrawingOff;
  terminal_.lineDrawingOn = false;
  out += caps_.resetAttributes;
  terminal_.pen = Pen{};
}

// Attributes, and the default colours, come back only by a reset.
bool ScreenPainter::PenNeedsReset(const std::optional<Pen>& current, const Pen& pen) {
  return !current || (current->bold && !pen.bold) || (current->blink && !pen.blink) ||
         (current->reverse && !pen.reverse) || (pen.fg < 0 && current->fg >= 0) || (pen.bg < 0 && current->bg >= 0);
}

size_t ScreenPainter::PenAdditions(const Pen& current, const Pen& pen, std::string* out) const {
  size_t bytes = 0;
  auto send = [&](const std::string& s) {
    bytes += s.size();
    if (out) *out += s;
  };
  if (pen.bold && !current.bold) send(caps_.bold);
  if (pen.blink && !current.blink) send(caps_.blink);
  if (pen.reverse && !current.reverse) send(caps_.reverse);
  if (pen.fg >= 0 && pen.fg != current.fg) send(foregrounds_[static_cast<size_t>(pen.fg)]);
  if (pen.bg >= 0 && pen.bg != current.bg) send(backgrounds_[static_cast<size_t>(pen.bg)]);
  return bytes;
}

size_t ScreenPainter::PenCost(const std::optional<Pen>& current, const Pen& pen) const {
  if (current && *current == pen) return 0;
  if (PenNeedsReset(current, pen)) return caps_.resetAttributes.size() + PenAdditions(Pen{}, pen, nullptr);
  return PenAdditions(*current, pen, nullptr);
}

void ScreenPainter::SetPen(const Pen& pen, std::string& out) {
  auto& current = terminal_.pen;
  if (current && *current == pen) return;
  if (PenNeedsReset(current, pen)) ResetAttributes(out);
  PenAdditions(*current, pen, &out);
  current = pen;
}

// For every cell printed: kept inline.
[[gnu::always_inline]] inline void ScreenPainter::PutGlyph(uint8_t code, std::string& out) {
  if (caps_.utf8) {
    const Utf8Bytes& glyph = utf8Glyphs_[code];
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

bool ScreenPainter::ErasedCellsFit(int bg) const {
  const Pen wanted = PenFor(BlankAttr(bg));
  if (wanted.reverse) return false;
  // Without colour erase the cells take the default background.
  return caps_.backColorErase || wanted.bg < 0;
}

void ScreenPainter::SetErasePen(int bg, std::string& out) {
  if (!terminal_.pen) ResetAttributes(out);
  // Only the background counts, and reverse off (some terminals erase in it):
  // the foreground stays for the text that follows.
  Pen pen = *terminal_.pen;
  pen.reverse = false;
  if (caps_.backColorErase) pen.bg = PenFor(BlankAttr(bg)).bg;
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
  ways[0] = {MoveCost(countedCap, count), 0};
  const std::string& step = to > from ? caps_.cursorForward1 : caps_.cursorBack1;
  ways[1] = {Repeated(step, count, nullptr), 1};
  ways[2] = {MoveCost(MoveCap::Column, to - 1), 2};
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
      case 0: *out += Move(countedCap, count); break;
      case 1: Repeated(step, count, out); break;
      case 2: *out += Move(MoveCap::Column, to - 1); break;
      default:
        for (int c = from; c < to; ++c) PutGlyph(screen.at(row, c).ch, *out);
    }
  }
  return best.cost;
}

size_t ScreenPainter::Vertical(int from, int to, bool afterReturn, std::string* out) const {
  if (from == to) return 0;
  const int count = std::abs(to - from);
  const MoveCap countedCap = to > from ? MoveCap::Down : MoveCap::Up;
  const std::string& step = to > from ? caps_.cursorDown1 : caps_.cursorUp1;
  // A line feed may also return the carriage: only right after a return does
  // it land where asked.
  const bool stepFits = !step.empty() && (afterReturn || step != "\n");
  const size_t stepCost = stepFits ? Repeated(step, count, nullptr) : kImpossible;
  const size_t countedCost = MoveCost(countedCap, count);
  const size_t rowCost = MoveCost(MoveCap::Row, to - 1);
  const size_t best = std::min({stepCost, countedCost, rowCost});
  if (out && best != kImpossible) {
    if (best == stepCost) Repeated(step, count, out);
    else if (best == countedCost) *out += Move(countedCap, count);
    else *out += Move(MoveCap::Row, to - 1);
  }
  return best;
}

void ScreenPainter::MoveTo(int row, int col, const VideoMemory& screen, std::string& out) {
  Terminal& t = terminal_;
  if (t.row == row && t.col == col) return;
  const std::string& absolute = (row == 1 && col == 1 && !caps_.cursorHome.empty()) ? caps_.cursorHome
                                                                                     : Move(MoveCap::To, row - 1, col - 1);
  // Relative moves from where the cursor stands, or from the line's start.
  auto add = [](size_t a, size_t b) { return a == kImpossible || b == kImpossible ? kImpossible : a + b; };
  size_t fromHere = kImpossible;
  if (t.row > 0 && t.col > 0) fromHere = add(Vertical(t.row, row, false, nullptr), Horizontal(row, t.col, col, screen, nullptr));
  // From the line's start costs the return at least: no better than a move
  // from here that costs no more.
  size_t fromStart = kImpossible;
  if (t.row > 0 && !caps_.carriageReturn.empty() && (fromHere == kImpossible || fromHere > caps_.carriageReturn.size()))
    fromStart = add(caps_.carriageReturn.size(),
                    add(Vertical(t.row, row, true, nullptr), Horizontal(row, 1, col, screen, nullptr)));
  const size_t absoluteCost = absolute.empty() ? kImpossible : absolute.size();
  if (fromHere <= fromStart && fromHere < absoluteCost) {
    Vertical(t.row, row, false, &out);
    Horizontal(row, t.col, col, screen, &out);
  } else if (fromStart < absoluteCost) {
    out += caps_.carriageReturn;
    Vertical(t.row, row, true, &out);
    Horizontal(row, 1, col, screen, &out);
  } else {
    out += absolute;
  }
  t.row = row;
  t.col = col;
}

// Once a cell drawn: kept inline in the one loop that draws cells.
[[gnu::always_inline]] inline void ScreenPainter::DrawCell(int row, int col, const Cell& cell, std::string& out) {
  if (!PenFits(cell)) SetPen(PenFor(cell.attr), out);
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

size_t ScreenPainter::ForwardCost(int from, int to) const {
  if (from >= to) return 0;
  const std::string& counted = Move(MoveCap::Forward, to - from);
  const std::string& column = Move(MoveCap::Column, to - 1);
  return std::min({counted.empty() ? kImpossible : counted.size(), column.empty() ? kImpossible : column.size(),
                   Repeated(caps_.cursorForward1, to - from, nullptr)});
}

int ScreenPainter::ErasableRunEnd(int row, int from, int to, const VideoMemory& screen) const {
  if (caps_.eraseChars.empty()) return 0;
  const Cell& first = screen.at(row, from);
  const int bg = Background(first.attr);
  if (!IsBlank(first) || !ErasedCellsFit(bg)) return 0;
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
  const size_t printed = static_cast<size_t>(last - from + 1) + (next > 0 ? ForwardCost(last + 1, next) : 0);
  const std::string& erase = Move(MoveCap::Erase, last - from + 1);
  if (erase.empty()) return 0;
  const size_t moveAfter = next > 0 ? ForwardCost(from, next) : 0;
  if (moveAfter == kImpossible) return 0;
  return erase.size() + moveAfter < printed ? last : 0;
}

void ScreenPainter::EraseCells(int row, int from, int to, const Cell& blank, std::string& out) {
  // In the run's own colours where the pen must change, as printing it would be.
  if (!PenFits(blank)) SetPen(PenFor(blank.attr), out);
  out += Move(MoveCap::Erase, to - from + 1);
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

size_t ScreenPainter::PrintedBound(int row, int from, const VideoMemory& screen) const {
  size_t bound = 0;
  for (int col = from; col <= kScreenCols; ++col) {
    if (!NeedsDrawing(row, col, screen.at(row, col))) continue;
    const int runStart = col;
    while (col < kScreenCols && NeedsDrawing(row, col + 1, screen.at(row, col + 1))) ++col;
    const size_t run = static_cast<size_t>(col - runStart + 1);
    const std::string& erase = Move(MoveCap::Erase, col - runStart + 1);
    bound += erase.empty() ? run : std::min(run, erase.size());
  }
  return bound;
}

size_t ScreenPainter::MoveFloor(int row, int from, int to) const {
  if (to <= from) return 0;
  // Over `cells` cells along the row: printing through costs a byte a cell at
  // least; the counted moves cost no less from further back.
  const auto along = [&](size_t cells) {
    size_t least = std::min({cells, forwardFloors_[cells], MoveCost(MoveCap::Column, to - 1)});
    if (!caps_.cursorForward1.empty()) least = std::min(least, caps_.cursorForward1.size() * cells);
    return least;
  };
  size_t floor = along(static_cast<size_t>(to - from));
  if (!caps_.carriageReturn.empty())
    floor = std::min(floor, caps_.carriageReturn.size() + along(static_cast<size_t>(to - 1)));
  const std::string& absolute =
      (row == 1 && to == 1 && !caps_.cursorHome.empty()) ? caps_.cursorHome : Move(MoveCap::To, row - 1, to - 1);
  if (!absolute.empty()) floor = std::min(floor, absolute.size());
  return floor;
}

size_t ScreenPainter::ClearedRowFloor(int row, int from, int bg, const VideoMemory& screen, size_t enough) const {
  const Cell cleared{' ', BlankAttr(bg)};
  // The bottom-right cell stays undrawn where writing it would scroll.
  const int lastCol = caps_.lastCellScrolls && row == kScreenRows ? kScreenCols - 1 : kScreenCols;
  size_t floor = 0;
  // The cursor stands at `reach` or before it (an erase leaves it at its
  // run's start); the pen changes where a cell's colours do not fit it, as
  // drawing the cells would change it.
  int reach = from;
  std::optional<Pen> pen = terminal_.pen;
  auto takePen = [&](const Pen& wanted) {
    floor += PenCost(pen, wanted);
    pen = wanted;
  };
  for (int col = from; col <= lastCol; ++col) {
    const Cell& cell = screen.at(row, col);
    if (LooksSame(cell, cleared)) continue;
    if (col > reach) floor += MoveFloor(row, reach, col);
    const Pen wanted = PenFor(cell.attr);
    if (!IsBlank(cell)) {
      if (!pen || *pen != wanted) takePen(wanted);
      floor += caps_.utf8 ? utf8Glyphs_[cell.ch].length : 1;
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
    floor += ErasedCellsFit(runBg) ? std::min(run, eraseFloor_) : run;
    reach = col + 1;
    if (floor >= enough) break;
  }
  return floor;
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
                  ClearedRowFloor(row, from, bg, screen, best.size() - other.size()) >= best.size() - other.size()))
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
  const bool tailClears = tail <= kScreenCols && firstInTail > 0 && ErasedCellsFit(tailBg);
  // Where printing the tail costs at least its clear, the clear cannot lose:
  // the cells before it are drawn alike, and printing the tail's blanks needs
  // the same background.
  if (tailClears && PrintedBound(row, firstInTail, screen) > caps_.clearToLineEnd.size()) {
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
      if (uses[static_cast<size_t>(b)] > 0 && ErasedCellsFit(b) && (bg < 0 || uses[static_cast<size_t>(b)] > uses[static_cast<size_t>(bg)]))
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

size_t ScreenPainter::TextBound(const VideoMemory& screen) const {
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
  if (caps_.lastCellScrolls && !IsBlank(screen.cells.back())) --text;
  return caps_.clear.size() + text;
}

int ScreenPainter::ClearBackground(const VideoMemory& screen) const {
  std::array<int, 8> uses{};
  for (const Cell& cell : screen.cells) ++uses[static_cast<size_t>(Background(cell.attr))];
  // The most used background that a clear can give; none on a terminal that
  // clears to its default colours where the screen has none of them.
  int background = -1;
  for (int b = 0; b < 8; ++b)
    if (ErasedCellsFit(b) && (background < 0 || uses[static_cast<size_t>(b)] > uses[static_cast<size_t>(background)]))
      background = b;
  return background;
}

size_t ScreenPainter::FreshDrawingBound(const VideoMemory& screen, int background, size_t enough) const {
  if (background < 0) return caps_.clear.size() + screen.cells.size();
  const Cell cleared{' ', BlankAttr(background)};
  // Each cell the clear leaves wrong costs a byte, a run of blanks no more
  // than erasing it; a cell not right after the one drawn before it needs a
  // move, and each change of colour at least the shortest colour string. A
  // row cleared to its end costs at least that and its text.
  const bool countPens = caps_.colors >= 8 && penStep_ > 0;
  std::optional<Pen> lastText;   // the colours of the last text drawn: unknown after the clear
  std::optional<Pen> lastBlank;  // the background of the last cell drawn
  lastBlank = PenFor(cleared.attr);
  auto sameBackground = [](const Pen& a, const Pen& b) { return a.bg == b.bg && a.reverse == b.reverse; };
  size_t bound = caps_.clear.size();
  for (int row = 1; row <= kScreenRows; ++row) {
    size_t cells = 0, text = 0;
    bool cursorFollows = row == 1;  // the clear leaves it at home
    // The bottom-right cell stays undrawn where writing it would scroll.
    const int lastCol = caps_.lastCellScrolls && row == kScreenRows ? kScreenCols - 1 : kScreenCols;
    for (int col = 1; col <= lastCol; ++col) {
      const Cell& cell = screen.at(row, col);
      if (LooksSame(cell, cleared)) {
        cursorFollows = false;
        continue;
      }
      if (!cursorFollows) ++cells;
      cursorFollows = true;
      const Pen pen = PenFor(cell.attr);
      if (countPens && lastBlank && !sameBackground(pen, *lastBlank)) cells += penStep_;
      lastBlank = pen;
      if (!IsBlank(cell)) {
        if (countPens && lastText && (pen.fg != lastText->fg || pen.bold != lastText->bold || pen.blink != lastText->blink))
          cells += penStep_;
        lastText = pen;
        ++cells;
        ++text;
        continue;
      }
      const int bg = Background(cell.attr);
      const int start = col;
      while (col < lastCol && IsBlank(screen.at(row, col + 1)) && Background(screen.at(row, col + 1).attr) == bg) ++col;
      const size_t run = static_cast<size_t>(col - start + 1);
      const std::string& erase = Move(MoveCap::Erase, col - start + 1);
      if (!erase.empty() && ErasedCellsFit(bg) && erase.size() < run) {
        cells += erase.size();
        cursorFollows = false;  // an erase leaves the cursor at the run's start
      } else {
        cells += run;
      }
    }
    const size_t clearedRow = caps_.clearToLineEnd.empty() ? kImpossible : caps_.clearToLineEnd.size() + text;
    if (clearedRow < cells) lastBlank.reset();  // which background came last is not known
    bound += std::min(cells, clearedRow);
    if (bound >= enough) break;  // the fresh drawing loses already
  }
  return bound;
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
    SetPen(PenFor(clearAttr), out);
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
  if (cursorCellDrawn_ && !PenFits(cell)) SetPen(PenFor(cell.attr), out);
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
    ClearAndDrawAll(screen, ClearBackground(screen), out);
    PlaceCursor(screen, out);
    return;
  }
  // The fresh drawing's least price is worked out at most once an update, and
  // only where the cheap floor under it (TextBound) does not already settle it.
  std::optional<size_t> textBound;
  auto floorUnderFresh = [&] {
    if (!textBound) textBound = TextBound(screen);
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
      background = ClearBackground(screen);
      freshBound = FreshDrawingBound(screen, background, kImpossible);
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
    background = ClearBackground(screen);
    freshBound = FreshDrawingBound(screen, background, changes.size());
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
      SetPen(PenFor(cell.attr), out);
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
