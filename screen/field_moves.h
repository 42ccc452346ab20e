// SPDX-License-Identifier: GPL-3.0-or-later
// The editing state of one EditForm call and the cursor moves.
#pragma once

#include <string>

#include "platform/console/console.h"
#include "screen/field_places.h"
#include "screen/form.h"

namespace screen {

// The cells of the whole screen: no one run of writes can change more.
inline constexpr int kScreenCells = platform::kScreenRows * platform::kScreenCols;

struct FieldEditor {
  ScreenForm& form;
  int position = 0;  // always a visiting position whose item is an entry item
  int place = 1;
  bool insertMode = false;
  bool accentKeysOn = false;
};

const FormItem& CurrentItem(const FieldEditor& editor);
// The current item's text, as typing and deleting change it.
std::string& CurrentText(FieldEditor& editor);

// Puts the cursor on the current place, in the current item's attribute.
void ShowCursor(const FieldEditor& editor);
// Writes the current item's text from the place to its width (blanks past the text).
void RewriteFromPlace(const FieldEditor& editor);

// The next (step 1) or previous (step -1) entry item's position, wrapping; the
// current one when it is the only entry item.
int NextEntryPosition(const ScreenForm& form, int from, int step);
// Makes the entry item at `position` current and takes on its attribute; the
// caller sets the place.
void GoToPosition(FieldEditor& editor, int position);

void MoveLeft(FieldEditor& editor);
// Returns true when the move passed into the next entry item.
bool MoveRight(FieldEditor& editor);
void MoveUp(FieldEditor& editor);
void MoveDown(FieldEditor& editor);
void MoveWordLeft(FieldEditor& editor);
void MoveWordRight(FieldEditor& editor);

}  // namespace screen
