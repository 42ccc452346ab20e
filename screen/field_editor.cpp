// SPDX-License-Identifier: GPL-3.0-or-later
// EditForm: draws a form once, then edits its entry items until ENTER or a key of its key set.
#include <algorithm>
#include <string>

#include "screen/field_editor.h"

#include "platform/console/console.h"
#include "screen/field_edits.h"

namespace screen {
namespace {

constexpr int kIndicatorRow = 24;
constexpr int kIndicatorCol = 60;

namespace keys = platform::keys;

uint8_t AttrByte(int16_t attr) { return static_cast<uint8_t>(attr); }

void DrawItem(const FormItem& item) {
  platform::MoveCursor(item.row, item.col);
  platform::SetTextAttr(AttrByte(item.attr));
  platform::PutChars(item.text);
  // A text longer than its width is written whole.
  const int blanks = std::min(item.width - TextLength(item), kScreenCells);
  if (blanks > 0) platform::PutChars(std::string(static_cast<size_t>(blanks), ' '));
}

// Draws every item in visiting order; true when one of them is an entry item.
bool DrawForm(const ScreenForm& form) {
  bool hasEntry = false;
  for (int p = 1; p <= ItemCountOf(form); ++p) {
    const int i = ItemAtPosition(form, p);
    if (i == 0) continue;
    DrawItem(form.Item(i));
    hasEntry = hasEntry || form.Item(i).isEntry;
  }
  return hasEntry;
}

// A form to look at only: the cursor waits on the start item, or on the last one.
void ParkCursor(const ScreenForm& form) {
  const int position = form.startItem > 0 ? form.startItem : ItemCountOf(form);
  const int i = ItemAtPosition(form, position);
  if (i == 0) return;
  platform::MoveCursor(form.Item(i).row, form.Item(i).col);
}

int StartPosition(const ScreenForm& form) {
  const int count = ItemCountOf(form);
  const int start = form.startItem;
  if (start >= 1 && start <= count && form.Item(start).isEntry) {
    for (int p = 1; p <= count; ++p) {
      if (ItemAtPosition(form, p) == start) return p;
    }
  }
  for (int p = 1; p <= count; ++p) {
    const int i = ItemAtPosition(form, p);
    if (i != 0 && form.Item(i).isEntry) return p;
  }
  return 0;
}

void ShowInsertIndicator(const FieldEditor& editor, bool on) {
  platform::SetTextAttr(AttrByte(editor.form.screenAttr));
  platform::MoveCursor(kIndicatorRow, kIndicatorCol);
  platform::PutChars(on ? "INS" : "   ");
  ShowCursor(editor);
}

void GoToNeighbour(FieldEditor& editor, int step) {
  GoToPosition(editor, NextEntryPosition(editor.form, editor.position, step));
  editor.place = 1;
}

void ActOnExtendedKey(FieldEditor& editor, uint8_t code) {
  switch (code) {
    case keys::kShiftTab.ext: GoToNeighbour(editor, -1); break;
    case keys::kUp.ext: MoveUp(editor); break;
    case keys::kDown.ext: MoveDown(editor); break;
    case keys::kLeft.ext: MoveLeft(editor); break;
    case keys::kRight.ext: MoveRight(editor); break;
    case keys::kHome.ext: editor.place = 1; break;
    case keys::kEnd.ext: editor.place = EndPlace(CurrentItem(editor), editor.form.cursorPastEnd); break;
    case keys::kInsert.ext:
      editor.insertMode = !editor.insertMode;
      ShowInsertIndicator(editor, editor.insertMode);
      break;
    case keys::kDelete.ext: DeleteAtPlace(editor); break;
    case keys::kCtrlLeft.ext: MoveWordLeft(editor); break;
    case keys::kCtrlRight.ext: MoveWordRight(editor); break;
    case keys::kCtrlEnd.ext: DeleteToEnd(editor); break;
    default: break;  // other extended keys do nothing
  }
}

// Acts on one key; true when it ends the input.
bool ActOnKey(FieldEditor& editor, platform::KeyPair key) {
  if (key.ch == 0) {
    ActOnExtendedKey(editor, key.ext);
    return false;
  }
  const char c = static_cast<char>(key.ch);
  if (c == static_cast<char>(keys::kEnter.ch)) {
    if (editor.insertMode) {
      editor.insertMode = false;
      ShowInsertIndicator(editor, false);
    }
    return true;
  }
  if (c == static_cast<char>(keys::kBackspace.ch)) {
    Backspace(editor);
  } else if (c == static_cast<char>(keys::kTab.ch)) {
    GoToNeighbour(editor, 1);
  } else if (const AccentKey* accent = editor.accentKeysOn ? FindAccentKey(c) : nullptr) {
    TypeAccent(editor, *accent);
  } else {
    TypeCharacter(editor, c);
  }
  return false;
}

// Clears the screen when the form asks for it, then draws the form; true when
// one of its items is an entry item.
bool ClearAndDraw(const ScreenForm& form) {
  if (form.clearFirst) {
    platform::SetTextAttr(AttrByte(form.screenAttr));
    platform::ClearScreen();
  }
  return DrawForm(form);
}

// The cursor parked and the attribute put back, the form reaches the terminal.
void StandShown(const ScreenForm& form, uint8_t entryAttr) {
  ParkCursor(form);
  platform::SetTextAttr(entryAttr);
  // A form to look at stands while the program works on (the index rebuild,
  // printing): it must reach the terminal now, not at the next key read.
  platform::Flush();
}

}  // namespace

void ShowForm(const ScreenForm& form) {
  const uint8_t entryAttr = platform::TextAttr();
  ClearAndDraw(form);
  StandShown(form, entryAttr);
}

KeyWord EditForm(ScreenForm& form, bool accentKeysOn) {
  const uint8_t entryAttr = platform::TextAttr();
  if (!ClearAndDraw(form)) {
    StandShown(form, entryAttr);
    return KeyWord::None;
  }

  FieldEditor editor{form, StartPosition(form)};
  editor.accentKeysOn = accentKeysOn;
  ShowCursor(editor);
  KeyWord pressed = KeyWord::None;
  while (true) {
    const platform::KeyPair key = platform::ReadKeyPair();
    pressed = MatchKeySet(form.keySet, key);
    if (pressed != KeyWord::None) break;
    if (ActOnKey(editor, key)) break;
    ShowCursor(editor);
  }
  platform::SetTextAttr(entryAttr);
  return pressed;
}

}  // namespace screen
