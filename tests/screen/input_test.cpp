// SPDX-License-Identifier: GPL-3.0-or-later
// Key sets, the input call with key help and quick quit, and the key-help screen.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/keys/keys.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "screen/key_help.h"
#include "tests/support/screen_console.h"
#include "tests/support/test_form.h"

namespace {

using platform::KeyPair;
using screen::ScreenForm;
using screen_test::Extended;
using screen_test::RowOf;
using screen_test::RowWith;
using screen_test::ScreenTest;

// These tests follow a key pair from the key set match up to the input call built on it.
// MatchKeySet turns a pair into the first word that names it; GetInput adds the words for key help
// and quick quit to the form's own, then edits, shows the help screen and redraws, or ends the
// program by an exception. The tables write key set words as short names, which Word and NameOf
// translate in both directions. Keys are queued on the fixture's console before a call, and the
// queue must hold enough of them to end it.
constexpr KeyPair kStar{'*', 0};
constexpr KeyPair kEsc = platform::keys::kEscape;
constexpr KeyPair kEnter = platform::keys::kEnter;
constexpr KeyPair kPound{'#', 0};
constexpr KeyPair kF1 = platform::keys::kF1;
constexpr KeyPair kAltH = platform::keys::kAltH;
constexpr KeyPair kAltQ = platform::keys::kAltQ;

// The key set words by the names the tables below write them in.
constexpr std::array<std::pair<std::string_view, screen::KeyWord>, 12> kWordNames{{
    {"", screen::KeyWord::None},          {"aster", screen::KeyWord::Aster},
    {"pgdn", screen::KeyWord::PageDown},  {"pgup", screen::KeyWord::PageUp},
    {"top", screen::KeyWord::Top},        {"bottom", screen::KeyWord::Bottom},
    {"pound", screen::KeyWord::Pound},    {"any", screen::KeyWord::Any},
    {"keyhelp", screen::KeyWord::KeyHelp}, {"exit", screen::KeyWord::Exit},
    {"no-keyhelp", screen::KeyWord::NoKeyHelp}, {"no-exit", screen::KeyWord::NoExit},
}};

// Looks a name up in the table, where the empty name stands for None. A misspelt name is reported
// as a test failure, and the test still runs on with None.
screen::KeyWord Word(std::string_view name) {
  for (const auto& [n, word] : kWordNames)
    if (n == name) return word;
  ADD_FAILURE() << "no key set word " << name;
  return screen::KeyWord::None;
}

// The way back, so that a failed comparison prints names. A word that is not in the table gives
// "?", which equals no expected name.
std::string NameOf(screen::KeyWord word) {
  for (const auto& [n, w] : kWordNames)
    if (w == word) return std::string(n);
  return "?";
}

// Starts from an empty set, because Add appends and the words a form was filled with would
// otherwise stay in front.
void SetWords(ScreenForm& form, const std::vector<std::string>& words) {
  form.keySet = {};
  for (const std::string& word : words) form.keySet.Add(Word(word));
}

// An empty want means that no word of the set names the key.
struct MatchCase {
  std::vector<std::string> words;
  KeyPair key;
  std::string want;
};

TEST(MatchKeySet, WordsNameExactlyTheirKeysInOrder) {
  // The order of the words decides when several match: star gives "aster" from {aster, any} but
  // "any" from {any, aster}. The two "no-" words never match a key themselves, and "any" does not
  // accept the pair (0, 0).
  const MatchCase cases[] = {
      {{"aster"}, kStar, "aster"},
      {{"aster"}, kEsc, "aster"},
      {{"aster"}, {'a', 0}, ""},
      {{"aster"}, Extended(0x2A), ""},  // both codes must match
      {{"pgdn", "pgup"}, Extended(0x51), "pgdn"},
      {{"pgdn", "pgup"}, Extended(0x49), "pgup"},
      {{"pgdn"}, {0x51, 0}, ""},
      {{"top", "bottom"}, Extended(0x84), "top"},
      {{"top", "bottom"}, Extended(0x76), "bottom"},
      {{"pound"}, kPound, "pound"},
      {{"pound"}, kAltH, ""},
      {{"keyhelp"}, kF1, "keyhelp"},
      {{"keyhelp"}, kAltH, "keyhelp"},
      {{"exit"}, kAltQ, "exit"},
      {{"no-keyhelp", "no-exit"}, kF1, ""},
      {{"no-keyhelp", "no-exit"}, kAltQ, ""},
      {{"any"}, kEnter, "any"},
      {{"any"}, {0, 0}, ""},
      {{"aster", "any"}, kStar, "aster"},
      {{"aster", "any"}, kEsc, "aster"},
      {{"aster", "any"}, kAltQ, "any"},
      {{"any", "aster"}, kStar, "any"},
      {{"pgdn", "keyhelp", "exit"}, kAltQ, "exit"},
  };
  for (const MatchCase& c : cases) {
    ScreenForm form;
    SetWords(form, c.words);
    // The failure message uses the first word, so a row needs at least one. The codes are
    // converted to int to print as numbers.
    EXPECT_EQ(NameOf(screen::MatchKeySet(form.keySet, c.key)), c.want)
        << c.words.front() << " with (" << int{c.key.ch} << "," << int{c.key.ext} << ")";
  }
}

// A display text and two entry items, starting on the second.
void FillForm(ScreenForm& form) {
  // Input starts in item 3 although item 2 is an entry item too, so a return to the start item can
  // be told from a return to the first one. Clearing is off, which lets a test see when GetInput
  // turns it on.
  form = screen_test::TestForm(
      {{2, 1, 20, 0x02, "Answer:"}, {4, 10, 6, 0x20, "", true}, {6, 10, 6, 0x20, "", true}},
      {.clearFirst = false, .startItem = 3});
}

std::vector<std::string> Words(const ScreenForm& form) {
  std::vector<std::string> words;
  // Only the first count entries of the word array are in use, so the loop stops there.
  for (int i = 0; i < form.keySet.count; ++i) words.push_back(NameOf(form.keySet.words[static_cast<size_t>(i)]));
  return words;
}

TEST_F(ScreenTest, GetInputAppendsKeyHelpAndExitWhileThereIsRoom) {
  using Words_ = std::vector<std::string>;
  struct Case {
    Words_ own;
    Words_ want;
  };
  // A set has room for ten words. With nine of its own, a form still gets "keyhelp" but no longer
  // "exit"; with ten it gets neither, and its own words are left as they are.
  const Words_ nine{"pgdn", "pgup", "top", "bottom", "pound", "aster", "pgdn", "pgup", "top"};
  Words_ nineAndHelp = nine;
  nineAndHelp.push_back("keyhelp");
  Words_ ten = nine;
  ten.push_back("bottom");
  // A "no-" word holds back just its own counterpart and stays in the set. Thus {no-exit, aster}
  // still gains "keyhelp" at the end.
  const Case cases[] = {
      {{}, {"keyhelp", "exit"}},
      {{"aster"}, {"aster", "keyhelp", "exit"}},
      {{"no-exit", "aster"}, {"no-exit", "aster", "keyhelp"}},
      {{"no-keyhelp"}, {"no-keyhelp", "exit"}},
      {{"no-keyhelp", "no-exit"}, {"no-keyhelp", "no-exit"}},
      {nine, nineAndHelp},
      {ten, ten},
  };
  ScreenForm form;
  for (const Case& c : cases) {
    FillForm(form);
    SetWords(form, c.own);
    // Each call needs one ENTER to return; no case may leave a key behind for the next.
    console.keys.push_back(kEnter);
    result = screen::GetInput(form, settings);
    EXPECT_EQ(Words(form), c.want) << c.own.size() << " words";
  }

  // A form passed again without being filled again gets the words once more.
  FillForm(form);
  // One ENTER for each of the two calls.
  console.keys = {kEnter, kEnter};
  result = screen::GetInput(form, settings);
  result = screen::GetInput(form, settings);
  // The words are added to the form itself, not to a copy: "aster" from the fill grows to three
  // words and then to five. A form reused often enough would fill its set.
  EXPECT_EQ(Words(form), (Words_{"aster", "keyhelp", "exit", "keyhelp", "exit"}));
}

TEST_F(ScreenTest, KeysTakenByTheScreensOwnWordsOrIgnored) {
  ScreenForm form;

  // A full key set: F1 is just an extended key the editor ignores.
  FillForm(form);
  // Ten words leave no room for the added ones, and none of these names F1 or ALT-Q. Both keys
  // therefore reach the editor, which drops them without typing anything or ending the input.
  SetWords(form, {"pgup", "top", "bottom", "pound", "pgup", "top", "bottom", "pound", "pgup", "pgdn"});
  console.keys = {kF1, kAltQ, {'y', 0}, kEnter};
  result = screen::GetInput(form, settings);
  EXPECT_EQ(result, screen::KeyWord::None);
  EXPECT_EQ(screen::ItemText(form, 3), "y");

  // "no-exit": ALT-Q does nothing.
  FillForm(form);
  // Key help is still added here; only the quick quit is held back, so ALT-Q has no word to match.
  form.keySet = {screen::KeyWord::Aster, screen::KeyWord::NoExit};
  console.keys = {kAltQ, {'z', 0}, kEnter};
  result = screen::GetInput(form, settings);
  EXPECT_EQ(result, screen::KeyWord::None);
  EXPECT_EQ(screen::ItemText(form, 3), "z");

  // The verdict screens: "any" before the added words takes F1, ALT-H and ALT-Q.
  for (KeyPair key : {kF1, kAltH, kAltQ, kEnter, KeyPair{'x', 0}}) {
    FillForm(form);
    // GetInput appends its words behind these two, and the first match wins, so "any" is reached
    // before "keyhelp" or "exit" for the same key.
    form.keySet = {screen::KeyWord::Aster, screen::KeyWord::Any};
    console.keys = {key};
    result = screen::GetInput(form, settings);
    EXPECT_EQ(result, screen::KeyWord::Any);
    EXPECT_EQ(screen::ItemText(form, 3), "") << "the key is not typed";
  }
  FillForm(form);
  // "aster" stands before "any", so ESC is reported by its more specific word.
  form.keySet = {screen::KeyWord::Aster, screen::KeyWord::Any};
  console.keys = {kEsc};
  result = screen::GetInput(form, settings);
  EXPECT_EQ(result, screen::KeyWord::Aster);
}

TEST_F(ScreenTest, KeyHelpThenTheScreenIsRedrawnWithTheTypedTexts) {
  ScreenForm form;
  FillForm(form);
  // The form does not clear the screen at first, so this text survives the first drawing and its
  // absence later proves that the redraw cleared it.
  platform::MoveCursor(20, 1);
  platform::PutChars("drawn before");
  for (KeyPair help : {kAltH, kF1}) {
    // The copies are looked up by fixed index below, so those of the first round must go.
    console.shownAtRead.clear();
    // Six reads in all: two letters, the help key, the key that leaves the help screen, one more
    // letter and ENTER. Copy 3 thus shows the help screen and copy 4 the form drawn again.
    console.keys.push_back(KeyPair{'a', 0});
    console.keys.push_back(KeyPair{'b', 0});
    console.keys.push_back(help);
    console.keys.push_back(Extended(0x44));  // F10 returns from the help screen
    console.keys.push_back(KeyPair{'c', 0});
    console.keys.push_back(kEnter);
    result = screen::GetInput(form, settings);

    ASSERT_EQ(console.shownAtRead.size(), 6u);
    const platform::VideoMemory& help_screen = console.shownAtRead[3];
    // The prompt starts at column 23, which is offset 22, and is 22 characters long.
    EXPECT_EQ(RowOf(help_screen, 24).substr(22, 22), "Hit any key to return.");
    const platform::VideoMemory& redrawn = console.shownAtRead[4];
    EXPECT_EQ(RowOf(redrawn, 1), std::string(80, ' ')) << "redrawn on a cleared screen";
    EXPECT_EQ(RowOf(redrawn, 20), std::string(80, ' '));
    EXPECT_EQ(RowOf(redrawn, 24), std::string(80, ' '));
    EXPECT_EQ(RowOf(redrawn, 2), RowWith({{1, "Answer:"}}));
    EXPECT_EQ(RowOf(redrawn, 6).substr(9, 6), "ab    ");
    EXPECT_EQ(redrawn.cursorRow, 6) << "the cursor is back on the start item";
    EXPECT_EQ(redrawn.cursorCol, 10);
    // The text "ab" survives the help screen, but the cursor returns to place 1, so the c is typed
    // over the a.
    EXPECT_EQ(screen::ItemText(form, 3), "cb");
    EXPECT_EQ(result, screen::KeyWord::None);
    // GetInput sets this in the form for the redraw, and it stays set after the call although the
    // form was filled with false.
    EXPECT_TRUE(form.clearFirst);
    // Empties the field so the second help key starts from the same text; without it the next
    // round would begin with "cb".
    screen::SetItemText(form, 3, "");
  }
}

TEST_F(ScreenTest, KeyHelpScreenLayout) {
  // ShowKeyHelp waits for a key before it returns, so one has to be queued.
  console.keys.push_back(Extended(0x44));

  screen::ShowKeyHelp({0x07, 0x0F, 0x70});

  EXPECT_TRUE(console.keys.empty()) << "an extended key is one pair";
  // The widths add up to 1 + 43 + 1 + 32 + 1 = 78 columns. This puts the middle joint at column 45
  // and the right corner at column 78, in line with the vertical bars of the rows below.
  const std::string top = "\xC9" + std::string(43, '\xCD') + "\xD1" + std::string(32, '\xCD') + "\xBB";
  const std::string bottom = "\xC8" + std::string(43, '\xCD') + "\xCF" + std::string(32, '\xCD') + "\xBC";
  // Entry 0 is a filler so that the index equals the screen row, 1 to 25.
  const std::string want[26] = {
      "",
      RowWith({{15, "KEY ASSIGNMENTS (unless otherwise specified on current screen)"}}),
      RowWith({}),
      RowWith({{1, "ARROWs"}, {15, "Move left/right within current item, or up/down one item."}}),
      RowWith({{1, "CTRL-ARROWs"}, {15, "Move left/right one word."}}),
      RowWith({{1, "TABs"}, {15, "Move to next/previous item."}}),
      RowWith({{1, "HOME"}, {15, "Move to beginning of current item."}}),
      RowWith({{1, "END"}, {15, "Move to end of text in current item."}}),
      RowWith({}),
      RowWith({{1, "INSert"}, {15, "Toggle insert mode; characters will be inserted at cursor."}}),
      RowWith({{1, "DELete"}, {15, "Delete one character (at cursor)."}}),
      RowWith({{1, "BACKSPACE"}, {15, "Move left 1 character, deleting what was there."}}),
      RowWith({{1, "CTRL-END"}, {15, "Delete to end of item (from cursor)."}}),
      RowWith({}),
      RowWith({{1, "ALT-H"}, {15, "Show this screen for key definitions."}}),
      RowWith({{1, "ALT-Q"}, {15, "Quick quit.  Immediately back to DOS."}}),
      RowWith({}),
      RowWith({{1, top}}),
      RowWith({{1, "\xBA"}, {3, "KEY"}, {8, "USED AFTER"}, {27, "CHANGES IT TO"}, {45, "\xB3"},
               {47, "KEY"}, {52, "USED AFTER"}, {64, "CHANGES IT TO"}, {78, "\xBA"}}),
      RowWith({{1, "\xBA"}, {4, "/"}, {8, "a,e,i,o,u,E"}, {27, "\xA0,\x82,\xA1,\xA2,\xA3,\x90"}, {45, "\xB3"},
               {48, "@"}, {52, "a,A"}, {64, "\x86,\x8F"}, {78, "\xBA"}}),
      RowWith({{1, "\xBA"}, {4, "\\"}, {8, "a,e,i,o,u"}, {27, "\x85,\x8A,\x8D,\x95,\x97"}, {45, "\xB3"},
               {48, "%"}, {52, "c,C"}, {64, "\x87,\x80"}, {78, "\xBA"}}),
      RowWith({{1, "\xBA"}, {4, "^"}, {8, "a,e,i,o,u"}, {27, "\x83,\x88,\x8C,\x93,\x96"}, {45, "\xB3"},
               {48, "~"}, {52, "n,N"}, {64, "\xA4,\xA5"}, {78, "\xBA"}}),
      RowWith({{1, "\xBA"}, {4, ":"}, {8, "a,e,i,o,u,A,O,U,y"},
               {27, "\x84,\x89,\x8B,\x94,\x81,\x8E,\x99,\x9A,\x98"}, {45, "\xB3"}, {48, "_"}, {52, "a,o"},
               {64, "\xA6,\xA7"}, {78, "\xBA"}}),
      RowWith({{1, bottom}}),
      RowWith({{23, "Hit any key to return."}}),
      RowWith({}),
  };
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(platform::RowText(row), want[row]) << "row " << row;

  // Key names and accent keys emphasized, everything else in the normal colour.
  EXPECT_EQ(platform::AttrAt(3, 1), 0x0F);
  // "ALT-Q" ends at column 5, so column 11 checks that the emphasis also covers the blanks after a
  // key name.
  EXPECT_EQ(platform::AttrAt(15, 11), 0x0F);
  EXPECT_EQ(platform::AttrAt(19, 4), 0x0F);
  EXPECT_EQ(platform::AttrAt(22, 48), 0x0F);
  EXPECT_EQ(platform::AttrAt(1, 15), 0x07);
  EXPECT_EQ(platform::AttrAt(19, 8), 0x07);
  EXPECT_EQ(platform::AttrAt(25, 80), 0x07);
  EXPECT_EQ(platform::CursorRow(), 24);
  // The prompt on this row ends at column 44; the cursor is placed apart from it at column 70.
  EXPECT_EQ(platform::CursorCol(), 70);
}

TEST_F(ScreenTest, QuickQuitShowsDoneInDefaultColoursAndEndsKeepingTheScreen) {
  // The start colour and the set colours all differ from the 0x02 expected on the last screen, so
  // a quit that used any of them would be noticed.
  settings.startAttr = 0x17;
  settings.colors = {0x1E, 0x1F, 0x70};
  ScreenForm form;
  FillForm(form);
  console.keys = {{'a', 0}, kAltQ};

  // Quick quit does not return to the caller: it leaves GetInput by throwing ProgramExit. A normal
  // return is therefore a failure, which the line after the call records.
  try {
    result = screen::GetInput(form, settings);
    ADD_FAILURE() << "GetInput returned";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
    EXPECT_TRUE(exit.keptScreen);
  }

  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(platform::RowText(row), row == 12 ? RowWith({{38, "DONE"}}) : RowWith({})) << "row " << row;
    // An ASSERT leaves the test at the first wrong cell; an EXPECT could report up to 2000 of
    // them.
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(platform::AttrAt(row, col), 0x02) << row << "/" << col;
  }
  EXPECT_EQ(platform::CursorRow(), 12);
  EXPECT_EQ(platform::CursorCol(), 38);
  // The attribute comes from settings.startAttr, not from the colours of the last screen.
  EXPECT_EQ(platform::TextAttr(), 0x17) << "the attribute found at program start";
}

}  // namespace
