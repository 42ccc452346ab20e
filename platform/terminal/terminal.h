// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the program's console on the real terminal.
#pragma once

#include <string>

namespace platform {

// Puts the terminal in the program's modes and installs it as the console
// backend. Returns false with a one-line reason when standard input or output
// is not a terminal or the terminal type is unknown; main prints the reason
// and exits. Every way out (ExitProgram, signals, crashes) restores the terminal.
bool StartTerminal(std::string& whyNot);

}  // namespace platform
