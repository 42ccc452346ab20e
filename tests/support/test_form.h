// SPDX-License-Identifier: GPL-3.0-or-later
// Forms written as tables for the tests of the editor and the input call: each
// item with its raw attribute, then how the form starts, in one expression.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "screen/form.h"
#include "screen/key_set.h"

namespace screen_test {

// One item as the form holds it: place, width, attribute, text, entry flag.
struct TestItem {
  int row = 0;
  int col = 0;
  int width = 0;
  int attr = 0;
  std::string_view text;
  bool isEntry = false;
};

// The rest of a form; the defaults are those of most screens.
struct TestFormShape {
  bool cursorPastEnd = true;
  bool clearFirst = true;
  int screenAttr = 0x02;
  int startItem = 0;
  screen::KeySet keys{screen::KeyWord::Aster};
  std::span<const int16_t> visitOrder{};  // empty: the natural order
};

// A form of the items, numbered from 1 in the order given.
inline screen::ScreenForm TestForm(std::initializer_list<TestItem> items, const TestFormShape& shape = {}) {
  screen::ScreenForm form;
  int i = 0;
  for (const TestItem& item : items)
    screen::SetItem(form, ++i, item.row, item.col, item.width, item.attr, item.text, item.isEntry);
  form.itemCount = static_cast<int16_t>(i);
  form.cursorPastEnd = shape.cursorPastEnd;
  form.clearFirst = shape.clearFirst;
  form.screenAttr = static_cast<int16_t>(shape.screenAttr);
  form.startItem = static_cast<int16_t>(shape.startItem);
  form.keySet = shape.keys;
  form.SetVisitOrder(shape.visitOrder);
  return form;
}

}  // namespace screen_test
