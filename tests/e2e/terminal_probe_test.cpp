// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal backend in a real pseudo-terminal, driven through the probe program:
// glyphs, colours, key pairs, resizing, and the terminal put back on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/e2e/harness.h"

namespace {

constexpr int kKeyRow = 12;

// The 256 glyphs the probe draws on rows 3-6, 64 to a row (code 0 shows as a blank).
constexpr std::u32string_view kGlyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !\"#$%&'()*+,-./0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

e2e::ProgramOptions Probe(std::vector<std::string> env = {}, std::string term = "xterm-256color") {
  e2e::ProgramOptions options;
  options.path = e2e::BuildPath("kelvaron-probe");
  options.env = std::move(env);
  options.term = std::move(term);
  return options;
}

class ProbeTerminal : public ::testing::Test {
 protected:
  void Start(const e2e::ProgramOptions& options) {
    probe_.emplace(options);
    ASSERT_TRUE(probe_->Started());
    ASSERT_TRUE(probe_->WaitForReady());
  }
  // Sends one key's bytes and returns the pair the probe shows, "cc ee".
  std::string PairFor(std::string_view bytes) {
    probe_->SendKeys(bytes);
    if (!probe_->WaitForReady()) return "no answer";
    return probe_->Text(kKeyRow).substr(4, 5);
  }
  std::optional<e2e::PtySession> probe_;
};

TEST(ProbeStart, RefusesTerminalsItCannotDrive) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"no-such-terminal", "kelvaron-probe: unknown terminal type \"no-such-terminal\""},
      {"dumb", "kelvaron-probe: terminal type \"dumb\" cannot place the cursor"},
  };
  for (const auto& [term, message] : cases) {
    e2e::PtySession probe(Probe({}, term));
    EXPECT_EQ(probe.WaitForExit(), 1) << term;
    EXPECT_NE(probe.AllOutput().find(message), std::string::npos) << probe.AllOutput();
  }
}

TEST(ProbeStart, NeedsATerminalOnBothSides) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {" </dev/null", "kelvaron-probe: standard input is not a terminal"},
      {" >/dev/null", "kelvaron-probe: standard output is not a terminal"},
  };
  for (const auto& [redirection, message] : cases) {
    e2e::ProgramOptions shell;
    shell.path = "/bin/sh";
    shell.args = {"-c", "'" + e2e::BuildPath("kelvaron-probe") + "'" + redirection + "; echo status $?"};
    e2e::PtySession probe(shell);
    EXPECT_EQ(probe.WaitForExit(), 0);
    EXPECT_NE(probe.AllOutput().find(message), std::string::npos) << probe.AllOutput();
    EXPECT_NE(probe.AllOutput().find("status 1"), std::string::npos) << probe.AllOutput();
  }
}

// tmux's description has no back-colour erase, so there every cell is drawn.
TEST_F(ProbeTerminal, DrawsEveryCodeAsItsGlyph) {
  for (const std::string term : {"xterm-256color", "tmux-256color", "linux"}) {
    Start(Probe({}, term));
    for (int code = 0; code < 256; ++code) {
      const e2e::ScreenCell cell = probe_->CellAt(3 + code / 64, 1 + code % 64);
      EXPECT_EQ(cell.ch, kGlyphs[static_cast<size_t>(code)]) << term << " code " << code;
    }
    EXPECT_EQ(probe_->CellAt(9, 2).bg, 1) << term;
    EXPECT_EQ(probe_->Text(1).substr(0, 25), " KELVARON TERMINAL PROBE ") << term;
  }
}

TEST_F(ProbeTerminal, TmuxKeys) {
  Start(Probe({}, "tmux-256color"));
  EXPECT_EQ(PairFor("\x1bOP"), "00 3B");
  EXPECT_EQ(PairFor("\x1bh"), "00 23");
  EXPECT_EQ(PairFor("\x1b[5;5~"), "00 84");
  EXPECT_EQ(PairFor("\x1b[1;5D"), "00 73");
  EXPECT_EQ(PairFor("\x1b[Z"), "00 0F");
}

