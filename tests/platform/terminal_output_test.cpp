// SPDX-License-Identifier: GPL-3.0-or-later
// The screen painter: what reaches the terminal for a change of the video memory.
#include "platform/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifdef KELVARON_HAVE_VTERM
#include "tests/support/vterm_screen.h"
#endif

#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/terminal_terminfo.h"
#include "platform/text/cp437.h"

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

// The first drawing draws every row, marked or not: a row it drew is known
// as drawn, so a later screen that blanks it sends the blanking.
TEST(ScreenPainter, FirstDrawingCountsForTheRowsItWasNotAskedFor) {
  ScreenPainter painter(XtermCaps());
  VideoMemory first = Screen();
  Put(first, 2, 1, "Hi", 0x07);
  first.changedRows = 1;  // row 1 alone marked
  std::string out;
  painter.Paint(first, out);
  EXPECT_NE(out.find("Hi"), std::string::npos);
  out.clear();
  painter.Paint(Screen(), out);
  EXPECT_EQ(out, "\x1b[H\x1b[2J");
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

// A run of blanks in one colour between two letters: erased with the cursor
// moved on where that is shorter, printed where not, and never erased where
// the erase would not give the run's background.
TEST(ScreenPainter, ErasesARunOfBlanksWhereThatIsShorter) {
  struct EraseCase {
    const char* name;
    int run;
    bool eraseChars, backColorErase;
    int colors;
    uint8_t runAttr;
    std::string expected;  // after "\x1b[3;1H" and the pen of the run
  };
  const EraseCase cases[] = {
      {"long coloured run", 20, true, true, 256, 0x47, "\x1b[20X\x1b[20Cz"},
      {"long run without colours, erased plain", 20, true, false, 0, 0x07, "\x1b[20X\x1b[20Cz"},
      {"short run is printed", 4, true, true, 256, 0x47, "    z"},
      {"no erase without colour erase", 20, true, false, 256, 0x47, std::string(20, ' ') + "z"},
      {"no erase capability", 20, false, true, 256, 0x47, std::string(20, ' ') + "z"},
  };
  for (const EraseCase& c : cases) {
    TerminalCaps caps = XtermCaps(c.colors);
    caps.eraseChars = c.eraseChars ? "\x1b[%p1%dX" : "";
    caps.backColorErase = c.backColorErase;
    caps.clearToLineEnd = "\x1b[K";
    ScreenPainter painter(caps);
    VideoMemory before = Screen();
    Put(before, 3, 1, std::string(c.run + 1, 'x'), 0x07);
    Put(before, 3, c.run + 2, std::string(40 - c.run - 1, 'y'), 0x07);
    VideoMemory after = Screen();
    Put(after, 3, 1, std::string(c.run, ' '), c.runAttr);
    Put(after, 3, c.run + 1, "z", c.runAttr);
    Put(after, 3, c.run + 2, std::string(40 - c.run - 1, 'y'), 0x07);
    after.cursorRow = 3;
    after.cursorCol = c.run + 2;
    const std::string pen = c.runAttr == 0x47 ? "\x1b[41m" : "";
    const std::string out = Change(painter, before, after);
    EXPECT_TRUE(out.starts_with("\x1b[3;1H" + pen + c.expected)) << c.name << ": " << out;
  }
}

// A row goes out as its changed cells, cleared from where its blank tail
// starts, or cleared from its first change, whichever is shortest; the ways
// that cannot win are not built, and none that would win is passed over.
TEST(ScreenPainter, RowTakesItsShortestWay) {
  TerminalCaps caps = XtermCaps();
  caps.clearToLineEnd = "\x1b[K";
  caps.eraseChars = "\x1b[%p1%dX";
  const struct {
    const char* before;
    uint8_t beforeAttr;
    const char* after;
    uint8_t afterAttr;
    int afterCol;
    const char* sent;
  } cases[] = {
      // One cell changed: drawn alone.
      {"abcdefghijklmnop", 0x07, "Xbcdefghijklmnop", 0x07, 1, "\x1b[5;1HX\x1b[1;1H"},
      // Shorter text over longer: the rest cleared from the tail.
      {"abcdefghijklmnop", 0x17, "a b c d", 0x07, 1, "\x1b[5;1H\x1b[40ma b c d\x1b[K\x1b[1;1H"},
      {"one two three four five", 0x07, "1   2   3", 0x07, 1, "\x1b[5;1H1   2   3\x1b[K\x1b[1;1H"},
      // New text further on in other colours: cleared from the first change, then the text.
      {"abcdefghijklmnop", 0x07, "a  b  c  d", 0x1E, 20,
       "\x1b[5;1H\x1b[K\x1b[19C\x1b[93m\x1b[44ma  b  c  d\x1b[1;1H"},
      // Every other pair blanked: printed through the pairs kept.
      {"abcdefghijklmnop", 0x07, "ab  ef  ij  mn", 0x07, 1, "\x1b[5;3H  ef  ij  mn  \x1b[1;1H"},
      // Only the first word kept: the rest cleared in the screen's background.
      {"one two three four five", 0x1F, "one", 0x1F, 1, "\x1b[5;4H\x1b[40m\x1b[K\x1b[1;1H"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    ScreenPainter painter(caps);
    VideoMemory before = Screen();
    Put(before, 5, 1, c.before, c.beforeAttr);
    VideoMemory after = Screen();
    Put(after, 5, c.afterCol, c.after, c.afterAttr);
    after.changedRows = 1u << 4;
    EXPECT_EQ(Change(painter, before, after), c.sent);
  }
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

// Broken at blanks, the last column left free; a word longer than a line is cut.
TEST(ScreenPainter, NoticeIsBrokenToTheTerminalWidth) {
  ScreenPainter painter(XtermCaps());
  std::string out;
  painter.PaintNotice("Please enlargement", 8, out);
  EXPECT_EQ(out, "\x1b[m\x1b[H\x1b[2JPlease\r\nenlarge\r\nment");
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

// ---------------------------------------------------------------------------
// Painting checked on real terminal descriptions: the bytes are replayed
// through a terminal emulator and the result compared cell by cell, and every
// update is held to its byte bounds.

#ifdef KELVARON_HAVE_VTERM

using Emulator = screen_test::VtermScreen;

// A terminal type's caps as the program reads them.
std::optional<TerminalCaps> CapsOf(const std::string& type) { return DescribeTerminalType(type, true); }

// The field the keys below type into: the sign-in's name field, 7 wide.
constexpr int kFieldRow = 16, kFieldCol = 41, kFieldWidth = 7;

VideoMemory SignInLike() {
  VideoMemory screen = Screen(0x02);
  Put(screen, 1, 5, std::string(69, '*'), 0x02);
  Put(screen, 2, 5, "*                    KELVARON 3 OSTREL LEARNING                     *", 0x02);
  Put(screen, 4, 5, std::string(69, '*'), 0x02);
  Put(screen, 16, 1, "Enter your name (7 characters maximum): ", 0x02);
  Put(screen, kFieldRow, kFieldCol, std::string(kFieldWidth, ' '), 0x20);
  Put(screen, 18, 1, "What drive for your lesson data (blank for default drive)? : ", 0x02);
  Put(screen, 18, 62, " ", 0x20);
  Put(screen, 20, 1, "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done.", 0x02);
  screen.cursorRow = kFieldRow;
  screen.cursorCol = kFieldCol;
  return screen;
}

VideoMemory MenuLike() {
  VideoMemory screen = Screen(0x1E);
  Put(screen, 1, 32, "MAIN MENU", 0x1E);
  Put(screen, 3, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", 0x1B);
  for (int row = 4; row <= 12; ++row) {
    Put(screen, row, 1, "\xBA", 0x1B);
    Put(screen, row, 80, "\xBA", 0x1B);
  }
  Put(screen, 5, 10, "A - Lessons", 0x1C);
  Put(screen, 6, 10, "B - Display or print words", 0x1E);
  Put(screen, 7, 10, "C - Edit or look up a word", 0x1E);
  Put(screen, 13, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", 0x1B);
  Put(screen, 22, 1, "Choose an option: ", 0x1E);
  Put(screen, 22, 19, " ", 0x4F);
  Put(screen, 25, 1, "Version 3.0", 0x1E);
  screen.cursorRow = 22;
  screen.cursorCol = 19;
  return screen;
}

VideoMemory StatusLike() {
  VideoMemory screen = MenuLike();
  screen.MarkAllRowsChanged();
  for (int row = 5; row <= 8; ++row) Put(screen, row, 2, std::string(78, ' '), 0x1E);
  Put(screen, 1, 32, "LESSON STATUS   ", 0x1E);
  Put(screen, 5, 4, "Next lesson: New Word", 0x1F);
  Put(screen, 6, 4, "Words due: 12", 0x1E);
  Put(screen, 22, 1, "1 - Start   * - Leave    ", 0x1E);
  screen.cursorCol = 26;
  return screen;
}

// Rows of blank colour swatches, ten cells each, the background turned by
// `turn`: the runs an erase shortens.
VideoMemory ColourGridLike(int turn) {
  VideoMemory screen = Screen(0x07);
  for (int row = 3; row <= 18; ++row)
    for (int swatch = 0; swatch < 8; ++swatch)
      Put(screen, row, 1 + swatch * 10, std::string(9, ' '), static_cast<uint8_t>(((swatch + row + turn) % 8) << 4));
  Put(screen, 1, 30, "COLOR CHANGE SCREEN", 0x0E);
  screen.cursorRow = 22;
  screen.cursorCol = 1;
  screen.MarkAllRowsChanged();
  return screen;
}

// One change of the screen and the most bytes it may cost (0: only the
// repaint bound).
struct ScreenChange {
  const char* name;
  std::function<std::vector<VideoMemory>()> before;  // painted one after the other
  std::function<void(VideoMemory&)> change;
  size_t most = 0;
};

void TypeAt(VideoMemory& screen, char c) {
  screen.at(screen.cursorRow, screen.cursorCol) = Cell{static_cast<uint8_t>(c), 0x20};
  ++screen.cursorCol;
}

// The sign-in and each step of typing `text` into its name field.
std::vector<VideoMemory> SignInTyped(std::string_view text) {
  std::vector<VideoMemory> steps{SignInLike()};
  for (char c : text) {
    steps.push_back(steps.back());
    TypeAt(steps.back(), c);
  }
  return steps;
}

const std::vector<ScreenChange>& Changes() {
  static const std::vector<ScreenChange> changes{
      {"first typed character", [] { return SignInTyped(""); }, [](VideoMemory& s) { TypeAt(s, 'o'); }, 1},
      {"typed character mid-field", [] { return SignInTyped("ost"); }, [](VideoMemory& s) { TypeAt(s, 'r'); }, 1},
      {"character into the field's last place", [] { return SignInTyped("ostrel"); },
       [](VideoMemory& s) { TypeAt(s, 'a'); }, 1},
      {"BACKSPACE", [] { return SignInTyped("ost"); },
       [](VideoMemory& s) {
         --s.cursorCol;
         s.at(s.cursorRow, s.cursorCol) = Cell{' ', 0x20};
       },
       4},
      {"BACKSPACE from behind a full field", [] { return SignInTyped("ostrela"); },
       [](VideoMemory& s) {
         --s.cursorCol;
         s.at(s.cursorRow, s.cursorCol) = Cell{' ', 0x20};
       },
       4},
      {"LEFT", [] { return SignInTyped("ost"); }, [](VideoMemory& s) { --s.cursorCol; }, 3},
      {"RIGHT", [] {
         std::vector<VideoMemory> steps = SignInTyped("ost");
         steps.push_back(steps.back());
         steps.back().cursorCol = kFieldCol;
         return steps;
       },
       [](VideoMemory& s) { ++s.cursorCol; }, 3},
      {"HOME", [] { return SignInTyped("ostrel"); }, [](VideoMemory& s) { s.cursorCol = kFieldCol; }, 4},
      {"TAB to the next field", [] { return SignInTyped("ost"); },
       [](VideoMemory& s) {
         s.cursorRow = 18;
         s.cursorCol = 62;
       },
       8},
      {"sign-in to main menu", [] { return SignInTyped("ostrel"); }, [](VideoMemory& s) { s = MenuLike(); }},
      {"main menu to status", [] { return std::vector{MenuLike()}; }, [](VideoMemory& s) { s = StatusLike(); }},
      {"status to main menu", [] { return std::vector{StatusLike()}; }, [](VideoMemory& s) { s = MenuLike(); }},
      {"main menu to sign-in", [] { return std::vector{MenuLike()}; }, [](VideoMemory& s) { s = SignInLike(); }},
      {"a message line written and the cursor back", [] { return std::vector{MenuLike()}; },
       [](VideoMemory& s) {
         Put(s, 23, 1, "Illegal Entry - Please enter A-E, 1-6, or *", 0x1C);
         s.cursorRow = 22;
         s.cursorCol = 19;
       }},
      {"a long row replaced by a short one", [] { return std::vector{StatusLike()}; },
       [](VideoMemory& s) { Put(s, 22, 1, "OK" + std::string(23, ' '), 0x1E); }},
      {"the whole screen recoloured", [] { return std::vector{MenuLike()}; },
       [](VideoMemory& s) {
         for (Cell& cell : s.cells) cell.attr = static_cast<uint8_t>((cell.attr & 0x0F) | 0x40);
         s.MarkAllRowsChanged();
       }},
      {"the screen cleared", [] { return std::vector{MenuLike()}; },
       [](VideoMemory& s) {
         s.cells.fill(Cell{' ', 0x07});
         s.MarkAllRowsChanged();
       }},
      {"colour grid rows recoloured", [] { return std::vector{ColourGridLike(0)}; },
       [](VideoMemory& s) { s = ColourGridLike(1); }},
      {"the bottom-right cell", [] { return std::vector{MenuLike()}; }, [](VideoMemory& s) { s.at(25, 80) = Cell{'x', 0x1E}; }},
  };
  return changes;
}

// What a freshly started painter sends for the screen.
size_t RepaintBytes(const TerminalCaps& caps, const VideoMemory& screen) {
  ScreenPainter fresh(caps);
  std::string out;
  fresh.Paint(screen, out);
  return out.size();
}

class PaintedOnTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(PaintedOnTerminal, EveryChangeShowsRightAndCostsNoMoreThanItsRepaint) {
  const std::optional<TerminalCaps> caps = CapsOf(GetParam());
  if (!caps) GTEST_SKIP() << "no terminfo entry for " << GetParam();
  for (const ScreenChange& c : Changes()) {
    SCOPED_TRACE(c.name);
    ScreenPainter painter(*caps);
    Emulator terminal;
    VideoMemory screen;
    std::string out;
    for (const VideoMemory& step : c.before()) {
      screen = step;
      out.clear();
      painter.Paint(screen, out);
      terminal.Feed(out);
      ASSERT_EQ(terminal.Mismatch(screen, *caps, caps->lastCellScrolls), "") << "before";
    }
    screen.MarkShown();
    c.change(screen);
    out.clear();
    painter.Paint(screen, out);
    terminal.Feed(out);
    EXPECT_EQ(terminal.Mismatch(screen, *caps, caps->lastCellScrolls), "");
    EXPECT_LE(out.size(), RepaintBytes(*caps, screen));
    // The bounds of the keys hold where the terminal has short moves.
    if (c.most > 0 && std::string_view(GetParam()) == "xterm-256color") {
      EXPECT_LE(out.size(), c.most);
    }
  }
}

// Random sequences of writes: text runs, blank runs, colours and cursor
// places, each shown on the rows the video memory marks as written.
TEST_P(PaintedOnTerminal, RandomChangesShowRight) {
  const std::optional<TerminalCaps> caps = CapsOf(GetParam());
  if (!caps) GTEST_SKIP() << "no terminfo entry for " << GetParam();
  std::mt19937 random(14);
  auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  constexpr std::array<uint8_t, 6> kAttrs{0x07, 0x02, 0x20, 0x1E, 0x4F, 0x8E};
  constexpr std::string_view kGlyphs = "abcXYZ \xCD\xBA\xC9\x82\x18 ";
  ScreenPainter painter(*caps);
  Emulator terminal;
  VideoMemory screen = Screen(0x07);
  for (int step = 0; step < 300; ++step) {
    const int writes = pick(0, 3) == 0 ? 40 : pick(0, 4);
    for (int w = 0; w < writes; ++w) {
      const int row = pick(1, kScreenRows), col = pick(1, kScreenCols);
      const int length = pick(1, kScreenCols - col + 1);
      const uint8_t attr = kAttrs[static_cast<size_t>(pick(0, kAttrs.size() - 1))];
      const bool blanks = pick(0, 2) == 0;
      for (int c = col; c < col + length; ++c)
        screen.at(row, c) = Cell{blanks ? uint8_t{' '} : static_cast<uint8_t>(kGlyphs[static_cast<size_t>(pick(0, kGlyphs.size() - 1))]), attr};
    }
    if (pick(0, 1) == 0) {
      screen.cursorRow = pick(1, kScreenRows);
      screen.cursorCol = pick(1, kScreenCols);
    }
    std::string out;
    painter.Paint(screen, out);
    terminal.Feed(out);
    ASSERT_EQ(terminal.Mismatch(screen, *caps, caps->lastCellScrolls), "") << "step " << step;
    ASSERT_LE(out.size(), RepaintBytes(*caps, screen)) << "step " << step;
    screen.MarkShown();
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, PaintedOnTerminal,
                         ::testing::Values("xterm-256color", "screen-256color", "linux", "vt100"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

#endif  // KELVARON_HAVE_VTERM

}  // namespace
}  // namespace platform
