// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu screen, its option checks and the table of operations it dispatches to.
#include "app/main_menu.h"

#include <array>
#include <string>

#include "browse/list_words.h"
#include "browse/word_lookup.h"
#include "lessons/lesson_menu.h"
#include "options/change_colors.h"
#include "options/change_session_type.h"
#include "options/lesson_control_options.h"
#include "options/restart_regroup.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "session/settings.h"

namespace app {
namespace {

using Role = screen::ColorRole;

enum MenuItem : int {
  kTitleItem = 1,
  kNameLabelItem,
  kNameItem,
  kLessonsKeyItem,
  kLessonsItem,
  kDisplayKeyItem,
  kDisplayItem,
  kPrintKeyItem,
  kPrintItem,
  kEditKeyItem,
  kEditItem,
  kLookupKeyItem,
  kLookupItem,
  kOptionsHeadingItem,
  kControlKeyItem,
  kControlItem,
  kSessionTypeKeyItem,
  kSessionTypeItem,
  kRestartKeyItem,
  kRestartItem,
  kRegroupNewKeyItem,
  kRegroupNewItem,
  kRegroupNewMarkItem,
  kRegroupControlKeyItem,
  kRegroupControlItem,
  kRegroupControlMarkItem,
  kColorsKeyItem,
  kColorsItem,
  kExitKeyItem,
  kExitItem,
  kOptionPromptItem,
  kOptionItem,
  kTabHintItem,
  kMessageItem,
  kMenuItemCount = kMessageItem
};

// The user's name, the option field and the message are filled in when the menu is built.
constexpr std::array<screen::ItemLayout, kMenuItemCount> kMenuItems = screen::ItemTable<MenuItem>({
    {kTitleItem, {1, 32, 9, Role::Normal, "MAIN MENU"}},
    {kNameLabelItem, {2, 30, 5, Role::Normal, "Name:"}},
    {kNameItem, {2, 36, 7, Role::Normal, ""}},
    {kLessonsKeyItem, {4, 1, 1, Role::Emphasized, "A"}},
    {kLessonsItem, {4, 4, 61, Role::Normal, "Lesson Menu"}},
    {kDisplayKeyItem, {7, 1, 1, Role::Emphasized, "B"}},
    {kDisplayItem, {7, 4, 61, Role::Normal, "Display words"}},
    {kPrintKeyItem, {8, 1, 1, Role::Emphasized, "C"}},
    {kPrintItem, {8, 4, 61, Role::Normal, "Print words"}},
    {kEditKeyItem, {9, 1, 1, Role::Emphasized, "D"}},
    {kEditItem, {9, 4, 61, Role::Normal, "Edit word file"}},
    {kLookupKeyItem, {10, 1, 1, Role::Emphasized, "E"}},
    {kLookupItem, {10, 4, 61, Role::Normal, "Word lookup"}},
    {kOptionsHeadingItem, {12, 4, 61, Role::Normal, "Set Options"}},
    {kControlKeyItem, {13, 7, 1, Role::Emphasized, "1"}},
    {kControlItem, {13, 10, 61, Role::Normal, "Lesson Control Options"}},
    {kSessionTypeKeyItem, {14, 7, 1, Role::Emphasized, "2"}},
    {kSessionTypeItem, {14, 10, 61, Role::Normal, "Change Session Type"}},
    {kRestartKeyItem, {15, 7, 1, Role::Emphasized, "3"}},
    {kRestartItem, {15, 10, 61, Role::Normal, "Restart with all words in New Word pile"}},
    {kRegroupNewKeyItem, {16, 7, 1, Role::Emphasized, "4"}},
    {kRegroupNewItem, {16, 10, 61, Role::Normal, "Reorder New Word Pile"}},
    {kRegroupNewMarkItem, {16, 72, 1, Role::Normal, ""}},
    {kRegroupControlKeyItem, {17, 7, 1, Role::Emphasized, "5"}},
    {kRegroupControlItem, {17, 10, 61, Role::Normal, "Reorder Under Control Pile"}},
    {kRegroupControlMarkItem, {17, 72, 1, Role::Normal, ""}},
    {kColorsKeyItem, {18, 7, 1, Role::Emphasized, "6"}},
    {kColorsItem, {18, 10, 61, Role::Normal, "Change screen colors"}},
    {kExitKeyItem, {20, 1, 1, Role::Emphasized, "*"}},
    {kExitItem, {20, 4, 61, Role::Normal, "Exit Kelvaron"}},
    {kOptionPromptItem, {22, 1, 28, Role::Normal, "Select option (A-E, 1-6, *):"}},
    {kOptionItem, {22, 30, 1, Role::Entry, ""}},
    {kTabHintItem, {22, 37, 39, Role::Normal, "(TAB to change \"Number in each lesson\")"}},
    {kMessageItem, {23, 1, 79, Role::Normal, ""}},
});
constexpr screen::ScreenDescription kMenuScreen{kMenuItems, {screen::KeyWord::Aster}, kOptionItem};

// The name as the menu shows it: lessonFileName up to two places before the
// "." of its suffix, which keeps the drive prefix and drops the "l" of "l.kv3".
// The suffix's own "." is the last one, so a name holding a "." shows whole.
std::string ShownName(const std::string& lessonFileName) {
  const size_t dot = lessonFileName.rfind('.');
  const size_t end = dot == std::string::npos ? lessonFileName.size() : dot;
  return lessonFileName.substr(0, end >= 1 ? end - 1 : 0);
}

struct MenuEntry {
  char option;
  MenuOperation run;
};

constexpr std::array<MenuEntry, 11> kOperations{{
    {'A', lessons::LessonMenu},
    {'B', browse::DisplayWordList},
    {'C', browse::PrintWordList},
    {'D', browse::EditWordFile},
    {'E', browse::LookUpWord},
    {'1', options::LessonControlOptions},
    {'2', options::ChangeSessionType},
    {'3', options::RestartWithNewWords},
    {'4', options::RegroupNewWords},
    {'5', options::RegroupUnderControl},
    {'6', options::ChangeColors},
}};

}  // namespace

MenuOperation MainMenuOperation(char option) {
  for (const MenuEntry& entry : kOperations) {
    if (entry.option == option) return entry.run;
  }
  return nullptr;
}

screen::ScreenForm BuildMainMenu(const session::Session& s, std::string_view message) {
  screen::ScreenForm form = screen::MakeForm(kMenuScreen, s.screen.colors);
  screen::SetItemText(form, kNameItem, ShownName(s.lessonFileName));
  screen::SetItemText(form, kMessageItem, message);
  if (!message.empty()) screen::SetItemRole(form, kMessageItem, Role::Emphasized, s.screen.colors);
  return form;
}

void MainMenu(session::Session& s, char preset) {
  std::string menuMessage;
  while (!s.quitRequested) {
    // Read afresh each pass, so a colour or option change shows at once.
    session::ReadSettings(s);
    s.menuChoice = ' ';
    screen::ScreenForm form = BuildMainMenu(s, menuMessage);
    if (preset == ' ' && screen::GetInput(form, s.screen) == screen::KeyWord::Aster)
      s.quitRequested = true;  // a typed option still runs first
    menuMessage.clear();

    const std::string& option = screen::ItemText(form, kOptionItem);
    if (preset == ' ' && (option.empty() || option == " ")) {
      menuMessage = kMenuPrompt;
      continue;
    }
    char choice = preset;
    if (preset == ' ') {
      choice = option[0];
    } else {
      preset = ' ';
    }
    s.menuChoice = platform::UpperLetter(choice);
    if (MenuOperation run = MainMenuOperation(s.menuChoice)) {
      run(s);
    } else {
      menuMessage = kMenuIllegal;
    }
  }
}

}  // namespace app
