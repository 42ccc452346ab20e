// SPDX-License-Identifier: GPL-3.0-or-later
// Filling and walking a form's items.
#include "screen/form.h"

#include <algorithm>

#include "platform/text/text.h"

namespace screen {

void SetItem(ScreenForm& form, int i, int row, int col, int width, int attr, std::string_view text,
             bool isEntry) {
  if (i < 1 || i > kMaxItems) return;
  FormItem& item = form.items[static_cast<size_t>(i)];
  item.row = static_cast<int16_t>(row);
  item.col = static_cast<int16_t>(col);
  item.width = static_cast<int16_t>(width);
  item.attr = static_cast<int16_t>(attr);
  item.text = platform::Cut(text, kItemTextCapacity);
  item.isEntry = isEntry;
}

int ItemCountOf(const ScreenForm& form) { return std::clamp<int>(form.itemCount, 0, kMaxItems); }

int ItemAtPosition(const ScreenForm& form, int position) {
  const int count = ItemCountOf(form);
  if (position < 1 || position > count) return 0;
  const int item = form.visitOrder[1] == 0 ? position : form.visitOrder[static_cast<size_t>(position)];
  return item >= 1 && item <= count ? item : 0;
}

}  // namespace screen
