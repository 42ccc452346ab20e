// The screen painter: cell comparison, colour changes, cheapest cursor moves.
#include "platform/terminal_output.h"

#include <term.h>

#include <algorithm>
#include <limits>

#include "platform/cp437.h"
#include "platform/terminal_glyphs.h"

namespace platform {
namespace {

// PC colour order differs from the ANSI one: blue/red and cyan/brown swap.
constexpr std::array<int, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

bool IsBlank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0; }
int Background(uint8_t attr) { return (attr >> 4) & 7; }

// Blanks differ only in their background; everything else must match exactly.
bool LooksSame(const Cell& a, const Cell& b) {
  if (IsBlank(a) && IsBlank(b)) return Background(a.attr) == Background(b.attr);
  return a == b;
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

ScreenPainter::ScreenPainter(TerminalCaps caps) : caps_(std::move(caps)) {}

void ScreenPainter::Invalidate() {
  valid_ = false;
  pen_.reset();
  row_ = col_ = 0;
}

ScreenPainter::Pen ScreenPainter::PenFor(uint8_t attr) const {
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

bool ScreenPainter::PenFits(const Cell& cell) const {
  if (!pen_) return false;
  const Pen wanted = PenFor(cell.attr);
  if (wanted == *pen_) return true;
  return IsBlank(cell) && wanted.bg == pen_->bg && wanted.reverse == pen_->reverse;
}

void ScreenPainter::ResetAttributes(std::string& out) {
  if (lineDrawingOn_) out += caps_.lineDrawingOff;
  lineDrawingOn_ = false;
  out += caps_.resetAttributes;
  pen_ = Pen{};
}

void ScreenPainter::SetPen(const Pen& pen, std::string& out) {
  if (pen_ && *pen_ == pen) return;
  // Attributes can only be switched off all at once.
  if (!pen_ || (pen_->bold && !pen.bold) || (pen_->blink && !pen.blink) || (pen_->reverse && !pen.reverse))
    ResetAttributes(out);
  if (pen.bold && !pen_->bold) out += caps_.bold;
  if (pen.blink && !pen_->blink) out += caps_.blink;
  if (pen.reverse && !pen_->reverse) out += caps_.reverse;
  if (pen.fg >= 0 && pen.fg != pen_->fg) out += Parameterized(caps_.foreground, pen.fg);
  if (pen.bg >= 0 && pen.bg != pen_->bg) out += Parameterized(caps_.background, pen.bg);
  pen_ = pen;
}

void ScreenPainter::PutGlyph(uint8_t code, std::string& out) {
  if (caps_.utf8) {
    AppendUtf8(out, Utf8Glyph(code));
    return;
  }
  const FallbackGlyph glyph = FallbackFor(code);
  if (const char drawn = LineDrawingLetter(caps_, glyph); drawn != 0) {
    if (!lineDrawingOn_) out += caps_.lineDrawingOn;
    lineDrawingOn_ = true;
    out.push_back(drawn);
    return;
  }
  if (lineDrawingOn_) out += caps_.lineDrawingOff;
  lineDrawingOn_ = false;
  out.push_back(glyph.plain);
}

size_t ScreenPainter::GlyphCost(uint8_t code) const {
  if (caps_.utf8) {
    std::string bytes;
    AppendUtf8(bytes, Utf8Glyph(code));
    return bytes.size();
  }
  // A glyph of the other character set would switch sets: never the cheaper way.
  const bool drawn = LineDrawingLetter(caps_, FallbackFor(code)) != 0;
  return drawn == lineDrawingOn_ ? 1 : std::numeric_limits<size_t>::max();
}

void ScreenPainter::MoveTo(int row, int col, const VideoMemory& screen, std::string& out) {
  if (row_ == row && col_ == col) return;
  std::string move = Parameterized(caps_.cursorTo, row - 1, col - 1);
  if (row_ == row && col_ > 0 && col > col_) {
    const std::string forward = Parameterized(caps_.cursorForward, col - col_);
    if (!forward.empty() && forward.size() < move.size()) move = forward;
    // Writing the few cells in between again is often shorter than any move.
    size_t cost = 0;
    for (int c = col_; c < col && cost < move.size(); ++c) {
      const size_t i = Index(row, c);
      const Cell& cell = screen.at(row, c);
      const size_t glyphCost = GlyphCost(cell.ch);
      if (!known_[i] || !LooksSame(shown_[i], cell) || !PenFits(cell) ||
          glyphCost == std::numeric_limits<size_t>::max()) {
        cost = std::numeric_limits<size_t>::max();
        break;
      }
      cost += glyphCost;
    }
    if (cost < move.size()) {
      for (int c = col_; c < col; ++c) PutGlyph(screen.at(row, c).ch, out);
      col_ = col;
      return;
    }
  }
  out += move;
  row_ = row;
  col_ = col;
}

void ScreenPainter::DrawCell(int row, int col, const Cell& cell, std::string& out) {
  if (!PenFits(cell)) SetPen(PenFor(cell.attr), out);
  PutGlyph(cell.ch, out);
  shown_[Index(row, col)] = cell;
  known_[Index(row, col)] = true;
  // After the last column terminals differ on where the cursor stands.
  if (col < kScreenCols) col_ = col + 1;
  else row_ = col_ = 0;
}

void ScreenPainter::ClearInMostUsedBackground(const VideoMemory& screen, std::string& out) {
  std::array<int, 8> uses{};
  for (const Cell& cell : screen.cells) ++uses[static_cast<size_t>(Background(cell.attr))];
  const auto background = static_cast<uint8_t>(std::max_element(uses.begin(), uses.end()) - uses.begin());
  const auto attr = static_cast<uint8_t>(background << 4 | 0x07);
  // Only a terminal that erases in the current background leaves known cells.
  const bool erasesInColour = caps_.backColorErase && (caps_.colors >= 8 || background == 0);
  if (erasesInColour) SetPen(PenFor(attr), out);
  else ResetAttributes(out);
  out += caps_.clear;
  shown_.fill(Cell{' ', attr});
  known_.fill(erasesInColour);
  row_ = col_ = 1;
  valid_ = true;
}

void ScreenPainter::Paint(const VideoMemory& screen, std::string& out) {
  if (!valid_) ClearInMostUsedBackground(screen, out);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const size_t i = Index(row, col);
      const Cell& cell = screen.at(row, col);
      if (known_[i] && LooksSame(shown_[i], cell)) continue;
      if (caps_.lastCellScrolls && row == kScreenRows && col == kScreenCols) continue;
      MoveTo(row, col, screen, out);
      DrawCell(row, col, cell, out);
    }
  }
  MoveTo(screen.cursorRow, screen.cursorCol, screen, out);
  // The next typed character is echoed here in this cell's colour: choosing
  // that colour now keeps the echo down to the character itself.
  SetPen(PenFor(screen.at(screen.cursorRow, screen.cursorCol).attr), out);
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
  out += text.substr(0, static_cast<size_t>(std::max(0, width - 1)));
  Invalidate();
}

}  // namespace platform
