// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program after a failed file call: "File error N. message" on
// the screen, a pause of 3 seconds, and a line naming the file on standard error.
#pragma once

#include "platform/files/file_result.h"

namespace app {

// The exit status of a program ended by a file error (usage errors are 2,
// every other ending 0).
inline constexpr int kFileErrorExitStatus = 1;

// Writes, from the cursor in the current colour, a line end, "File error N. "
// with the problem's message, and two line ends; waits 3 seconds and ends the
// program with exit status 1, leaving the message on the terminal. The line for
// standard error names the file with its full path, with advice for the common
// cases. The start-up hands this to the session, so every screen reaches it.
[[noreturn]] void EndOnFileProblem(const platform::FileProblem& problem);

}  // namespace app
