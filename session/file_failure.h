// SPDX-License-Identifier: GPL-3.0-or-later
// The one end of the program after a failed file call: every screen hands the
// problem of a file call here, and "File error N." ends the run.
#pragma once

#include <utility>

#include "platform/files/file_result.h"

namespace session {

// The exit status of a program ended by a file error (usage errors are 2,
// every other ending 0).
inline constexpr int kFileErrorExitStatus = 1;

// Writes, from the cursor in the current colour, a line end, "File error N. "
// with the problem's message, and two line ends; waits 3 seconds and ends the
// program with exit status 1, leaving the message on the terminal. The line for
// standard error names the file with its full path, with advice for the common
// cases.
[[noreturn]] void EndOnFileProblem(const platform::FileProblem& problem);

// The value of a file call that succeeded; a failure ends the program.
template <class T>
T Checked(platform::FileResult<T> result) {
  if (!result) EndOnFileProblem(result.Problem());
  return std::move(result).Value();
}
inline void Checked(platform::FileResult<> result) {
  if (!result) EndOnFileProblem(result.Problem());
}

}  // namespace session
