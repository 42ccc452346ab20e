// SPDX-License-Identifier: GPL-3.0-or-later
// The key decoder: terminal input with arrival times in, PC key pairs out.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// The decoder knows key codes only through the table that MakeDecoder hands it, so these numbers
// merely have to differ. kCodeUnbound is left out of that table on purpose.
constexpr int32_t kCodeUp = 1001, kCodeF1 = 1002, kCodeResize = 1003, kCodeBackspace = 1004, kCodeEnter = 1005,
                  kCodeUnbound = 1999;

using Kind = TerminalInput::Kind;

// Times are in milliseconds. Inputs without one all arrive at 0 and so fall inside the escape
// window of the input before them.
TerminalInput Char(char32_t ch, int64_t t = 0) { return {Kind::Character, static_cast<int32_t>(ch), t}; }
TerminalInput Code(int32_t code, int64_t t = 0) { return {Kind::KeyCode, code, t}; }
// One raw byte of UTF-8, which the decoder has to join with others, where Char hands it a finished
// character.
TerminalInput Byte(uint8_t byte, int64_t t = 0) { return {Kind::Byte, byte, t}; }
// An ordinary key has its code in ch and 0 in ext; an extended key has 0 in ch and its scan code
// in ext.
DecodedKey Pair(uint8_t ch, uint8_t ext = 0) { return {DecodedKey::Kind::Key, {ch, ext}}; }
// The answer to input that stands for no key the program can take. Its pair stays zero, which
// matters because Describe prints the pair for this kind too.
const DecodedKey kBell{DecodedKey::Kind::Bell, {}};
const DecodedKey kBreak{DecodedKey::Kind::Break, {}};
const DecodedKey kEsc = Pair(0x1B);

// The decoder keeps a waiting ESC or a half-read character between calls, so each case needs one
// of its own.
KeyDecoder MakeDecoder() {
  return KeyDecoder({{kCodeUp, Pair(0, scan::kUp)},
                     {kCodeF1, Pair(0, scan::kF1)},
                     {kCodeResize, {DecodedKey::Kind::Resize, {}}},
                     {kCodeBackspace, Pair(0x08)},
                     {kCodeEnter, Pair(0x0D)}});
}

struct Case {
  std::string name;
  std::vector<TerminalInput> inputs;
  // Left empty, Tick is not called, and an ESC still waiting at the end would not appear in the
  // output.
  std::optional<int64_t> tickAt;  // time passes with no more input
  std::vector<DecodedKey> expected;
};

// Turns the keys into text, so that a failed comparison prints both sequences in readable form. An
// empty list gives an empty string.
std::string Describe(const std::vector<DecodedKey>& keys) {
  std::string out;
  // The kind is part of the text, so a bell with its zero pair differs from a key whose pair is
  // zero.
  for (const DecodedKey& k : keys)
    out.append("[")
        .append(std::to_string(static_cast<int>(k.kind)))
        .append(" ")
        .append(std::to_string(k.pair.ch))
        .append(",")
        .append(std::to_string(k.pair.ext))
        .append("]");
  return out;
}

