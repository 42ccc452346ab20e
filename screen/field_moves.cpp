// SPDX-License-Identifier: GPL-3.0-or-later
// Cursor moves of the field editor: within an item, to the next or previous
// entry item, to the nearest entry item above or below, and by words.
#include <algorithm>
#include <limits>
#include <string>

#include "platform/console/console.h"
#include "screen/field_moves.h"

namespace screen {
namespace {

const FormItem* EntryItemAt(const ScreenForm& form, int position) {
  const int i = ItemAtPosition(form, position);
  if (i == 0 || !form.Item(i).isEntry) return nullptr;
  return &form.Item(i);
}

// The nearest entry item in a row above (direction -1) or below (+1) the
// current one: the rightmost starting at or left of the cursor column, or the
// first in visiting order when all start to the right of it. 0 when none.
int NearestPositionVertically(const FieldEditor& editor, int direction, int cursorColumn) {
  const ScreenForm& form = editor.form;
  const int currentRow = CurrentItem(editor).row;
  const int count = ItemCountOf(form);
  int nearestDistance = std::numeric_limits<int>::max();
  for (int p = 1; p <= count; ++p) {
    const FormItem* item = EntryItemAt(form, p);
    if (item == nullptr) continue;
    const int distance = (item->row - currentRow) * direction;
    if (distance > 0) nearestDistance = std::min(nearestDistance, distance);
  }
  if (nearestDistance == std::numeric_limits<int>::max()) return 0;

  int taken = 0;
  int takenCol = 0;
  for (int p = 1; p <= count; ++p) {
    const FormItem* item = EntryItemAt(form, p);
    if (item == nullptr || (item->row - currentRow) * direction != nearestDistance) continue;
    if (taken == 0 || (item->col <= cursorColumn && item->col > takenCol)) {
      taken = p;
      takenCol = item->col;
    }
  }
  return taken;
}

void MoveVertically(FieldEditor& editor, int direction) {
  const FormItem& current = CurrentItem(editor);
  const int cursorColumn = current.col + editor.place - 1;
  const int position = NearestPositionVertically(editor, direction, cursorColumn);
  if (position == 0) return;
  GoToPosition(editor, position);
  const FormItem& item = CurrentItem(editor);
  int place = cursorColumn - item.col + 1;
  if (cursorColumn > item.col + TextLength(item) - 1) place = TextLength(item) + 1;
  if (cursorColumn < item.col) place = 1;
  editor.place = FitPlace(item, editor.form.cursorPastEnd, place);
}

bool IsBlankAt(const FormItem& item, int place) { return item.text[static_cast<size_t>(place - 1)] == ' '; }

// A word starts at the place: a blank before it and none on it.
bool WordStartsAt(const FormItem& item, int place) {
  return place >= 2 && place <= TextLength(item) && IsBlankAt(item, place - 1) && !IsBlankAt(item, place);
}

}  // namespace

const FormItem& CurrentItem(const FieldEditor& editor) {
  return editor.form.Item(ItemAtPosition(editor.form, editor.position));
}

std::string& CurrentText(FieldEditor& editor) {
  return editor.form.TypedText(ItemAtPosition(editor.form, editor.position));
}

void ShowCursor(const FieldEditor& editor) {
  const FormItem& item = CurrentItem(editor);
  platform::SetTextAttr(static_cast<uint8_t>(item.attr));
  platform::MoveCursor(item.row, item.col + editor.place - 1);
}

void RewriteFromPlace(const FieldEditor& editor) {
  const FormItem& item = CurrentItem(editor);
  std::string run;
  // Past the screen's last cell every write lands on that cell, so longer runs change nothing.
  const int last = std::min<int>(item.width, editor.place + kScreenCells);
  for (int k = editor.place; k <= last; ++k) {
    run.push_back(k <= TextLength(item) ? item.text[static_cast<size_t>(k - 1)] : ' ');
  }
  ShowCursor(editor);
  platform::PutChars(run);
  ShowCursor(editor);
}

int NextEntryPosition(const ScreenForm& form, int from, int step) {
  const int count = ItemCountOf(form);
  int position = from;
  for (int tries = 0; tries < count; ++tries) {
    position += step;
    if (position > count) position = 1;
    if (position < 1) position = count;
    if (EntryItemAt(form, position) != nullptr) return position;
  }
  return from;
}

void GoToPosition(FieldEditor& editor, int position) {
  editor.position = position;
  platform::SetTextAttr(static_cast<uint8_t>(CurrentItem(editor).attr));
}

void MoveLeft(FieldEditor& editor) {
  if (editor.place > 1) {
    --editor.place;
    return;
  }
  GoToPosition(editor, NextEntryPosition(editor.form, editor.position, -1));
  editor.place = EndPlace(CurrentItem(editor), editor.form.cursorPastEnd);
}

bool MoveRight(FieldEditor& editor) {
  if (editor.place < LastPlaceByRight(CurrentItem(editor), editor.form.cursorPastEnd)) {
    ++editor.place;
    return false;
  }
  GoToPosition(editor, NextEntryPosition(editor.form, editor.position, 1));
  editor.place = 1;
  return true;
}

void MoveUp(FieldEditor& editor) { MoveVertically(editor, -1); }
void MoveDown(FieldEditor& editor) { MoveVertically(editor, 1); }

void MoveWordLeft(FieldEditor& editor) {
  if (editor.place <= 1) return;
  const FormItem& item = CurrentItem(editor);
  do {
    --editor.place;
  } while (editor.place > 1 && !WordStartsAt(item, editor.place));
}

void MoveWordRight(FieldEditor& editor) {
  if (editor.place > TextLength(CurrentItem(editor))) return;
  while (!MoveRight(editor)) {
    const FormItem& item = CurrentItem(editor);
    if (editor.place > TextLength(item) || WordStartsAt(item, editor.place)) return;
  }
}

}  // namespace screen
