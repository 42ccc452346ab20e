// SPDX-License-Identifier: GPL-3.0-or-later
// The key-help screen: the editing keys and the accent table, until any key is hit.
#pragma once

#include "screen/colors.h"

namespace screen {

void ShowKeyHelp(const ColorScheme& colors);

}  // namespace screen
