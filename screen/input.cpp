// SPDX-License-Identifier: GPL-3.0-or-later
// The input call: the editor plus key help and quick quit.
#include "screen/input.h"

#include "screen/field_editor.h"
#include "screen/key_help.h"
#include "screen/quick_quit.h"

namespace screen {

KeyWord GetInput(ScreenForm& form, const ScreenSettings& settings) {
  // Appended after the screen's own words, so those always take a key first.
  if (!form.keySet.Holds(KeyWord::NoKeyHelp)) form.keySet.Add(KeyWord::KeyHelp);
  if (!form.keySet.Holds(KeyWord::NoExit)) form.keySet.Add(KeyWord::Exit);

  KeyWord pressed = EditForm(form, settings.accentKeysOn);
  while (pressed == KeyWord::Exit || pressed == KeyWord::KeyHelp) {
    if (pressed == KeyWord::Exit) QuickQuit(settings.startAttr);
    ShowKeyHelp(settings.colors);
    // The typed texts live in the items, so the redrawn screen shows them.
    form.clearFirst = true;
    pressed = EditForm(form, settings.accentKeysOn);
  }
  return pressed;
}

}  // namespace screen
