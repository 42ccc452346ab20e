// Putting table rows into a form.
#include "screen/form_table.h"

#include "screen/text.h"

namespace screen {

int16_t RoleAttr(ColorRole role, const ColorScheme& scheme) {
  switch (role) {
    case ColorRole::Emphasized: return scheme.emphasized;
    case ColorRole::Entry: return scheme.entry;
    case ColorRole::Normal: break;
  }
  return scheme.normal;
}

void PlaceItem(ScreenForm& form, int item, const ItemLayout& layout, bool isEntry, const ColorScheme& scheme) {
  SetItem(form, item, layout.row, layout.col, layout.width, RoleAttr(layout.role, scheme), layout.text, isEntry);
}

void PlaceItems(ScreenForm& form, std::span<const ItemLayout> table, const ColorScheme& scheme) {
  for (size_t i = 0; i < table.size(); ++i) {
    PlaceItem(form, static_cast<int>(i + 1), table[i], table[i].role == ColorRole::Entry, scheme);
  }
}

void SetItemText(ScreenForm& form, int item, std::string_view text) {
  form.items[static_cast<size_t>(item)].text = Cut(text, kItemTextCapacity);
}

void SetItemRole(ScreenForm& form, int item, ColorRole role) {
  form.items[static_cast<size_t>(item)].attr = RoleAttr(role);
}

}  // namespace screen
