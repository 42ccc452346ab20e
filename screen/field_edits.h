// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of the field editor: typing, accent keys, BACKSPACE and the deleting keys.
#pragma once

#include "screen/accents.h"
#include "screen/field_moves.h"

namespace screen {

// Puts the character at the place (inserting or overwriting), then moves right;
// beeps past the item's width.
void TypeCharacter(FieldEditor& editor, char c);
// Turns the letter before the cursor into its accented form, in either mode.
void TypeAccent(FieldEditor& editor, const AccentKey& accent);
void Backspace(FieldEditor& editor);
void DeleteAtPlace(FieldEditor& editor);
void DeleteToEnd(FieldEditor& editor);

}  // namespace screen
