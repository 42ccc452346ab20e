// SPDX-License-Identifier: GPL-3.0-or-later
// The screen form: a screen as data, drawn and edited by the field editor (field_editor.h).
#pragma once

#include <array>
#include <cstdint>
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

// Items and the visit order are numbered from 1 as the screens number their
// items; element 0 is unused (visitOrder[1] == 0 means the natural order 1, 2, 3, ...).
struct ScreenForm {
  bool cursorPastEnd = true;
  int16_t itemCount = 0;
  std::array<FormItem, kMaxItems + 1> items{};
  bool clearFirst = false;
  int16_t screenAttr = 0;
  int16_t startItem = 0;
  KeySet keySet;
  std::array<int16_t, kMaxItems + 1> visitOrder{};
};

// Fills item i; texts longer than 80 characters are cut.
void SetItem(ScreenForm& form, int i, int row, int col, int width, int attr,
             std::string_view text, bool isEntry = false);

// The form's item at visiting position p (1-based).
int ItemAtPosition(const ScreenForm& form, int position);
// ItemAtPosition gives 0 when the position, or the item it names, lies outside
// 1..itemCount; ItemCountOf is itemCount kept within 0..65.
int ItemCountOf(const ScreenForm& form);

// The text of item i as typed, read back after the input.
inline const std::string& ItemText(const ScreenForm& form, int i) { return form.items[static_cast<size_t>(i)].text; }

}  // namespace screen
