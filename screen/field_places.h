// SPDX-License-Identifier: GPL-3.0-or-later
// Where the cursor may stand in an entry item: the end place, the last place
// reached by moving right, and fitting a place into an item.
#pragma once

#include "screen/form.h"

namespace screen {

inline int TextLength(const FormItem& item) { return static_cast<int>(item.text.size()); }

// Places count from 1; every rule gives at least 1, so an item of width 0 or
// less still has a place for the cursor (and typing there beeps).
int EndPlace(const FormItem& item, bool cursorPastEnd);
int LastPlaceByRight(const FormItem& item, bool cursorPastEnd);
int FitPlace(const FormItem& item, bool cursorPastEnd, int place);

}  // namespace screen
