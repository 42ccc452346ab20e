// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's file-error texts for the command-line reports.
#include "report/file_problem_text.h"

#include "platform/text/cp437.h"
#include "storage/file_errors.h"

namespace report {

std::string ProblemLine(const FileProblem& problem) {
  std::string line;
  // The damaged-file message names its file already.
  if (!problem.IsDamage()) line = problem.fileName + ": ";
  line += "File error " + std::to_string(problem.number) + ". " + storage::ProblemMessage(problem);
  return platform::Cp437ToUtf8(line);
}

}  // namespace report