// Inside tmux TERM often names another terminal; tmux's keys still arrive.
TEST_F(ProbeTerminal, TmuxKeysUnderAnotherDescription) {
  const std::vector<std::tuple<std::string_view, std::string_view, std::string>> keys{
      {"HOME", "\x1b[1~", "00 47"}, {"END", "\x1b[4~", "00 4F"}, {"Shift-TAB", "\x1b[Z", "00 0F"},
      {"F1", "\x1bOP", "00 3B"},    {"F5", "\x1b[15~", "00 3F"},
  };
  for (const std::string term : {"xterm-256color", "screen-256color", "linux"}) {
    Start(Probe({}, term));
    for (const auto& [name, bytes, pair] : keys) EXPECT_EQ(PairFor(bytes), pair) << term << " " << name;
  }
}

TEST_F(ProbeTerminal, MapsPcColoursToTheTerminal) {
  Start(Probe());
  for (int fg = 0; fg < 16; ++fg) {
    const e2e::ScreenCell cell = probe_->CellAt(8, 1 + fg);
    EXPECT_EQ(cell.fg, fg) << "foreground " << fg;
    EXPECT_EQ(cell.bg, 0);
    EXPECT_FALSE(cell.bold);
  }
  for (int bg = 0; bg < 8; ++bg) {
    const e2e::ScreenCell cell = probe_->CellAt(9, 1 + bg);
    EXPECT_EQ(cell.bg, bg) << "background " << bg;
    EXPECT_EQ(cell.fg, 15);
  }
  const e2e::ScreenCell blinking = probe_->CellAt(9, 10);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(blinking.fg, 14);
  EXPECT_FALSE(probe_->CellAt(9, 1).blink);
}

// NO_COLOR: the attributes of a terminal without colours, bright as bold and a
// coloured background reversed; an empty NO_COLOR keeps the colours.
TEST_F(ProbeTerminal, NoColorDrawsInTheMonochromeAttributes) {
  Start(Probe({"NO_COLOR=1"}));
  const e2e::ScreenCell bright = probe_->CellAt(8, 1 + 12);
  EXPECT_EQ(bright.fg, 7);
  EXPECT_TRUE(bright.bold);
  EXPECT_EQ(probe_->CellAt(8, 1 + 4).fg, 7);
  EXPECT_FALSE(probe_->CellAt(8, 1 + 4).bold);
  EXPECT_TRUE(probe_->CellAt(9, 2).reverse);
  Start(Probe({"NO_COLOR="}));
  EXPECT_EQ(probe_->CellAt(8, 1 + 12).fg, 12);
}

TEST_F(ProbeTerminal, EightColourTerminalShowsBrightAsBold) {
  Start(Probe({}, "xterm"));
  const e2e::ScreenCell bright = probe_->CellAt(8, 1 + 12);  // light red
  EXPECT_EQ(bright.fg, 4);
  EXPECT_TRUE(bright.bold);
  const e2e::ScreenCell dark = probe_->CellAt(8, 1 + 4);  // red
  EXPECT_EQ(dark.fg, 4);
  EXPECT_FALSE(dark.bold);
  EXPECT_EQ(probe_->CellAt(9, 2).bg, 1);  // blue
}

TEST_F(ProbeTerminal, WithoutUtf8FallsBackToLineDrawingAndPlainLetters) {
  Start(Probe({"LANG=C", "LC_ALL=C"}));
  // Row 10: double box line, arrows, then é ñ ü Ç.
  EXPECT_EQ(probe_->CellAt(10, 1).ch, U'┌');
  EXPECT_EQ(probe_->CellAt(10, 2).ch, U'─');
  EXPECT_EQ(probe_->CellAt(10, 4).ch, U'┬');
  EXPECT_EQ(probe_->Text(10).substr(0, 21), "\u250C\u2500\u2500\u252C\u2500\u2500\u2510");
  EXPECT_EQ(probe_->CellAt(10, 9).ch, U'^');  // xterm has no line-drawing arrows
  EXPECT_EQ(probe_->CellAt(10, 14).ch, U'e');
  EXPECT_EQ(probe_->CellAt(10, 15).ch, U'n');
  EXPECT_EQ(probe_->CellAt(10, 17).ch, U'C');
  // No glyph is left blank: codes 1-31 all show something.
  for (int code = 1; code < 32; ++code) EXPECT_NE(probe_->CellAt(3, 1 + code).ch, U' ') << "code " << code;
  // A character the locale cannot hold rings for each of its bytes, and the
  // keys after it still arrive.
  EXPECT_EQ(PairFor("\xC3\xA9z"), "7A 00");
  EXPECT_EQ(probe_->Bells(), 2);
  EXPECT_EQ(PairFor("\x1bh"), "00 23");
}

