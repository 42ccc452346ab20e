// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: the hub that takes one option character and runs its operation.
#pragma once

#include <string_view>

#include "screen/form.h"
#include "session/session.h"

namespace app {

inline constexpr std::string_view kMenuPrompt = "Please enter option: A-E, 1-6, or *";
inline constexpr std::string_view kMenuIllegal = "Illegal Entry - Please enter A-E, 1-6, or *";

using MenuOperation = void (*)(session::Session&);

// The operation of an option character (upper case), or null for none.
MenuOperation MainMenuOperation(char option);

// The menu's form; `message` goes on row 23.
screen::ScreenForm BuildMainMenu(const session::Session& s, std::string_view message);

// Runs until quitRequested. A preset option other than a blank runs once
// before the menu is first shown.
void MainMenu(session::Session& s, char preset);

}  // namespace app
