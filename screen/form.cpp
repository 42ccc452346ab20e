// SPDX-License-Identifier: GPL-3.0-or-later
// Filling and walking a form's items.
#include "screen/form.h"

#include <algorithm>

#include "platform/text/text.h"

namespace screen {
namespace {

bool InForm(int i) { return i >= 1 && i <= kMaxItems; }
size_t Slot(int i) { return static_cast<size_t>(i - 1); }

}  // namespace

const FormItem& ScreenForm::Item(int i) const {
  // Static, so the reference handed out stays valid; its isEntry is false, so the cursor moves
  // pass it by.
  static const FormItem kOutside;
  return InForm(i) ? items_[Slot(i)] : kOutside;
}

std::string& ScreenForm::TypedText(int i) {
  if (InForm(i)) return items_[Slot(i)].text;
  // Emptied at each call, so text typed under an outside number does not turn up at the next one.
  outside_.clear();
  return outside_;
}

FormItem* ScreenForm::Change(int i) { return InForm(i) ? &items_[Slot(i)] : nullptr; }

int ScreenForm::VisitedAt(int position) const { return InForm(position) ? visitOrder_[Slot(position)] : 0; }

void ScreenForm::SetVisitOrder(std::span<const int16_t> order) {
  // Zeroed first, so a shorter order keeps no tail of the one before; entries beyond 65 are left
  // out.
  visitOrder_.fill(0);
  std::copy_n(order.begin(), std::min(order.size(), visitOrder_.size()), visitOrder_.begin());
}

// Leaves itemCount alone: an item numbered above it is stored, but neither drawn nor visited until
// the count is raised.
void SetItem(ScreenForm& form, int i, int row, int col, int width, int attr, std::string_view text,
             bool isEntry) {
  FormItem* item = form.Change(i);
  if (item == nullptr) return;
  item->row = static_cast<int16_t>(row);
  item->col = static_cast<int16_t>(col);
  item->width = static_cast<int16_t>(width);
  item->attr = static_cast<int16_t>(attr);
  item->text = platform::Cut(text, kItemTextCapacity);
  item->isEntry = isEntry;
}

void SetItemText(ScreenForm& form, int i, std::string_view text) {
  if (FormItem* item = form.Change(i)) item->text = platform::Cut(text, kItemTextCapacity);
}

void SetItemAttr(ScreenForm& form, int i, int attr) {
  if (FormItem* item = form.Change(i)) item->attr = static_cast<int16_t>(attr);
}

void SetItemWidth(ScreenForm& form, int i, int width) {
  if (FormItem* item = form.Change(i)) item->width = static_cast<int16_t>(width);
}

void SetItemPlace(ScreenForm& form, int i, int row, int col) {
  if (FormItem* item = form.Change(i)) {
    item->row = static_cast<int16_t>(row);
    item->col = static_cast<int16_t>(col);
  }
}

void SetItemEntry(ScreenForm& form, int i, bool isEntry) {
  if (FormItem* item = form.Change(i)) item->isEntry = isEntry;
}

// itemCount is a public field that can hold any 16-bit value, so loops over the items take their
// bound from here.
int ItemCountOf(const ScreenForm& form) { return std::clamp<int>(form.itemCount, 0, kMaxItems); }

int ItemAtPosition(const ScreenForm& form, int position) {
  const int count = ItemCountOf(form);
  if (position < 1 || position > count) return 0;
  // The first slot alone decides: 0 there means the natural order. With 3 items and the order {3,
  // 1}, positions 1, 2 and 3 give 3, 1 and 0, so item 2 is not visited.
  const int item = form.VisitedAt(1) == 0 ? position : form.VisitedAt(position);
  return item >= 1 && item <= count ? item : 0;
}

}  // namespace screen
