// SPDX-License-Identifier: GPL-3.0-or-later
// Quick quit: DONE on a cleared screen, then straight back to the operating system.
#pragma once

#include <cstdint>

namespace screen {

// Ends the program (exit code 0) leaving DONE on the screen and the console in
// the attribute it started in.
[[noreturn]] void QuickQuit(uint8_t startAttr);

}  // namespace screen
