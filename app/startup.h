// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up, main flow and shutdown.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "session/session.h"

namespace app {

// Prepares the program-wide state, shows the banner, signs the user in and runs
// the main menu; then restores the start attribute, clears the screen and ends
// with exit code 0. `parameters` are the command-line parameters in code page
// 437; only the first (the user name, 7 characters kept) is looked at.
[[noreturn]] void RunProgram(std::span<const std::string> parameters);

// What the command line gives the screens.
struct StartUp {
  std::vector<std::string> parameters;  // code page 437; the name, when one is given
  std::string signInMessage;            // for the first sign-in form's message line; empty for none
  std::string learnerHome;              // see session::Session::learnerHome
  std::string learnerBeside;
  std::string courseShown;
};
[[noreturn]] void RunProgram(const StartUp& start);
// The same with the session the caller holds, so that it can be looked at
// after the program has ended (the tests' in-memory console ends it by throwing).
[[noreturn]] void RunProgram(session::Session& s, const StartUp& start);

// Puts the start attribute back, clears the screen and ends the program (code 0).
[[noreturn]] void Shutdown(uint8_t startAttr);

}  // namespace app
