// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the terminal back as the user had it on every way out: a normal end, a
// signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) or a crash.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform {

// From here on a signal or crash writes the reset bytes to `fd` and restores
// `shellModes` before the program ends. Install before curses starts, so that
// curses leaves these signals to us. An ending signal that was ignored when the
// program started gets no handler and stays ignored.
void ArmTerminalRestore(int fd, const termios& shellModes);
// The bytes that put the terminal's output back, once its description is known.
void SetTerminalResetBytes(std::string_view resetBytes);
// The orderly exit has put the terminal back itself.
void DisarmTerminalRestore();

}  // namespace platform
