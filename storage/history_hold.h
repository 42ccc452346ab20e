// SPDX-License-Identifier: GPL-3.0-or-later
// A failure to write the history log, held back over a lesson.
#pragma once

#include <optional>

#include "platform/files/file_problem.h"

namespace storage {

// A failure to write the history log, held instead of returned at once while
// `holding`: a lesson holds it over its drill and the save of its results, so
// a full disk costs the log line, never the lesson. Only the first failure is kept.
struct HistoryFailureHold {
  bool holding = false;
  std::optional<platform::FileProblem> held;
  // Stops holding and gives back the held failure, if any, to be reported as
  // every file error is.
  std::optional<platform::FileProblem> Release();
};

}  // namespace storage
