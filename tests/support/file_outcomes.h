// SPDX-License-Identifier: GPL-3.0-or-later
// File results in the tests: a call that fails ends the run as the trainer
// ends it, through its one file-error report, so that a test sees the report's
// screen and the end of the program; a call that works gives its value.
#pragma once

#include <utility>

#include "app/file_error.h"
#include "platform/files/file_result.h"
#include "session/session.h"

namespace storage_test {

template <class T>
T EndOnFailure(platform::FileResult<T> result) {
  if (!result) app::EndOnFileProblem(result.Problem());
  return std::move(result).Value();
}
inline void EndOnFailure(platform::FileResult<> result) {
  if (!result) app::EndOnFileProblem(result.Problem());
}

// A session whose file failures end the program as the start-up has them end it.
inline void ReportFileFailuresAsTheTrainer(session::Session& s) { s.reportFileFailure = app::EndOnFileProblem; }

}  // namespace storage_test
