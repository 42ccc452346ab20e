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

// The options, each a key and its label; "*" leaves. Adding an option is adding a row.
constexpr std::array kOptions = std::to_array<MainMenuOption>({
    {'A', 4, 1, "Lesson Menu", lessons::LessonMenu},
    {'B', 7, 1, "Display words", browse::DisplayWordList},
    {'C', 8, 1, "Print words", browse::PrintWordList},
    {'D', 9, 1, "Edit word file", browse::EditWordFile},
    {'E', 10, 1, "Word lookup", browse::LookUpWord},
    {'1', 13, 7, "Lesson Control Options", options::LessonControlOptions},
    {'2', 14, 7, "Change Session Type", options::ChangeSessionType},
    {'3', 15, 7, "Restart with all words in New Word pile", options::RestartWithNewWords},
    {'4', 16, 7, "Reorder New Word Pile", options::RegroupNewWords, true},
    {'5', 17, 7, "Reorder Under Control Pile", options::RegroupUnderControl, true},
    {'6', 18, 7, "Change screen colors", options::ChangeColors},
});

// The items around the options; the options' own items follow them.
enum MenuItem : int {
  kTitleItem = 1,
  kNameLabelItem,
  kNameItem,
  kOptionsHeadingItem,
  kExitKeyItem,
  kExitItem,
  kOptionPromptItem,
  kOptionItem,
  kTabHintItem,
  kMessageItem,
  kFixedItemCount = kMessageItem
};

constexpr int16_t kLabelWidth = 61;
constexpr int16_t kPromptColumn = 1;
constexpr int16_t kTabHintColumn = 37;
constexpr int16_t kBlankCellColumn = 72;

// The user's name, the prompt, the option field's place and the message are
// filled in when the menu is built.
constexpr std::array<screen::ItemLayout, kFixedItemCount> kMenuItems = screen::ItemTable<MenuItem>({
    {kTitleItem, {1, 32, 9, Role::Normal, "MAIN MENU"}},
    {kNameLabelItem, {2, 30, 5, Role::Normal, "Name:"}},
    {kNameItem, {2, 36, 7, Role::Normal, ""}},
    {kOptionsHeadingItem, {12, 4, kLabelWidth, Role::Normal, "Set Options"}},
    {kExitKeyItem, {20, 1, 1, Role::Emphasized, "*"}},
    {kExitItem, {20, 4, kLabelWidth, Role::Normal, "Exit Kelvaron"}},
    {kOptionPromptItem, {22, kPromptColumn, 0, Role::Normal, ""}},
    {kOptionItem, {22, 0, 1, Role::Entry, ""}},
    {kTabHintItem, {22, kTabHintColumn, 39, Role::Normal, "(TAB to change \"Number in each lesson\")"}},
    {kMessageItem, {23, 1, 79, Role::Normal, ""}},
});
constexpr screen::ScreenDescription kMenuScreen{kMenuItems, {screen::KeyWord::Aster}, kOptionItem};

constexpr MainMenuTexts TextsOf(std::span<const MainMenuOption> options) {
  const screen::FixedText keys = screen::KeyRanges(options);
  return {screen::FixedText("Select option (") + keys + ", *):",
          screen::FixedText("Please enter option: ") + keys + ", or *",
          screen::FixedText("Illegal Entry - Please enter ") + keys + ", or *"};
}
// The option field follows the prompt after one blank, before the TAB hint.
static_assert(kPromptColumn + TextsOf(kOptions).prompt.size + 1 < kTabHintColumn);
static_assert(kFixedItemCount + 3 * kOptions.size() <= screen::kMaxItems);

// The name as the menu shows it: lessonFileName up to two places before the
// "." of its suffix, which keeps the drive prefix and drops the "l" of "l.kv3".
// The suffix's own "." is the last one, so a name holding a "." shows whole.
std::string ShownName(const std::string& lessonFileName) {
  // For "b:annal.kv3" the dot is at 7, and the first 6 characters give "b:anna".
  const size_t dot = lessonFileName.rfind('.');
  const size_t end = dot == std::string::npos ? lessonFileName.size() : dot;
  // The test keeps end - 1 from wrapping round when nothing stands before the dot; the name shown
  // is then empty.
  return lessonFileName.substr(0, end >= 1 ? end - 1 : 0);
}

}  // namespace

std::span<const MainMenuOption> MainMenuOptions() { return kOptions; }

MainMenuTexts MenuTexts(std::span<const MainMenuOption> options) { return TextsOf(options); }

MenuOperation MainMenuOperation(char option) {
  const MainMenuOption* found = screen::FindOption(kOptions, option);
  return found == nullptr ? nullptr : found->run;
}

screen::ScreenForm BuildMainMenu(const session::Session& s, std::string_view message,
                                 std::span<const MainMenuOption> options) {
  const screen::ColorScheme& colors = s.screen.colors;
  screen::ScreenForm form = screen::MakeForm(kMenuScreen, colors);
  const screen::FixedText prompt = TextsOf(options).prompt;
  screen::SetItemText(form, kOptionPromptItem, prompt.view());
  screen::SetItemWidth(form, kOptionPromptItem, static_cast<int>(prompt.size));
  screen::SetItemPlace(form, kOptionItem, 22, kPromptColumn + static_cast<int>(prompt.size) + 1);
  for (const MainMenuOption& option : options) {
    const std::string_view key(&option.key, 1);
    screen::AppendItem(form, {option.row, option.col, 1, Role::Emphasized, key}, colors);
    screen::AppendItem(form, {option.row, static_cast<int16_t>(option.col + 3), kLabelWidth, Role::Normal, option.label},
                       colors);
    if (option.blankCell) screen::AppendItem(form, {option.row, kBlankCellColumn, 1, Role::Normal}, colors);
  }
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
    screen::ScreenForm form = BuildMainMenu(s, menuMessage);
    if (preset == ' ' && screen::GetInput(form, s.screen) == screen::KeyWord::Aster)
      s.quitRequested = true;  // a typed option still runs first
    menuMessage.clear();

    const std::string& option = screen::ItemText(form, kOptionItem);
    if (preset == ' ' && (option.empty() || option == " ")) {
      menuMessage = MenuTexts().enterOption.view();
      continue;
    }
    char choice = preset;
    if (preset == ' ') {
      choice = option[0];
    } else {
      preset = ' ';
    }
    if (MenuOperation run = MainMenuOperation(platform::UpperLetter(choice))) {
      run(s);
    } else {
      menuMessage = MenuTexts().illegal.view();
    }
  }
}

}  // namespace app
