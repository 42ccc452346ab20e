// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of the field editor: typing, accent keys, BACKSPACE and the deleting keys.
#include <algorithm>
#include <string>

#include "screen/field_edits.h"

#include "platform/console/console.h"

namespace screen {
namespace {

// A place the typed character cannot go: past the item, or past the text's capacity.
bool BeyondTyping(const FieldEditor& editor) {
  return editor.place > CurrentItem(editor).width ||
         editor.place > static_cast<int>(kItemTextCapacity);
}

}  // namespace

void TypeCharacter(FieldEditor& editor, char c) {
  if (BeyondTyping(editor)) {
    platform::Bell();
    return;
  }
  FormItem& item = CurrentItem(editor);
  const size_t at = static_cast<size_t>(std::min(editor.place - 1, TextLength(item)));
  if (editor.insertMode) {
    item.text.insert(at, 1, c);
    if (item.text.size() > kItemTextCapacity) item.text.resize(kItemTextCapacity);
    if (TextLength(item) > item.width) item.text.pop_back();
    RewriteFromPlace(editor);
  } else {
    if (at >= item.text.size()) {
      item.text.push_back(c);
    } else {
      item.text[at] = c;
    }
    ShowCursor(editor);
    platform::PutChars(std::string(1, c));
  }
  MoveRight(editor);
}

void TypeAccent(FieldEditor& editor, const AccentKey& accent) {
  if (editor.form.cursorPastEnd && editor.place == 1) {
    platform::Bell();
    return;
  }
  MoveLeft(editor);
  FormItem& item = CurrentItem(editor);
  const size_t at = static_cast<size_t>(editor.place - 1);
  const size_t k = at < item.text.size() ? accent.letters.find(item.text[at]) : std::string_view::npos;
  if (k != std::string_view::npos) {
    item.text[at] = accent.results[k];
    ShowCursor(editor);
    platform::PutChars(std::string(1, item.text[at]));
  } else {
    platform::Bell();
  }
  MoveRight(editor);
}

void Backspace(FieldEditor& editor) {
  if (editor.form.cursorPastEnd && editor.place == 1) {
    platform::Bell();
    return;
  }
  MoveLeft(editor);
  if (editor.place > TextLength(CurrentItem(editor)) && !CurrentItem(editor).text.empty()) {
    MoveLeft(editor);
  }
  FormItem& item = CurrentItem(editor);
  const size_t at = static_cast<size_t>(editor.place - 1);
  if (at < item.text.size()) {
    item.text.erase(at, 1);
    RewriteFromPlace(editor);
  }
}

void DeleteAtPlace(FieldEditor& editor) {
  FormItem& item = CurrentItem(editor);
  const size_t at = static_cast<size_t>(editor.place - 1);
  if (at < item.text.size()) item.text.erase(at, 1);
  RewriteFromPlace(editor);
}

void DeleteToEnd(FieldEditor& editor) {
  FormItem& item = CurrentItem(editor);
  const size_t at = static_cast<size_t>(editor.place - 1);
  if (at < item.text.size()) item.text.resize(at);
  RewriteFromPlace(editor);
}

}  // namespace screen
