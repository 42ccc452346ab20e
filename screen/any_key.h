// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for any key: the one way a screen stands until the user hits a key
// ("Hit any key to continue", the key help, a drill's verdict and score).
#pragma once

#include "platform/keys/keys.h"
#include "screen/form.h"

namespace screen {

// Draws the form as a form to look at (no entry item is edited; the cursor
// waits on the start item, or on the last item when that is 0) and returns the
// next key, whatever it is: an extended key, F1, ALT-H and ALT-Q included, so
// a screen that waits here offers neither key help nor quick quit. A screen
// for which "*" or ESC means more asks IsAsterKey of the key.
platform::KeyPair WaitForAnyKey(ScreenForm& form);

// Whether the key is "*" or ESC, the keys of the key set word "aster".
bool IsAsterKey(platform::KeyPair key);

}  // namespace screen
