// The main menu: the hub that takes one option character and runs its operation.
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view kMenuPrompt = "Please enter option: A-E, 1-6, or *";
inline constexpr std::string_view kMenuIllegal = "Illegal Entry - Please enter A-E, 1-6, or *";
inline constexpr int kOptionItem = 32;
inline constexpr int kMessageItem = 34;

using MenuOperation = void (*)();

// The operation of an option character (upper case), or null for none.
MenuOperation MainMenuOperation(char option);

// Fills sharedForm with the menu; `message` goes on row 23.
void BuildMainMenu(std::string_view message);

// Runs until quitRequested. A preset option other than a blank runs once
// before the menu is first shown.
void MainMenu(char preset);

}  // namespace app