TEST_F(ProbeTerminal, Utf8LocaleThatIsNotInstalledStillDrawsGlyphs) {
  Start(Probe({"LANG=xx_YY.UTF-8", "LC_ALL=xx_YY.UTF-8"}));
  EXPECT_EQ(probe_->CellAt(10, 1).ch, U'╔');
  EXPECT_EQ(probe_->CellAt(10, 14).ch, U'é');
  EXPECT_EQ(PairFor("\xC3\xA9"), "82 00");
}

TEST_F(ProbeTerminal, KeysArriveAsPcPairs) {
  Start(Probe());
  const std::vector<std::tuple<std::string_view, std::string_view, std::string>> keys{
      {"F1", "\x1bOP", "00 3B"},
      {"F10", "\x1b[21~", "00 44"},
      {"ALT-H", "\x1bh", "00 23"},
      {"ALT-M", "\x1bm", "00 32"},
      {"Shift-TAB", "\x1b[Z", "00 0F"},
      {"Up", "\x1bOA", "00 48"},
      {"Down", "\x1bOB", "00 50"},
      {"Left", "\x1bOD", "00 4B"},
      {"Right", "\x1bOC", "00 4D"},
      {"HOME", "\x1bOH", "00 47"},
      {"END", "\x1bOF", "00 4F"},
      {"Up, normal cursor keys", "\x1b[A", "00 48"},
      {"HOME, normal cursor keys", "\x1b[H", "00 47"},
      {"INS", "\x1b[2~", "00 52"},
      {"DEL", "\x1b[3~", "00 53"},
      {"PGUP", "\x1b[5~", "00 49"},
      {"PGDN", "\x1b[6~", "00 51"},
      {"Ctrl-PGUP", "\x1b[5;5~", "00 84"},
      {"Ctrl-PGDN", "\x1b[6;5~", "00 76"},
      {"Ctrl-Left", "\x1b[1;5D", "00 73"},
      {"Ctrl-Right", "\x1b[1;5C", "00 74"},
      {"Ctrl-END", "\x1b[1;5F", "00 75"},
      {"BACKSPACE as ^?", "\x7f", "08 00"},
      {"BACKSPACE as ^H", "\x08", "08 00"},
      {"ENTER", "\r", "0D 00"},
      {"TAB", "\t", "09 00"},
      {"Ctrl-Q", "\x11", "11 00"},
      {"Ctrl-S", "\x13", "13 00"},
      {"é", "\xC3\xA9", "82 00"},
      {"Ç", "\xC3\x87", "80 00"},
      {"plain letter", "z", "7A 00"},
  };
  for (const auto& [name, bytes, pair] : keys) EXPECT_EQ(PairFor(bytes), pair) << name;
}

TEST_F(ProbeTerminal, CtrlKeysWorkWhereTheDescriptionLacksThem) {
  Start(Probe({}, "screen-256color"));
  EXPECT_EQ(PairFor("\x1b[5;5~"), "00 84");
  EXPECT_EQ(PairFor("\x1b[1;5C"), "00 74");
  EXPECT_EQ(PairFor("\x1b[1;5F"), "00 75");
}

TEST_F(ProbeTerminal, LinuxConsoleShiftTabIsEscTab) {
  Start(Probe({}, "linux"));
  EXPECT_EQ(PairFor("\x1b\t"), "00 0F");
  EXPECT_EQ(PairFor("\x1b[[A"), "00 3B");  // the console's F1
}

