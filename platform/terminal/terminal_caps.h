// SPDX-License-Identifier: GPL-3.0-or-later
// What the painter knows of a terminal: its control strings, padding removed,
// and what it can do.
#pragma once

#include <array>
#include <string>
#include <string_view>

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

// A capability with its parameters filled in, padding removed; empty where the
// terminal lacks it.
std::string Parameterized(const std::string& capability, int a, int b = 0);

}  // namespace platform
