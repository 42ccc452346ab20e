// SPDX-License-Identifier: GPL-3.0-or-later
// The key-help screen: the editing keys and the accent table, until any key is hit.
#include <array>
#include <string_view>

#include "screen/key_help.h"

#include "platform/console/console.h"
#include "screen/accents.h"
#include "screen/field_editor.h"
#include "screen/any_key.h"
#include "screen/form_table.h"

namespace screen {
namespace {

// Each of these is one byte and takes one screen column, so the length of a line's array is also
// its width on the screen.
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kDoubleVertical = '\xBA';
constexpr char kSingleVertical = '\xB3';

constexpr int kFrameWidth = 78;
// Counted from 1 like the items' columns, so FrameLine writes it at index 44. The left accent
// block must end in this same column: it starts at 8 and is 38 wide, and 8 + 38 - 1 = 45.
constexpr int kTeeAt = 45;  // the single line between the two accent blocks

// Builds a whole border line while compiling: the double line fills it first, then the two ends
// and the tee overwrite their places, so the fill has to come before them.
constexpr std::array<char, kFrameWidth> FrameLine(char left, char tee, char right) {
  std::array<char, kFrameWidth> line{};
  line.fill(kDoubleHorizontal);
  line.front() = left;
  line[kTeeAt - 1] = tee;
  line.back() = right;
  return line;
}

// "a,e,i" from "aei".
constexpr int PutList(std::string_view letters, char* out) {
  // Counts the characters written, separators included: n letters take 2n - 1 places, so "aei"
  // gives 5, and an empty list writes nothing and gives 0. No end is checked here, so the caller's
  // line must have room.
  int k = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    // The comma goes before every letter but the first, which leaves none at the end of the list.
    if (i > 0) out[k++] = ',';
    out[k++] = letters[i];
  }
  return k;
}

// One line of an accent block: the letters, from `resultsAt` what they become,
// and the block's right border in its last column.
template <int Width>
constexpr std::array<char, Width> AccentLine(const AccentKey& accent, int resultsAt, char border) {
  std::array<char, Width> line{};
  // The array starts as zero bytes, so the blanks between and after the two lists have to be
  // written as real spaces.
  line.fill(' ');
  // The letters must end before `resultsAt`, as the results are written second and would cover
  // them. In the left block the results start at index 19, so nine letters (17 characters) still
  // leave two blanks.
  PutList(accent.letters, line.data());
  PutList(accent.results, line.data() + resultsAt);
  // Written last, so the border holds its column whatever the lists put there. Results have the
  // places from `resultsAt` up to this one: 18 in the left block, room for nine letters, and 14 in
  // the right, room for seven.
  line.back() = border;
  return line;
}

// The widths and result columns here must agree with the item table's columns and with the texts
// of kColumnHeads, where "USED AFTER" starts at columns 8 and 52 and "CHANGES IT TO" at 27 and 64.
constexpr int kLeftBlockWidth = 38;   // columns 8 to 45, results from column 27
constexpr int kRightBlockWidth = 27;  // columns 52 to 78, results from column 64

constexpr auto LeftLine(int k) {
  // Screen columns become an index into the block by subtracting the block's first column: 27 - 8
  // = 19. The right block does the same with 64 - 52 = 12.
  return AccentLine<kLeftBlockWidth>(kAccentKeys[static_cast<size_t>(k)], 27 - 8, kSingleVertical);
}
constexpr auto RightLine(int k) {
  return AccentLine<kRightBlockWidth>(kAccentKeys[static_cast<size_t>(k)], 64 - 52, kDoubleVertical);
}

constexpr auto kTopFrameLine = FrameLine('\xC9', '\xD1', '\xBB');
constexpr auto kBottomFrameLine = FrameLine('\xC8', '\xCF', '\xBC');
// Entries 0 to 3 of kAccentKeys stand on rows 19 to 22 beside the key characters the item table
// writes in column 4, and entries 4 to 7 beside those in column 48. The two orders must match, or
// a key would be shown with another key's letters.
constexpr std::array<std::array<char, kLeftBlockWidth>, 4> kLeftLines{LeftLine(0), LeftLine(1), LeftLine(2),
                                                                       LeftLine(3)};
constexpr std::array<std::array<char, kRightBlockWidth>, 4> kRightLines{RightLine(4), RightLine(5),
                                                                         RightLine(6), RightLine(7)};

template <size_t N>
constexpr std::string_view View(const std::array<char, N>& line) {
  // The length comes from the array, as these lines have no closing zero. The view owns nothing,
  // so it may only be taken of an array that lasts, like the constants above that the item table
  // points into.
  return std::string_view(line.data(), line.size());
}

using Role = ColorRole;

// A new item needs a name here, a row at the same place in kHelpItemTable and an entry in
// kHelpVisitOrder. The first two are checked while compiling; a visit order that is too short
// still compiles and ends in zeros.
enum HelpItem : int {
  kArrowsKey = 1,
  kCtrlArrowsKey,
  kTabsKey,
  kHomeKey,
  kEndKey,
  kInsertKey,
  kDeleteKey,
  kBackspaceKey,
  kCtrlEndKey,
  kAltHKey,
  kAltQKey,
  kSlashAccent,
  kBackslashAccent,
  kCaretAccent,
  kColonAccent,
  kAtAccent,
  kPercentAccent,
  kTildeAccent,
  kUnderscoreAccent,
  kHeading,
  kArrowsText,
  kCtrlArrowsText,
  kTabsText,
  kHomeText,
  kEndText,
  kInsertText,
  kDeleteText,
  kBackspaceText,
  kCtrlEndText,
  kAltHText,
  kAltQText,
  kTopFrame,
  kColumnHeads,
  kAccentBorder1,
  kLeftAccents1,
  kRightAccents1,
  kAccentBorder2,
  kLeftAccents2,
  kRightAccents2,
  kAccentBorder3,
  kLeftAccents3,
  kRightAccents3,
  kAccentBorder4,
  kLeftAccents4,
  kRightAccents4,
  kBottomFrame,
  kHitAnyKey,
  kCursorWait,
  // Follows the last item, which works because numbering starts at 1; an item added after
  // kCursorWait has to take its place here.
  kHelpItemCount = kCursorWait
};

// Items in number order; the key names and accent keys are emphasized.
constexpr std::array<ItemLayout, kHelpItemCount> kHelpItemTable = ItemTable<HelpItem>({
    {kArrowsKey, {3, 1, 11, Role::Emphasized, "ARROWs     "}},
    {kCtrlArrowsKey, {4, 1, 11, Role::Emphasized, "CTRL-ARROWs"}},
    {kTabsKey, {5, 1, 11, Role::Emphasized, "TABs       "}},
    {kHomeKey, {6, 1, 11, Role::Emphasized, "HOME       "}},
    {kEndKey, {7, 1, 11, Role::Emphasized, "END        "}},
    {kInsertKey, {9, 1, 11, Role::Emphasized, "INSert     "}},
    {kDeleteKey, {10, 1, 11, Role::Emphasized, "DELete     "}},
    {kBackspaceKey, {11, 1, 11, Role::Emphasized, "BACKSPACE  "}},
    {kCtrlEndKey, {12, 1, 11, Role::Emphasized, "CTRL-END   "}},
    {kAltHKey, {14, 1, 11, Role::Emphasized, "ALT-H      "}},
    {kAltQKey, {15, 1, 11, Role::Emphasized, "ALT-Q      "}},
    {kSlashAccent, {19, 4, 1, Role::Emphasized, "/"}},
    {kBackslashAccent, {20, 4, 1, Role::Emphasized, "\\"}},
    {kCaretAccent, {21, 4, 1, Role::Emphasized, "^"}},
    {kColonAccent, {22, 4, 1, Role::Emphasized, ":"}},
    {kAtAccent, {19, 48, 1, Role::Emphasized, "@"}},
    {kPercentAccent, {20, 48, 1, Role::Emphasized, "%"}},
    {kTildeAccent, {21, 48, 1, Role::Emphasized, "~"}},
    {kUnderscoreAccent, {22, 48, 1, Role::Emphasized, "_"}},
    {kHeading, {1, 15, 62, Role::Normal, "KEY ASSIGNMENTS (unless otherwise specified on current screen)"}},
    {kArrowsText, {3, 15, 58, Role::Normal, "Move left/right within current item, or up/down one item. "}},
    {kCtrlArrowsText, {4, 15, 58, Role::Normal, "Move left/right one word."}},
    {kTabsText, {5, 15, 58, Role::Normal, "Move to next/previous item."}},
    {kHomeText, {6, 15, 58, Role::Normal, "Move to beginning of current item."}},
    {kEndText, {7, 15, 58, Role::Normal, "Move to end of text in current item."}},
    {kInsertText, {9, 15, 58, Role::Normal, "Toggle insert mode; characters will be inserted at cursor."}},
    {kDeleteText, {10, 15, 58, Role::Normal, "Delete one character (at cursor)."}},
    {kBackspaceText, {11, 15, 58, Role::Normal, "Move left 1 character, deleting what was there."}},
    {kCtrlEndText, {12, 15, 58, Role::Normal, "Delete to end of item (from cursor)."}},
    {kAltHText, {14, 15, 58, Role::Normal, "Show this screen for key definitions."}},
    {kAltQText, {15, 15, 58, Role::Normal, "Quick quit.  Immediately back to DOS."}},
    {kTopFrame, {17, 1, 78, Role::Normal, View(kTopFrameLine)}},
    {kColumnHeads,
     {18, 1, 78, Role::Normal, "\xBA KEY  USED AFTER         CHANGES IT TO     \xB3 KEY  USED AFTER  CHANGES IT TO \xBA"}},
    {kAccentBorder1, {19, 1, 1, Role::Normal, "\xBA"}},
    {kLeftAccents1, {19, 8, 38, Role::Normal, View(kLeftLines[0])}},
    {kRightAccents1, {19, 52, 27, Role::Normal, View(kRightLines[0])}},
    {kAccentBorder2, {20, 1, 1, Role::Normal, "\xBA"}},
    {kLeftAccents2, {20, 8, 38, Role::Normal, View(kLeftLines[1])}},
    {kRightAccents2, {20, 52, 27, Role::Normal, View(kRightLines[1])}},
    {kAccentBorder3, {21, 1, 1, Role::Normal, "\xBA"}},
    {kLeftAccents3, {21, 8, 38, Role::Normal, View(kLeftLines[2])}},
    {kRightAccents3, {21, 52, 27, Role::Normal, View(kRightLines[2])}},
    {kAccentBorder4, {22, 1, 1, Role::Normal, "\xBA"}},
    {kLeftAccents4, {22, 8, 38, Role::Normal, View(kLeftLines[3])}},
    {kRightAccents4, {22, 52, 27, Role::Normal, View(kRightLines[3])}},
    {kBottomFrame, {23, 1, 78, Role::Normal, View(kBottomFrameLine)}},
    {kHitAnyKey, {24, 23, 22, Role::Normal, "Hit any key to return."}},
    {kCursorWait, {24, 70, 1, Role::Normal, " "}},
});

// The order the items are drawn in; the item where the cursor waits comes last.
constexpr std::array<int16_t, kHelpItemCount> kHelpVisitOrder{
    kCtrlArrowsKey, kHomeKey, kInsertKey, kBackspaceKey, kAltHKey, kSlashAccent, kCaretAccent, kAtAccent,
    kTildeAccent, kHeading, kCtrlArrowsText, kDeleteText, kTopFrame, kAccentBorder2, kRightAccents3, kCtrlEndText,
    kAccentBorder1, kRightAccents2, kLeftAccents4, kArrowsKey, kTabsKey, kEndKey, kDeleteKey, kCtrlEndKey, kAltQKey,
    kBackslashAccent, kColonAccent, kPercentAccent, kUnderscoreAccent, kArrowsText, kTabsText, kHomeText, kEndText,
    kInsertText, kBackspaceText, kAltHText, kAltQText, kColumnHeads, kLeftAccents1, kRightAccents1, kLeftAccents2,
    kAccentBorder3, kLeftAccents3, kAccentBorder4, kRightAccents4, kBottomFrame, kHitAnyKey, kCursorWait};

// The key set is empty and no item has the Entry role, so nothing can be typed on this screen. The
// description only points at the two tables, which therefore have to be constants that outlive it.
constexpr ScreenDescription kKeyHelpScreen{kHelpItemTable, {}, kCursorWait, ColorRole::Normal, true, kHelpVisitOrder};

}  // namespace

void ShowKeyHelp(const ColorScheme& colors) {
  // A new form is made for each showing, so the form the user was filling in is untouched. Its
  // picture is lost, though, as this screen clears first; GetInput therefore sets clearFirst
  // before it edits that form again.
  ScreenForm form = MakeForm(kKeyHelpScreen, colors);
  WaitForAnyKey(form);
}

}  // namespace screen