TEST_F(ProbeTerminal, CharacterOutsideCodePageSoundsTheBell) {
  Start(Probe());
  const std::string before = probe_->Text(kKeyRow);
  probe_->SendKeys("\xE2\x82\xAC");  // the euro sign
  ASSERT_TRUE(probe_->WaitForReady());
  EXPECT_EQ(probe_->Bells(), 1);
  EXPECT_EQ(probe_->Text(kKeyRow), before);
  // A glyph of a control code is not that control key.
  probe_->SendKeys("\xE2\x97\x8B");  // U+25CB, drawn for code 09
  ASSERT_TRUE(probe_->WaitForReady());
  EXPECT_EQ(probe_->Bells(), 2);
  EXPECT_EQ(probe_->Text(kKeyRow), before);
  // A byte that is no UTF-8 (a Latin-1 é) rings once; the keys after it still arrive.
  EXPECT_EQ(PairFor("\xE9z"), "7A 00");
  EXPECT_EQ(probe_->Bells(), 3);
  EXPECT_EQ(PairFor("\xC3\xA9"), "82 00");
}

TEST_F(ProbeTerminal, KeystrokeSendsOnlyTheChangedCells) {
  Start(Probe());
  EXPECT_EQ(PairFor("a"), "61 00");
  // The answer redraws the key rows only: no clearing, no glyph rows again.
  const std::string& out = probe_->LastOutput();
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(out.find("KELVARON"), std::string::npos);
  EXPECT_LT(out.size(), 60u);
}

TEST_F(ProbeTerminal, TooSmallTerminalShowsNoticeThenTheScreenAgain) {
  Start(Probe());
  PairFor("q");
  const std::string row12 = probe_->Text(kKeyRow);
  probe_->Resize(20, 60);
  ASSERT_TRUE(probe_->WaitForReady());
  // Broken at a blank to fit the 60 columns.
  EXPECT_EQ(probe_->Text(1), "Please enlarge the terminal to 80x25 (now 60x20); ALT-Q     ") << probe_->Text(1);
  EXPECT_EQ(probe_->Text(2).substr(0, 7), "quits. ") << probe_->Text(2);
  EXPECT_EQ(probe_->Text(3).find_first_not_of(' '), std::string::npos);
  // Keys typed while the notice shows do not reach the program.
  probe_->SendKeys("x");
  ASSERT_TRUE(probe_->WaitForReady());
  probe_->Resize(25, 80);
  ASSERT_TRUE(probe_->WaitForReady());
  EXPECT_EQ(probe_->Text(1).substr(0, 25), " KELVARON TERMINAL PROBE ");
  EXPECT_EQ(probe_->CellAt(3, 2).ch, U'☺');
  EXPECT_EQ(probe_->Text(kKeyRow), row12);
  EXPECT_EQ(probe_->Cursor(), (e2e::CursorPosition{kKeyRow, 1}));
}

// The notice's way out: ALT-Q quits, Ctrl-C ends as an interrupt does.
TEST_F(ProbeTerminal, TooSmallTerminalNoticeLeavesWithAltQOrCtrlC) {
  for (const auto& [keys, status] : {std::pair{"\x1bq", 0}, std::pair{"\x03", 128 + SIGINT}}) {
    e2e::ProgramOptions options = Probe();
    options.rows = 20;
    options.cols = 70;
    Start(options);
    EXPECT_NE(probe_->Text(1).find("(now 70x20); ALT-Q quits."), std::string::npos) << probe_->Text(1);
    probe_->SendKeys(keys);
    EXPECT_EQ(probe_->WaitForExit(), status) << keys;
    EXPECT_NE(probe_->AllOutput().rfind("\x1b[?1049l"), std::string::npos);
    probe_.reset();
  }
}

