// SPDX-License-Identifier: GPL-3.0-or-later
// The screen form: a screen as data, drawn and edited by the field editor (field_editor.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "screen/key_set.h"

namespace screen {

inline constexpr int kMaxItems = 65;
inline constexpr size_t kItemTextCapacity = 80;

// One positioned text: a display text or an entry field.
struct FormItem {
  int16_t row = 0;
  int16_t col = 0;
  std::string text;  // cp437, at most 80 characters
  int16_t width = 0;
  int16_t attr = 0;
  bool isEntry = false;
};

struct ScreenForm;

// Fills item i; texts longer than 80 characters are cut.
void SetItem(ScreenForm& form, int i, int row, int col, int width, int attr,
             std::string_view text, bool isEntry = false);
// Changes one thing of an item after its form is made (form_table.h has the
// setters that take a colour role).
void SetItemText(ScreenForm& form, int i, std::string_view text);
void SetItemAttr(ScreenForm& form, int i, int attr);
void SetItemWidth(ScreenForm& form, int i, int width);
void SetItemPlace(ScreenForm& form, int i, int row, int col);
void SetItemEntry(ScreenForm& form, int i, bool isEntry);

// Items are named by number from 1, as the screens' item enums count them, and
// are read through Item and changed only through the setters above; a number
// outside 1..65 reads as an empty item and changes nothing. The visiting order
// is given whole (SetVisitOrder).
struct ScreenForm {
  bool cursorPastEnd = true;
  int16_t itemCount = 0;
  bool clearFirst = false;
  int16_t screenAttr = 0;
  int16_t startItem = 0;
  KeySet keySet;

  const FormItem& Item(int i) const;
  // The text the field editor types into.
  std::string& TypedText(int i);
  // The item visited at position p (1-based) as set, 0 past the set order.
  int VisitedAt(int position) const;
  // The order in which items are drawn and visited; empty: the natural order 1, 2, 3, ...
  void SetVisitOrder(std::span<const int16_t> order);

 private:
  FormItem* Change(int i);
  friend void SetItem(ScreenForm&, int, int, int, int, int, std::string_view, bool);
  friend void SetItemText(ScreenForm&, int, std::string_view);
  friend void SetItemAttr(ScreenForm&, int, int);
  friend void SetItemWidth(ScreenForm&, int, int);
  friend void SetItemPlace(ScreenForm&, int, int, int);
  friend void SetItemEntry(ScreenForm&, int, bool);

  std::array<FormItem, kMaxItems> items_{};
  std::array<int16_t, kMaxItems> visitOrder_{};  // all 0: the natural order
  std::string outside_;                           // typed text of an item outside the form
};

// The form's item at visiting position p (1-based).
int ItemAtPosition(const ScreenForm& form, int position);
// ItemAtPosition gives 0 when the position, or the item it names, lies outside
// 1..itemCount; ItemCountOf is itemCount kept within 0..65.
int ItemCountOf(const ScreenForm& form);

// The text of item i as typed, read back after the input.
inline const std::string& ItemText(const ScreenForm& form, int i) { return form.Item(i).text; }

}  // namespace screen
