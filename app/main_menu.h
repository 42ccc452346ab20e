// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: the hub that takes one option character and runs its operation.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "screen/form.h"
#include "screen/menu.h"
#include "session/session.h"

namespace app {

using MenuOperation = void (*)(session::Session&);

// One option of the menu: its key and label drawn at (row, col) and (row,
// col + 3), and the operation it runs. The menu's rows, its prompt and
// messages, its valid keys and its dispatch all come from the table of these.
struct MainMenuOption {
  char key = '\0';  // upper case; lower-case letters typed are taken as these
  int16_t row = 0;
  int16_t col = 0;
  std::string_view label;
  MenuOperation run = nullptr;
  bool blankCell = false;  // a blank cell at column 72 of the row, as the reorder rows have
};

// The menu's options, in the order the prompt names their keys.
std::span<const MainMenuOption> MainMenuOptions();

// The texts that name the keys of a table of options (and "*" for leaving).
struct MainMenuTexts {
  screen::FixedText prompt;       // "Select option (A-E, 1-6, *):"
  screen::FixedText enterOption;  // "Please enter option: A-E, 1-6, or *"
  screen::FixedText illegal;      // "Illegal Entry - Please enter A-E, 1-6, or *"
};
MainMenuTexts MenuTexts(std::span<const MainMenuOption> options = MainMenuOptions());

// The operation of an option character (upper case), or null for none.
MenuOperation MainMenuOperation(char option);

// The menu's form for a table of options; `message` goes on row 23.
screen::ScreenForm BuildMainMenu(const session::Session& s, std::string_view message,
                                 std::span<const MainMenuOption> options = MainMenuOptions());

// Runs until quitRequested. A preset option other than a blank runs once
// before the menu is first shown.
void MainMenu(session::Session& s, char preset);

}  // namespace app
