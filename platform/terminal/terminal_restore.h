// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the terminal back as the user had it on every way out: a normal end, a
// signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) or a crash; and tells the key loop
// of a resize, a suspend and a continue.
#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>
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

// The signals the key loop acts on. Their handlers only write a byte to a pipe
// that the loop waits on beside the terminal, so a signal that comes just
// before the loop starts waiting is not lost.
enum class TerminalSignal : char { Resize = 'W', Suspend = 'Z', Continue = 'C' };
// The pipe's end to wait on (-1 before ArmTerminalRestore, or when it failed).
int TerminalSignalFd();
// The next signal told and not yet taken, without waiting.
std::optional<TerminalSignal> TakeTerminalSignal();
// Whether whoever started the program lets it be suspended (SIGTSTP not ignored).
bool SuspendKeyWanted();
// Stops the program as SIGTSTP does by default; returns once it is continued.
void StopUntilContinued();

}  // namespace platform
