// SPDX-License-Identifier: GPL-3.0-or-later
// An 80x25 terminal emulator (libvterm) that a painter's bytes are fed into
// and whose cells are compared with the video memory they should show.
#pragma once

#include <vterm.h>

#include <array>
#include <string>

#include "platform/console/console.h"
#include "platform/terminal/terminal_output.h"
#include "platform/text/cp437.h"

namespace screen_test {

inline constexpr std::array<int, 8> kAnsiToPc{0, 4, 2, 6, 1, 5, 3, 7};

// An 80x25 terminal that the painter's bytes are fed into.
class VtermScreen {
 public:
  VtermScreen() : vt_(vterm_new(platform::kScreenRows, platform::kScreenCols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~VtermScreen() { vterm_free(vt_); }
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }

  // The first cell that differs from what `screen` asks for, described; empty
  // when the terminal shows the screen (text, colours, cursor).
  std::string Mismatch(const platform::VideoMemory& screen, const platform::TerminalCaps& caps, bool skipBottomRight) const {
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      for (int col = 1; col <= platform::kScreenCols; ++col) {
        if (skipBottomRight && row == platform::kScreenRows && col == platform::kScreenCols) continue;
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
        const platform::Cell& want = screen.at(row, col);
        const bool blank = want.ch == ' ' || want.ch == 0;
        const char32_t shown = cell.chars[0] ? cell.chars[0] : U' ';
        const int fg = want.attr & 0x0F, bg = (want.attr >> 4) & 7;
        bool ok = shown == (blank ? U' ' : platform::Cp437ToUnicode(want.ch));
        if (caps.colors >= 8) {
          ok = ok && Colour(cell.bg, false) == bg;
          if (!blank) ok = ok && (caps.colors >= 16 ? Colour(cell.fg, true) == fg : Colour(cell.fg, true) == (fg & 7));
          if (!blank && caps.colors < 16) ok = ok && cell.attrs.bold == ((fg & 8) != 0);
        } else {
          ok = ok && cell.attrs.reverse == (bg != 0);
        }
        if (!ok)
          return "row " + std::to_string(row) + " col " + std::to_string(col) + ": shows U+" +
                 std::to_string(static_cast<uint32_t>(shown)) + " fg " + std::to_string(Colour(cell.fg, true)) +
                 " bg " + std::to_string(Colour(cell.bg, false)) + ", wanted attr " + std::to_string(want.attr);
      }
    }
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
    if (cursor.row + 1 != screen.cursorRow || cursor.col + 1 != screen.cursorCol)
      return "cursor at " + std::to_string(cursor.row + 1) + "," + std::to_string(cursor.col + 1);
    return {};
  }

 private:
  // The PC colour index of a colour; the defaults read as 7 and 0.
  int Colour(VTermColor color, bool foreground) const {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) return foreground ? 7 : 0;
    if (VTERM_COLOR_IS_INDEXED(&color)) {
      const int i = color.indexed.idx;
      return i < 16 ? (i & 8) | kAnsiToPc[static_cast<size_t>(i & 7)] : -1;
    }
    for (int i = 0; i < 16; ++i) {
      VTermColor p;
      vterm_state_get_palette_color(vterm_obtain_state(vt_), i, &p);
      if (p.rgb.red == color.rgb.red && p.rgb.green == color.rgb.green && p.rgb.blue == color.rgb.blue)
        return (i & 8) | kAnsiToPc[static_cast<size_t>(i & 7)];
    }
    return -1;
  }

  VTerm* vt_;
  VTermScreen* screen_;
};

}  // namespace screen_test
