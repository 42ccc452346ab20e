// SPDX-License-Identifier: GPL-3.0-or-later
// Where a screen takes a failed file call: every file error ends the program
// through the one report the start-up put into the session.
#pragma once

#include <utility>

#include "platform/files/file_result.h"
#include "session/session.h"

namespace session {

// Shows the problem and ends the program, through the session's report.
[[noreturn]] void EndOnFileProblem(const Session& s, const platform::FileProblem& problem);

// The value of a file call that succeeded; a failure ends the program.
template <class T>
T Checked(const Session& s, platform::FileResult<T> result) {
  if (!result) EndOnFileProblem(s, result.Problem());
  return std::move(result).Value();
}
inline void Checked(const Session& s, platform::FileResult<> result) {
  if (!result) EndOnFileProblem(s, result.Problem());
}

}  // namespace session
