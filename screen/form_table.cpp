// SPDX-License-Identifier: GPL-3.0-or-later
// Making a screen's form from its table.
#include "screen/form_table.h"

#include <algorithm>


namespace screen {

int16_t RoleAttr(ColorRole role, const ColorScheme& scheme) {
  switch (role) {
    case ColorRole::Emphasized: return scheme.emphasized;
    case ColorRole::Entry: return scheme.entry;
    // Leaves the switch, so a value outside the three roles also gets the normal attribute.
    case ColorRole::Normal: break;
  }
  return scheme.normal;
}

// The role settles both the colour and whether the item can be edited.
void PlaceItem(ScreenForm& form, int item, const ItemLayout& layout, const ColorScheme& scheme) {
  SetItem(form, item, layout.row, layout.col, layout.width, RoleAttr(layout.role, scheme), layout.text,
          layout.role == ColorRole::Entry);
}

void PlaceItems(ScreenForm& form, std::span<const ItemLayout> table, const ColorScheme& scheme) {
  for (size_t i = 0; i < table.size() && i < static_cast<size_t>(kMaxItems); ++i) {
    // The table's first entry becomes item 1, so the order of the table fixes the item numbers.
    PlaceItem(form, static_cast<int>(i + 1), table[i], scheme);
  }
}

int AppendItem(ScreenForm& form, const ItemLayout& layout, const ColorScheme& scheme) {
  // A count of 12 gives item 13; at 65 nothing is added and 0 is returned. Under a set visiting
  // order the new item is reached only if that order names it.
  const int item = ItemCountOf(form) + 1;
  if (item > kMaxItems) return 0;
  PlaceItem(form, item, layout, scheme);
  form.itemCount = static_cast<int16_t>(item);
  return item;
}

ScreenForm MakeForm(const ScreenDescription& screen, const ColorScheme& scheme) {
  ScreenForm form;
  PlaceItems(form, screen.items, scheme);
  // PlaceItems does not set the count; the size is limited to 65 before it is narrowed to 16 bits.
  form.itemCount = static_cast<int16_t>(std::min<size_t>(screen.items.size(), kMaxItems));
  form.cursorPastEnd = true;
  form.clearFirst = screen.clearFirst;
  form.screenAttr = RoleAttr(screen.screenColor, scheme);
  form.startItem = screen.startItem;
  form.keySet = screen.keys;
  form.SetVisitOrder(screen.visitOrder);
  return form;
}

// Changes the attribute only: giving the Entry role here does not make the item editable.
void SetItemRole(ScreenForm& form, int item, ColorRole role, const ColorScheme& scheme) {
  SetItemAttr(form, item, RoleAttr(role, scheme));
}

void SetMessage(ScreenForm& form, int item, std::string_view text, const ColorScheme& scheme) {
  SetItemText(form, item, text);
  // An empty message takes the normal attribute because its width is still drawn, as blanks in the
  // item's attribute.
  SetItemRole(form, item, text.empty() ? ColorRole::Normal : ColorRole::Emphasized, scheme);
}

}  // namespace screen