// A shell that exports LINES and COLUMNS keeps them at the size of its start.
TEST_F(ProbeTerminal, WindowSizeWinsOverLinesAndColumnsOfTheEnvironment) {
  e2e::ProgramOptions options = Probe({"LINES=25", "COLUMNS=80"});
  options.rows = 20;
  options.cols = 60;
  Start(options);
  EXPECT_NE(probe_->Text(1).find("80x25"), std::string::npos) << probe_->Text(1);
  probe_->Resize(25, 80);
  ASSERT_TRUE(probe_->WaitForReady());
  EXPECT_EQ(probe_->Text(1).substr(0, 25), " KELVARON TERMINAL PROBE ");
  probe_->Resize(24, 80);
  ASSERT_TRUE(probe_->WaitForReady());
  EXPECT_NE(probe_->Text(1).find("80x25"), std::string::npos) << probe_->Text(1);
}

// Leaving the alternate screen is the last thing drawn: the normal screen is
// not cleared, so what the shell showed there is back.
TEST_F(ProbeTerminal, EscAloneEndsAndLeavesTheAlternateScreen) {
  Start(Probe());
  probe_->SendKeys("\x1b");
  EXPECT_EQ(probe_->WaitForExit(), 0);
  const std::string& out = probe_->AllOutput();
  const size_t leave = out.rfind("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos);
  EXPECT_NE(out.find("\x1b[?1036l", leave), std::string::npos);
  EXPECT_EQ(out.find("\x1b[2J", leave), std::string::npos);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(probe_->Text(row).find_first_not_of(' '), std::string::npos);
}

TEST_F(ProbeTerminal, QuickQuitDrawsDoneBeforeLeavingTheAlternateScreen) {
  Start(Probe());
  probe_->SendKeys("\x1bq");
  EXPECT_EQ(probe_->WaitForExit(), 0);
  const std::string& out = probe_->AllOutput();
  const size_t leave = out.rfind("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos);
  EXPECT_NE(out.find("\x1b[?1036l", leave), std::string::npos);
  EXPECT_LT(out.rfind("DONE"), leave);
  EXPECT_EQ(out.find("DONE", leave), std::string::npos);
}

// A terminal without an alternate screen keeps DONE where the program drew it.
TEST_F(ProbeTerminal, QuickQuitLeavesDoneOnATerminalWithoutAnAlternateScreen) {
  Start(Probe({}, "linux"));
  probe_->SendKeys("\x1bq");
  EXPECT_EQ(probe_->WaitForExit(), 0);
  EXPECT_EQ(probe_->AllOutput().find("\x1b[?1049"), std::string::npos);
  EXPECT_EQ(probe_->Text(12).substr(37, 4), "DONE");
  EXPECT_EQ(probe_->Text(12).find_first_not_of(' '), 37u);
  EXPECT_EQ(probe_->Cursor().row, 13);
}

TEST_F(ProbeTerminal, CtrlCEndsAtOnceAsAnInterrupt) {
  Start(Probe());
  probe_->SendKeys("\x03");
  EXPECT_EQ(probe_->WaitForExit(), 128 + SIGINT);
  EXPECT_NE(probe_->AllOutput().rfind("\x1b[?1049l"), std::string::npos);
}

// Signals end the program with the terminal put back: full-screen mode left,
// xterm's eight-bit input back, plain attributes.
TEST_F(ProbeTerminal, SignalsAndCrashesRestoreTheTerminal) {
  const std::vector<std::tuple<std::string_view, int, int>> endings{
      {"SIGTERM", SIGTERM, 128 + SIGTERM},
      {"SIGHUP", SIGHUP, 128 + SIGHUP},
      {"SIGINT", SIGINT, 128 + SIGINT},
      {"crash", 0, 128 + SIGABRT},
  };
  for (const auto& [name, signal, status] : endings) {
    Start(Probe());
    PairFor("a");
    const size_t before = probe_->AllOutput().size();
    if (signal != 0) probe_->SendSignal(signal);
    else probe_->SendKeys("\x1bx");  // ALT-X makes the probe abort
    EXPECT_EQ(probe_->WaitForExit(), status) << name;
    const std::string tail = probe_->AllOutput().substr(before);
    EXPECT_NE(tail.find("\x1b[?1049l"), std::string::npos) << name;
    EXPECT_NE(tail.find("\x1b[?1036l"), std::string::npos) << name;
    EXPECT_NE(tail.find("\x1b[m"), std::string::npos) << name;
    probe_.reset();
  }
}

}  // namespace
