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

// With cursorPastEnd off, the character that fills a 3-wide item carries the cursor on to the next
// entry item; with it on, the cursor stands at place 4 and the next character beeps.
void TypeCharacter(FieldEditor& editor, char c) {
  if (BeyondTyping(editor)) {
    platform::Bell();
    return;
  }
  const FormItem& item = CurrentItem(editor);
  std::string& text = CurrentText(editor);
  const size_t at = static_cast<size_t>(std::min(editor.place - 1, TextLength(item)));
  if (editor.insertMode) {
    text.insert(at, 1, c);
    if (text.size() > kItemTextCapacity) text.resize(kItemTextCapacity);
    // `item` and `text` share one string, so this is the new length: in a 5-wide item holding
    // ABCDE, X typed at place 2 gives AXBCDE, and the E drops off.
    if (TextLength(item) > item.width) text.pop_back();
    RewriteFromPlace(editor);
  } else {
    if (at >= text.size()) {
      text.push_back(c);
    } else {
      text[at] = c;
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
  // With cursorPastEnd off, place 1 may follow a letter that filled the previous entry item, so
  // this can change the current item; the text is fetched only afterwards.
  MoveLeft(editor);
  std::string& text = CurrentText(editor);
  const size_t at = static_cast<size_t>(editor.place - 1);
  const size_t k = at < text.size() ? accent.letters.find(text[at]) : std::string_view::npos;
  if (k != std::string_view::npos) {
    text[at] = accent.results[k];
    ShowCursor(editor);
    platform::PutChars(std::string(1, text[at]));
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
  // Stepping back into an item that is not full lands past its text: abc in 10 cells gives place
  // 4, so one more step reaches the c.
  if (editor.place > TextLength(CurrentItem(editor)) && !CurrentItem(editor).text.empty()) {
    MoveLeft(editor);
  }
  std::string& text = CurrentText(editor);
  const size_t at = static_cast<size_t>(editor.place - 1);
  if (at < text.size()) {
    text.erase(at, 1);
    // Rewriting up to the item's width also blanks the cell the last character has left.
    RewriteFromPlace(editor);
  }
}

void DeleteAtPlace(FieldEditor& editor) {
  std::string& text = CurrentText(editor);
  const size_t at = static_cast<size_t>(editor.place - 1);
  if (at < text.size()) text.erase(at, 1);
  RewriteFromPlace(editor);
}

void DeleteToEnd(FieldEditor& editor) {
  std::string& text = CurrentText(editor);
  const size_t at = static_cast<size_t>(editor.place - 1);
  // Keeps the place - 1 characters before the cursor: HELLO at place 3 becomes HE.
  if (at < text.size()) text.resize(at);
  RewriteFromPlace(editor);
}

}  // namespace screen
