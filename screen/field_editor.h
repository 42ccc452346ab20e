// SPDX-License-Identifier: GPL-3.0-or-later
// The field editor: draws a form once, then edits its entry items.
#pragma once

#include "screen/form.h"
#include "screen/key_set.h"

namespace screen {

// Draws the form and, when it has entry items, edits them until ENTER or a key
// of the key set; returns that key's word (None for ENTER or a form to look at).
// While accentKeysOn the eight accent keys turn the letter before the cursor
// into an accented letter.
KeyWord EditForm(ScreenForm& form, bool accentKeysOn);

// Draws the form without editing it, with the cursor on its start item (the
// last item when that is 0), and brings it to the terminal at once: a form to
// look at while the program works on or waits (any_key.h).
void ShowForm(const ScreenForm& form);

}  // namespace screen
