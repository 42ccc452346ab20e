// SPDX-License-Identifier: GPL-3.0-or-later
// The console procedures: where written characters land and which rows they mark.
#include <string>

#include <gtest/gtest.h>

#include "platform/console/console.h"

namespace {

using namespace platform;

// PutChars fills rows in turn and never scrolls: past the bottom-right cell
// the cursor stays there and each further character takes that cell.
TEST(Console, PutCharsWrapsRowsAndStopsAtTheBottomRightCell) {
  const struct {
    int row, col;
    std::string text;
    int endRow, endCol;
    uint32_t marked;  // the rows written, bit row - 1
    const char* rowText;  // the starting row from column 1 afterwards
    const char* nextRowText;  // the row below it from column 1
  } cases[] = {
      {3, 5, "abc", 3, 8, 1u << 2, "    abc", ""},
      {3, 78, "abc", 4, 1, 1u << 2, "", ""},
      {3, 79, "abcd", 4, 3, 1u << 2 | 1u << 3, "", "cd"},
      {25, 78, "abc", 25, 80, 1u << 24, "", ""},
      {25, 78, "abcdef", 25, 80, 1u << 24, "", ""},
      {24, 80, "xyz", 25, 3, 1u << 23 | 1u << 24, "", "yz"},
      {7, 1, "", 7, 1, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.row) + "," + std::to_string(c.col));
    SetTextAttr(0x1E);
    ClearScreen();
    Video().MarkShown();
    MoveCursor(c.row, c.col);
    PutChars(c.text);
    EXPECT_EQ(CursorRow(), c.endRow);
    EXPECT_EQ(CursorCol(), c.endCol);
    EXPECT_EQ(Video().changedRows, c.marked);
    if (*c.rowText) {
      EXPECT_EQ(RowText(c.row, 1, 7), c.rowText);
    }
    if (*c.nextRowText) {
      EXPECT_EQ(RowText(c.row + 1, 1, 2), c.nextRowText);
    }
  }
  // Past the bottom-right cell: the last character stays there.
  ClearScreen();
  MoveCursor(25, 78);
  PutChars("abcdef");
  EXPECT_EQ(RowText(25, 78, 3), "abf");
  EXPECT_EQ(AttrAt(25, 80), 0x1E);
  // The end of a row: its last cells, then the next row's first.
  ClearScreen();
  MoveCursor(3, 78);
  PutChars("abcd");
  EXPECT_EQ(RowText(3, 78, 3), "abc");
  EXPECT_EQ(RowText(4, 1, 2), "d ");
  SetTextAttr(0x07);
}

}  // namespace
