// SPDX-License-Identifier: GPL-3.0-or-later
// The name of a file call's result, for the headers that declare file calls:
// only what calls them or defines them needs the class (file_result.h).
#pragma once

#include "platform/files/file_problem.h"

namespace platform {

template <class T = void>
class [[nodiscard]] FileResult;

}  // namespace platform
