// SPDX-License-Identifier: GPL-3.0-or-later
// What went wrong with a learner's file, in the words the trainer uses for it:
// "File error N. message", or the damaged-file form of number 200.
#pragma once

#include <string>

#include "platform/files/file_problem.h"

namespace report {

using platform::DamagedFile;
using platform::FileProblem;
using platform::IoProblem;

// The one line for standard error (UTF-8, without the line end):
// "annal.kv3: File error 2. File not found".
std::string ProblemLine(const FileProblem& problem);

}  // namespace report
