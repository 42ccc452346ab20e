// SPDX-License-Identifier: GPL-3.0-or-later
// Handing a failed file call to the start-up's report.
#include "session/file_failure.h"

#include <cstdlib>

namespace session {

void EndOnFileProblem(const Session& s, const platform::FileProblem& problem) {
  if (s.reportFileFailure != nullptr) s.reportFileFailure(problem);
  // The report ends the program; a session without one cannot go on either.
  std::abort();
}

}  // namespace session
