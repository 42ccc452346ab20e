// SPDX-License-Identifier: GPL-3.0-or-later
// Leftovers of interrupted saves: a save killed before its rename leaves its
// temporary file ".NAME.new-XXXXXX" beside the file; nothing else removes it.
#pragma once

#include <string_view>

namespace platform {

// Removes the temporary files of interrupted saves of the file a DOS name
// names: the caller's own regular files ".NAME.new-XXXXXX" in its folder that
// are older than this program, so that no save of a program running now is
// touched. Returns how many were removed.
int RemoveStaleSaves(std::string_view dosName);

}  // namespace platform
