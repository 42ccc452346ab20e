// The key-help screen: the editing keys and the accent table, until any key is hit.
#include <array>
#include <string_view>

#include "screen/key_help.h"

#include "platform/console.h"
#include "screen/accents.h"
#include "screen/field_editor.h"
#include "screen/form_table.h"

namespace screen {
namespace {

constexpr char kDoubleHorizontal = '\xCD';
constexpr char kDoubleVertical = '\xBA';
constexpr char kSingleVertical = '\xB3';

constexpr int kFrameWidth = 78;
constexpr int kTeeAt = 45;  // the single line between the two accent blocks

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
  int k = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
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
  line.fill(' ');
  PutList(accent.letters, line.data());
  PutList(accent.results, line.data() + resultsAt);
  line.back() = border;
  return line;
}

constexpr int kLeftBlockWidth = 38;   // columns 8 to 45, results from column 27
constexpr int kRightBlockWidth = 27;  // columns 52 to 78, results from column 64

constexpr auto LeftLine(int k) {
  return AccentLine<kLeftBlockWidth>(kAccentKeys[static_cast<size_t>(k)], 27 - 8, kSingleVertical);
}
constexpr auto RightLine(int k) {
  return AccentLine<kRightBlockWidth>(kAccentKeys[static_cast<size_t>(k)], 64 - 52, kDoubleVertical);
}

constexpr auto kTopFrame = FrameLine('\xC9', '\xD1', '\xBB');
constexpr auto kBottomFrame = FrameLine('\xC8', '\xCF', '\xBC');
constexpr std::array<std::array<char, kLeftBlockWidth>, 4> kLeftLines{LeftLine(0), LeftLine(1), LeftLine(2),
                                                                       LeftLine(3)};
constexpr std::array<std::array<char, kRightBlockWidth>, 4> kRightLines{RightLine(4), RightLine(5),
                                                                         RightLine(6), RightLine(7)};

template <size_t N>
constexpr std::string_view View(const std::array<char, N>& line) {
  return std::string_view(line.data(), line.size());
}

using Role = ColorRole;

constexpr int kHelpItems = 48;

// Items in number order; the key names and accent keys are emphasized.
constexpr std::array<ItemLayout, kHelpItems> kHelpItemTable{{
    {3, 1, 11, Role::Emphasized, "ARROWs     "},
    {4, 1, 11, Role::Emphasized, "CTRL-ARROWs"},
    {5, 1, 11, Role::Emphasized, "TABs       "},
    {6, 1, 11, Role::Emphasized, "HOME       "},
    {7, 1, 11, Role::Emphasized, "END        "},
    {9, 1, 11, Role::Emphasized, "INSert     "},
    {10, 1, 11, Role::Emphasized, "DELete     "},
    {11, 1, 11, Role::Emphasized, "BACKSPACE  "},
    {12, 1, 11, Role::Emphasized, "CTRL-END   "},
    {14, 1, 11, Role::Emphasized, "ALT-H      "},
    {15, 1, 11, Role::Emphasized, "ALT-Q      "},
    {19, 4, 1, Role::Emphasized, "/"},
    {20, 4, 1, Role::Emphasized, "\\"},
    {21, 4, 1, Role::Emphasized, "^"},
    {22, 4, 1, Role::Emphasized, ":"},
    {19, 48, 1, Role::Emphasized, "@"},
    {20, 48, 1, Role::Emphasized, "%"},
    {21, 48, 1, Role::Emphasized, "~"},
    {22, 48, 1, Role::Emphasized, "_"},
    {1, 15, 62, Role::Normal, "KEY ASSIGNMENTS (unless otherwise specified on current screen)"},
    {3, 15, 58, Role::Normal, "Move left/right within current item, or up/down one item. "},
    {4, 15, 58, Role::Normal, "Move left/right one word."},
    {5, 15, 58, Role::Normal, "Move to next/previous item."},
    {6, 15, 58, Role::Normal, "Move to beginning of current item."},
    {7, 15, 58, Role::Normal, "Move to end of text in current item."},
    {9, 15, 58, Role::Normal, "Toggle insert mode; characters will be inserted at cursor."},
    {10, 15, 58, Role::Normal, "Delete one character (at cursor)."},
    {11, 15, 58, Role::Normal, "Move left 1 character, deleting what was there."},
    {12, 15, 58, Role::Normal, "Delete to end of item (from cursor)."},
    {14, 15, 58, Role::Normal, "Show this screen for key definitions."},
    {15, 15, 58, Role::Normal, "Quick quit.  Immediately back to DOS."},
    {17, 1, 78, Role::Normal, View(kTopFrame)},
    {18, 1, 78, Role::Normal,
     "\xBA KEY  USED AFTER         CHANGES IT TO     \xB3 KEY  USED AFTER  CHANGES IT TO \xBA"},
    {19, 1, 1, Role::Normal, "\xBA"},
    {19, 8, 38, Role::Normal, View(kLeftLines[0])},
    {19, 52, 27, Role::Normal, View(kRightLines[0])},
    {20, 1, 1, Role::Normal, "\xBA"},
    {20, 8, 38, Role::Normal, View(kLeftLines[1])},
    {20, 52, 27, Role::Normal, View(kRightLines[1])},
    {21, 1, 1, Role::Normal, "\xBA"},
    {21, 8, 38, Role::Normal, View(kLeftLines[2])},
    {21, 52, 27, Role::Normal, View(kRightLines[2])},
    {22, 1, 1, Role::Normal, "\xBA"},
    {22, 8, 38, Role::Normal, View(kLeftLines[3])},
    {22, 52, 27, Role::Normal, View(kRightLines[3])},
    {23, 1, 78, Role::Normal, View(kBottomFrame)},
    {24, 23, 22, Role::Normal, "Hit any key to return."},
    {24, 70, 1, Role::Normal, " "},
}};

// The order the items are drawn in; item 48, where the cursor waits, comes last.
constexpr std::array<int16_t, kHelpItems> kHelpVisitOrder{
    2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 27, 32, 37, 42, 29, 34, 39, 44, 1,  3,  5,  7,  9,
    11, 13, 15, 17, 19, 21, 23, 24, 25, 26, 28, 30, 31, 33, 35, 36, 38, 40, 41, 43, 45, 46, 47, 48};

constexpr ScreenDescription kKeyHelpScreen{kHelpItemTable, {}, kHelpItems, ColorRole::Normal, true, kHelpVisitOrder};

}  // namespace

void ShowKeyHelp(const ColorScheme& colors) {
  ScreenForm form = MakeForm(kKeyHelpScreen, colors);
  EditForm(form, false);
  platform::ReadKeyPair();  // any key, an extended one included, returns
}

}  // namespace screen
