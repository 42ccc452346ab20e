// SPDX-License-Identifier: GPL-3.0-or-later
// The words of file failures: the message of each result number, and the text
// a problem is shown with after "File error N. ".
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_result_fwd.h"

namespace storage {

// The message of a result number ("Unknown error" for unlisted numbers).
std::string_view IoErrorMessage(int number);

// The message of a problem: the number's message, followed by ": " and the
// names of a clash; for a damaged file "Damaged file abcl.kv3: pile 17 in entry 5".
std::string ProblemMessage(const platform::FileProblem& problem);

}  // namespace storage
