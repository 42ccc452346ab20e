// The screen painter: what reaches the terminal for a change of the video memory.
#include "platform/terminal_output.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal_glyphs.h"

namespace platform {
namespace {

TerminalCaps XtermCaps(int colors = 256) {
  TerminalCaps caps;
  caps.colors = colors;
  caps.backColorErase = true;
  caps.clear = "\x1b[H\x1b[2J";
  caps.cursorTo = "\x1b[%i%p1%d;%p2%dH";
  caps.cursorForward = "\x1b[%p1%dC";
  caps.resetAttributes = "\x1b[m";
  caps.bold = "\x1b[1m";
  caps.blink = "\x1b[5m";
  caps.reverse = "\x1b[7m";
  caps.foreground = colors >= 16 ? "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m" : "\x1b[3%p1%dm";
  caps.background = "\x1b[4%p1%dm";
  caps.lineDrawingOn = "\x1b(0";
  caps.lineDrawingOff = "\x1b(B";
  for (char c : std::string("jklmnqtuvwx")) caps.lineDrawing[static_cast<size_t>(c)] = c;
  return caps;
}

VideoMemory Screen(uint8_t attr = 0x07) {
  VideoMemory screen;
  screen.cells.fill(Cell{' ', attr});
  return screen;
}

void Put(VideoMemory& screen, int row, int col, std::string_view text, uint8_t attr) {
  for (char c : text) screen.at(row, col++) = Cell{static_cast<uint8_t>(c), attr};
}

// Paints `before` (whose output is dropped), then returns what `after` costs.
std::string Change(ScreenPainter& painter, const VideoMemory& before, const VideoMemory& after) {
  std::string out;
  painter.Paint(before, out);
  out.clear();
  painter.Paint(after, out);
  return out;
}

TEST(ScreenPainter, FirstPaintClearsInTheMostUsedBackground) {
  ScreenPainter painter(XtermCaps());
  VideoMemory screen = Screen(0x17);
  Put(screen, 1, 1, "Hi", 0x07);
  std::string out;
  painter.Paint(screen, out);
  // Blue background (ANSI 4) for the clear; only the two letters drawn after it.
  EXPECT_EQ(out, "\x1b[m\x1b[37m\x1b[44m\x1b[H\x1b[2J\x1b[40mHi\x1b[1;1H");
}

TEST(ScreenPainter, UnchangedScreenSendsNothing) {
  ScreenPainter painter(XtermCaps());
  VideoMemory screen = Screen();
  Put(screen, 5, 10, "Word", 0x20);
  EXPECT_EQ(Change(painter, screen, screen), "");
  // A blank's foreground cannot be seen.
  VideoMemory recoloured = screen;
  recoloured.at(20, 20).attr = 0x0E;
  EXPECT_EQ(Change(painter, screen, recoloured), "");
}

TEST(ScreenPainter, TypedCharacterCostsOneByte) {
  ScreenPainter painter(XtermCaps());
  VideoMemory screen = Screen(0x02);
  Put(screen, 5, 10, "     ", 0x20);
  screen.cursorRow = 5;
  screen.cursorCol = 10;
  std::string out;
  painter.Paint(screen, out);
  for (int i = 0; i < 4; ++i) {
    VideoMemory typed = screen;
    typed.at(5, 10 + i) = Cell{static_cast<uint8_t>('a' + i), 0x20};
    typed.cursorCol = 11 + i;
    out.clear();
    painter.Paint(typed, out);
    // The field's colour is in force from drawing it, the cursor moves by itself.
    EXPECT_EQ(out, std::string(1, static_cast<char>('a' + i)));
    screen = typed;
  }
}

TEST(ScreenPainter, CheapestWayAcrossUnchangedCells) {
  ScreenPainter painter(XtermCaps());
  VideoMemory before = Screen();
  Put(before, 3, 1, "abcdefghijklmnop", 0x07);
  VideoMemory after = before;
  after.at(3, 1).ch = 'A';
  after.at(3, 3).ch = 'C';   // one cell between: rewritten
  after.at(3, 12).ch = 'L';  // eight between: moved over
  after.cursorRow = 3;
  after.cursorCol = 13;
  EXPECT_EQ(Change(painter, before, after), "\x1b[3;1HAbC\x1b[8CL");
}

TEST(ScreenPainter, ColoursInPcOrder) {
  struct ColourCase {
    uint8_t attr;
    int colors;
    std::string expected;
  };
  const ColourCase cases[] = {
      {0x14, 256, "\x1b[31m\x1b[44m"},           // red on blue
      {0x63, 256, "\x1b[36m\x1b[43m"},           // cyan on brown
      {0x0C, 256, "\x1b[91m"},                   // light red: bright colour
      {0x0C, 8, "\x1b[1m\x1b[31m"},              // light red: bold
      {0x8E, 256, "\x1b[5m\x1b[93m"},            // blinking yellow
  };
  for (const ColourCase& c : cases) {
    ScreenPainter painter(XtermCaps(c.colors));
    VideoMemory before = Screen();
    Put(before, 2, 1, "x", 0x07);
    VideoMemory after = before;
    after.at(2, 1).attr = c.attr;
    after.cursorRow = 2;
    EXPECT_EQ(Change(painter, before, after), "\x1b[2;1H" + c.expected + "x\x1b[2;1H")
        << "attr " << int(c.attr) << " colors " << c.colors;
  }
}

TEST(ScreenPainter, AttributeSwitchedOffResetsFirst) {
  ScreenPainter painter(XtermCaps(8));
  VideoMemory before = Screen();
  Put(before, 2, 1, "x", 0x0C);
  before.cursorRow = 2;  // the bold pen stays in force
  VideoMemory after = before;
  after.at(2, 1).attr = 0x04;
  EXPECT_EQ(Change(painter, before, after), "\x1b[m\x1b[31m\x1b[40mx\x1b[2;1H");
}

TEST(ScreenPainter, WithoutUtf8UsesLineDrawingThenPlainLetters) {
  TerminalCaps caps = XtermCaps();
  caps.utf8 = false;
  ScreenPainter painter(caps);
  VideoMemory before = Screen();
  VideoMemory after = before;
  Put(after, 1, 1, "\xC9\xCD\x82\x18", 0x07);  // corner, double line, é, arrow
  after.cursorCol = 5;
  EXPECT_EQ(Change(painter, before, after), "\x1b(0lq\x1b(Be^");
}

TEST(ScreenPainter, LeavesTheColourOfTheCellUnderTheCursorWhereItDrewIt) {
  ScreenPainter painter(XtermCaps());
  VideoMemory before = Screen(0x02);
  VideoMemory after = before;
  Put(after, 16, 41, "       ", 0x20);
  Put(after, 20, 1, "Prompt", 0x02);
  after.cursorRow = 16;
  after.cursorCol = 41;
  // The prompt is drawn last, yet the new field's colour is left for the next echo.
  EXPECT_EQ(Change(painter, before, after),
            "\x1b[16;41H\x1b[30m\x1b[42m       \x1b[20;1H\x1b[32m\x1b[40mPrompt\x1b[16;41H\x1b[30m\x1b[42m");
  // A cell the paint did not draw gets no colour ahead: the cursor after a
  // filled field stands on the screen's colour, where nothing is typed.
  VideoMemory filled = after;
  Put(filled, 16, 41, "abcdefg", 0x20);
  filled.cursorCol = 48;
  std::string out;
  painter.Paint(filled, out);
  EXPECT_EQ(out, "abcdefg");
}

TEST(ScreenPainter, BottomRightCellLeftAloneWhereItWouldScroll) {
  TerminalCaps caps = XtermCaps();
  caps.lastCellScrolls = true;
  ScreenPainter painter(caps);
  VideoMemory before = Screen();
  VideoMemory after = before;
  after.at(25, 80).ch = 'x';
  after.at(25, 79).ch = 'y';
  EXPECT_EQ(Change(painter, before, after), "\x1b[25;79Hy\x1b[1;1H");
}

TEST(ScreenPainter, InvalidateDrawsEverythingAgain) {
  ScreenPainter painter(XtermCaps());
  VideoMemory screen = Screen();
  Put(screen, 4, 4, "abc", 0x07);
  std::string out;
  painter.Paint(screen, out);
  const std::string first = out;
  painter.Invalidate();
  out.clear();
  painter.Paint(screen, out);
  EXPECT_EQ(out, first);
}

TEST(ScreenPainter, NoticeIsCutToTheTerminalWidth) {
  ScreenPainter painter(XtermCaps());
  std::string out;
  painter.PaintNotice("Please enlarge", 8, out);
  EXPECT_EQ(out, "\x1b[m\x1b[H\x1b[2JPlease ");
}

TEST(ScreenPainter, KeptScreenIsTheVisibleCellsThenThePromptLine) {
  ScreenPainter painter(XtermCaps());
  VideoMemory screen = Screen(0x02);
  Put(screen, 12, 38, "DONE", 0x02);
  Put(screen, 14, 2, "a b", 0x1E);
  screen.cursorRow = 12;
  std::string out;
  painter.ResetAttributes(out);  // as the exit leaves it
  out.clear();
  painter.PaintKeptScreen(screen, out);
  // Blank rows and the blanks around a row's text stay unsent; the blank
  // between two letters keeps its row's colours.
  EXPECT_EQ(out, "\x1b[12;38H\x1b[32m\x1b[40mDONE\x1b[m\x1b[14;2H\x1b[93m\x1b[44ma b\x1b[m\x1b[15;1H");
}

TEST(TerminalGlyphs, EveryVisibleCodeHasAStandIn) {
  for (int code = 0x20; code < 0x7F; ++code)
    EXPECT_EQ(FallbackFor(static_cast<uint8_t>(code)).plain, static_cast<char>(code));
  for (int code = 1; code < 256; ++code) {
    if (code == 0x20 || code == 0xFF) continue;
    const char plain = FallbackFor(static_cast<uint8_t>(code)).plain;
    EXPECT_TRUE(plain > 0x20 && plain < 0x7F) << "code " << code;
  }
  EXPECT_EQ(FallbackFor(0xCD).lineDrawing, 'q');
  EXPECT_EQ(FallbackFor(0xBA).lineDrawing, 'x');
  EXPECT_EQ(FallbackFor(0x82).lineDrawing, 0);
}

TEST(TerminalCaps, PaddingIsRemoved) {
  EXPECT_EQ(WithoutPadding("\x1b[H\x1b[J$<50>"), "\x1b[H\x1b[J");
  EXPECT_EQ(WithoutPadding("a$<2*/>b$"), "ab$");
}

}  // namespace
}  // namespace platform
