// SPDX-License-Identifier: GPL-3.0-or-later
// The COLOR CHANGE SCREEN: main menu option 6.
#pragma once

#include <string_view>

#include "session/session.h"

namespace options {

inline constexpr std::string_view kInvalidColorKey = "Invalid key.  Use TABs, ARROWs, ENTER or *.";
inline constexpr std::string_view kInvalidColorAnswer = "Please answer Y (=yes) or N (=no).";

// Picks the normal, emphasized and entry colours on the grid of the 128
// attributes without blink, with a sample screen in the colours being
// picked; on a confirmed Y stores them in the header and puts them in force.
void ChangeColors(session::Session& s);

}  // namespace options