// The times around 100 fix the edge of the window: at 124 the ESC still waits or joins the next
// key, at 125 it is over and the ESC stands alone.
TEST(KeyDecoder, TurnsInputIntoPairs) {
  // After ESC, "[" and "O" may open a terminal sequence, so they wait as well. With nothing
  // following, "[" is dropped while "O" becomes ALT-O. A malformed character gives one bell, and a
  // byte that cannot continue it is read afresh: E9 followed by "a" gives a bell and then the
  // letter.
  const std::vector<Case> cases{
      {"plain letter", {Char('a')}, {}, {Pair('a')}},
      {"ESC alone, window not yet over", {Char(27, 100)}, 124, {}},
      {"ESC alone, window over", {Char(27, 100)}, 125, {kEsc}},
      {"ALT-H inside the window", {Char(27, 100), Char('h', 124)}, {}, {Pair(0, scan::kAltH)}},
      {"ESC, then h after the window", {Char(27, 100), Char('h', 125)}, {}, {kEsc, Pair('h')}},
      {"ALT with a capital letter", {Char(27), Char('Q')}, {}, {Pair(0, scan::kAltQ)}},
      {"ALT-o", {Char(27), Char('o')}, {}, {Pair(0, 0x18)}},
      {"ESC TAB is Shift-TAB", {Char(27), Char('\t')}, {}, {Pair(0, scan::kShiftTab)}},
      {"ESC ESC", {Char(27, 0), Char(27, 1)}, 100, {kEsc, kEsc}},
      // ALT with a key of the top row is an extended key that screens ignore,
      // not ESC (which would leave the screen) followed by the character.
      {"ALT-1", {Char(27), Char('1')}, {}, {Pair(0, 0x78)}},
      {"ALT-0", {Char(27), Char('0')}, {}, {Pair(0, 0x81)}},
      {"ALT-=", {Char(27), Char('=')}, {}, {Pair(0, 0x83)}},
      {"ESC, then a digit after the window", {Char(27, 100), Char('1', 125)}, {}, {kEsc, Pair('1')}},
      {"ESC before a key code", {Char(27), Code(kCodeUp)}, {}, {kEsc, Pair(0, scan::kUp)}},
      {"unknown CSI sequence is swallowed",
       {Char(27, 0), Char('[', 0), Char('1', 0), Char(';', 0), Char('9', 0), Char('A', 0)}, 100, {}},
      {"lone ESC [ gives nothing", {Char(27, 0), Char('[', 1)}, 100, {}},
      {"ESC [ then a late key", {Char(27, 0), Char('[', 1), Char('x', 200)}, {}, {Pair('x')}},
      {"unknown SS3 sequence is swallowed", {Char(27), Char('O'), Char('P')}, 100, {}},
      {"ESC O alone is ALT-O", {Char(27, 0), Char('O', 1)}, 100, {Pair(0, 0x18)}},
      {"ESC O then a late key", {Char(27, 0), Char('O', 1), Char('P', 100)}, {}, {Pair(0, 0x18), Pair('P')}},
      {"Ctrl-C is break", {Char(3)}, {}, {kBreak}},
      {"^H is BACKSPACE", {Char(8)}, {}, {Pair(8)}},
      {"^? is BACKSPACE", {Char(127)}, {}, {Pair(8)}},
      {"ENTER", {Char('\r')}, {}, {Pair(0x0D)}},
      {"TAB", {Char('\t')}, {}, {Pair(0x09)}},
      {"Ctrl-Q and Ctrl-S as themselves", {Char(0x11), Char(0x13)}, {}, {Pair(0x11), Pair(0x13)}},
      {"NUL is no key", {Char(0)}, {}, {kBell}},
      {"é typed as UTF-8", {Char(U'é')}, {}, {Pair(0x82)}},
      {"Ç", {Char(U'Ç')}, {}, {Pair(0x80)}},
      {"ñ and ü", {Char(U'ñ'), Char(U'ü')}, {}, {Pair(0xA4), Pair(0x81)}},
      {"no-break space", {Char(U'\u00A0')}, {}, {Pair(0xFF)}},
      {"box line", {Char(U'─')}, {}, {Pair(0xC4)}},
      // Every glyph arrives as its code, as Ctrl-U's § does, except those
      // of the codes the editor acts on.
      {"§ and ¶", {Char(U'§'), Char(U'¶')}, {}, {Pair(0x15), Pair(0x14)}},
      {"§ as UTF-8 bytes", {Byte(0xC2), Byte(0xA7)}, {}, {Pair(0x15)}},
      {"glyphs of codes 01, 0A and 1F", {Char(U'☺'), Char(U'◙'), Char(U'▼')}, {},
       {Pair(0x01), Pair(0x0A), Pair(0x1F)}},
      {"glyph of code 7F", {Char(U'⌂')}, {}, {Pair(0x7F)}},
      {"glyph of TAB is not TAB", {Char(U'○')}, {}, {kBell}},
      {"glyphs of BACKSPACE, ENTER and ESC are no keys", {Char(U'◘'), Char(U'♪'), Char(U'←')}, {},
       {kBell, kBell, kBell}},
      {"character code page 437 lacks", {Char(U'€')}, {}, {kBell}},
      {"beyond Unicode", {Char(static_cast<char32_t>(0x110000))}, {}, {kBell}},
      {"é as UTF-8 bytes", {Byte(0xC3), Byte(0xA9)}, {}, {Pair(0x82)}},
      {"box line as UTF-8 bytes", {Byte(0xE2), Byte(0x94), Byte(0x80)}, {}, {Pair(0xC4)}},
      {"ASCII bytes", {Byte('a'), Byte(27, 0), Byte('h', 1)}, {}, {Pair('a'), Pair(0, scan::kAltH)}},
      {"four-byte character code page 437 lacks", {Byte(0xF0), Byte(0x9F), Byte(0x98), Byte(0x80)}, {},
       {kBell}},
      {"eight-bit byte of another character set, then letters", {Byte(0xE9), Byte('a'), Byte('b')}, {},
       {kBell, Pair('a'), Pair('b')}},
      {"stray continuation byte", {Byte(0xA9), Byte('a')}, {}, {kBell, Pair('a')}},
      {"byte no UTF-8 holds", {Byte(0xFF), Byte('a')}, {}, {kBell, Pair('a')}},
      {"over-long ESC is not ESC", {Byte(0xE0), Byte(0x80), Byte(0x9B), Byte('h')}, {}, {kBell, Pair('h')}},
      {"surrogate half", {Byte(0xED), Byte(0xA0), Byte(0x80)}, {}, {kBell}},
      {"character cut short, window not yet over", {Byte(0xC3, 100)}, 124, {}},
      {"character cut short, window over", {Byte(0xC3, 100)}, 125, {kBell}},
      {"character cut short by a key code", {Byte(0xC3), Code(kCodeUp)}, {}, {kBell, Pair(0, scan::kUp)}},
      {"ALT-é is nothing", {Byte(27), Byte(0xC3), Byte(0xA9)}, {}, {}},
      {"ESC, then é after the window", {Byte(27, 100), Byte(0xC3, 125), Byte(0xA9, 125)}, {},
       {kEsc, Pair(0x82)}},
      {"bound key code", {Code(kCodeF1)}, {}, {Pair(0, scan::kF1)}},
      {"unbound key code is dropped", {Code(kCodeUnbound)}, {}, {}},
      {"resize", {Code(kCodeResize)}, {}, {{DecodedKey::Kind::Resize, {}}}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder = MakeDecoder();
    std::vector<DecodedKey> out;
    // The keys of all inputs collect in one list, so their order is checked along with their
    // number.
    for (const TerminalInput& input : c.inputs) decoder.Feed(input, out);
    // Stands for a pause in typing: the time moves on although no input arrives, which is what
    // releases a lone ESC or gives up a character cut short.
    if (c.tickAt) decoder.Tick(*c.tickAt, out);
    // An expected empty list means complete silence, without even a bell.
    EXPECT_EQ(Describe(out), Describe(c.expected)) << c.name;
  }
}

// ALT with any other key never acts as ESC: it gives the PC's extended pair,
// which screens ignore, or nothing at all.
TEST(KeyDecoder, AltChordsNeverActAsEsc) {
  // The codes for Backspace and Enter count as chords after ESC, unlike the cursor key in the
  // table above, which releases the ESC as a key of its own. Ctrl-C releases it too and then
  // breaks, so a break is not lost behind a waiting ESC.
  const std::vector<Case> cases{
      {"ALT-Backspace as ^?", {Char(27), Char(127)}, {}, {Pair(0, 0x0E)}},
      {"ALT-Backspace as ^H", {Char(27), Char(8)}, {}, {Pair(0, 0x0E)}},
      {"ALT-Backspace as the terminal's key code", {Char(27), Code(kCodeBackspace)}, {}, {Pair(0, 0x0E)}},
      {"ALT-Enter", {Char(27), Char('\r')}, {}, {Pair(0, 0x1C)}},
      {"ALT-Enter as the terminal's key code", {Char(27), Code(kCodeEnter)}, {}, {Pair(0, 0x1C)}},
      {"ALT-Enter as LF", {Char(27), Char('\n')}, {}, {Pair(0, 0x1C)}},
      {"ALT-/", {Char(27), Char('/')}, {}, {Pair(0, 0x35)}},
      {"ALT-,", {Char(27), Char(',')}, {}, {Pair(0, 0x33)}},
      {"ALT-.", {Char(27), Char('.')}, {}, {Pair(0, 0x34)}},
      {"ALT-*", {Char(27), Char('*')}, {}, {Pair(0, 0x37)}},
      {"ALT-Space is the space", {Char(27), Char(' ')}, {}, {Pair(0x20)}},
      {"ALT-; has no pair", {Char(27), Char(';')}, {}, {}},
      {"ALT-# has no pair", {Char(27), Char('#')}, {}, {}},
      {"ALT-§ has no pair", {Char(27), Char(U'§')}, {}, {}},
      {"ALT-Ctrl-U has no pair", {Char(27), Char(0x15)}, {}, {}},
      {"ALT chord, then a letter", {Char(27), Char('/'), Char('a')}, {}, {Pair(0, 0x35), Pair('a')}},
      {"ESC then Ctrl-C still breaks", {Char(27), Char(3)}, {}, {kEsc, kBreak}},
      {"ESC, then / after the window", {Char(27, 100), Char('/', 125)}, {}, {kEsc, Pair('/')}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder = MakeDecoder();
    std::vector<DecodedKey> out;
    for (const TerminalInput& input : c.inputs) decoder.Feed(input, out);
    if (c.tickAt) decoder.Tick(*c.tickAt, out);
    EXPECT_EQ(Describe(out), Describe(c.expected)) << c.name;
  }
}

// The deadline tells the caller how long it may wait for input before it has to call Tick.
TEST(KeyDecoder, DeadlineOnlyWhileEscWaits) {
  KeyDecoder decoder = MakeDecoder();
  std::vector<DecodedKey> out;
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Feed(Char(27, 1000), out);
  EXPECT_EQ(decoder.Deadline(), 1000 + kEscapeWindowMs);
  // A tick at exactly the deadline is enough to release the ESC, and after that nothing is
  // waiting.
  decoder.Tick(1000 + kEscapeWindowMs, out);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  // Compared before the next byte is fed, because out goes on collecting.
  EXPECT_EQ(Describe(out), Describe({kEsc}));
  // A character whose first byte came alone is not waited for for ever either.
  decoder.Feed(Byte(0xE2, 2000), out);
  // A half-read character gets the same window, counted from the arrival of its byte.
  EXPECT_EQ(decoder.Deadline(), 2000 + kEscapeWindowMs);
}

TEST(KeyDecoder, AltKeysByPcScanCode) {
  // The PC keyboard's rows: Q to P from 10, A to L from 1E, Z to M from 2C.
  const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // The first scan code of each row; the keys of a row are numbered without gaps from there.
  const uint8_t starts[] = {0x10, 0x1E, 0x2C};
  for (size_t r = 0; r < 3; ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      // O is at index 8 of the first row, so 0x10 + 8 = 0x18, the pair that the table above
      // expects for ALT-O.
      const auto expected = static_cast<uint8_t>(starts[r] + i);
      EXPECT_EQ(AltKeyScanCode(static_cast<char32_t>(rows[r][i])), expected) << rows[r][i];
      // Adding 32 turns an ASCII capital into its small letter, which must give the same code, as
      // in Q at 81 and q at 113.
      EXPECT_EQ(AltKeyScanCode(static_cast<char32_t>(rows[r][i] + 32)), expected) << rows[r][i];
    }
  }
  // The top row: 1 to 9, 0, "-" and "=" from 78.
  const std::u32string topRow = U"1234567890-=";
  // The 0 comes after the 9 as on the keyboard, at index 9, which gives 0x81; "=" at index 11
  // gives 0x83.
  for (size_t i = 0; i < topRow.size(); ++i)
    EXPECT_EQ(AltKeyScanCode(topRow[i]), 0x78 + i) << static_cast<char>(topRow[i]);
  // 0 is the answer for a character without an ALT code. That covers letters outside the three
  // rows and "[", although its key sits next to P.
  EXPECT_EQ(AltKeyScanCode(U'é'), 0);
  EXPECT_EQ(AltKeyScanCode(U'['), 0);
}

}  // namespace
}  // namespace platform
