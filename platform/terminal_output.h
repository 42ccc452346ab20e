// Brings the terminal from what it shows to the video memory, sending only the
// cells that changed, the colour changes they need and the cursor.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

// The terminal's control strings (terminfo, padding removed) and what it can do.
struct TerminalCaps {
  bool utf8 = true;               // glyphs go out as UTF-8; otherwise line drawing and plain letters
  int colors = 0;                 // 0 (none), 8, or 16 and more
  bool backColorErase = false;    // clearing paints the current background
  bool lastCellScrolls = false;   // writing the bottom-right cell scrolls the screen
  std::string clear;              // clear and home
  std::string cursorTo;           // cup, parameters row and column from 0
  std::string cursorForward;      // cuf, parameter count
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
  // Appends to `out` what makes the terminal show `screen`.
  void Paint(const VideoMemory& screen, std::string& out);
  // A one-line message on a cleared terminal, cut to `width`.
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

  Pen PenFor(uint8_t attr) const;
  bool PenFits(const Cell& cell) const;  // the cell looks right in the current pen
  void SetPen(const Pen& pen, std::string& out);
  void PutGlyph(uint8_t code, std::string& out);
  size_t GlyphCost(uint8_t code) const;
  void MoveTo(int row, int col, const VideoMemory& screen, std::string& out);
  void DrawCell(int row, int col, const Cell& cell, std::string& out);
  void ClearInMostUsedBackground(const VideoMemory& screen, std::string& out);

  TerminalCaps caps_;
  std::array<Cell, kScreenRows * kScreenCols> shown_{};
  std::array<bool, kScreenRows * kScreenCols> known_{};  // false: the cell must be drawn
  bool valid_ = false;
  std::optional<Pen> pen_;
  bool lineDrawingOn_ = false;
  int row_ = 0, col_ = 0;  // the terminal's cursor, 1-based; 0 when unknown
};

}  // namespace platform
