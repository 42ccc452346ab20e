// Putting table rows into a form.
#include "lessons/form_table.h"

#include "screen/colors.h"
#include "screen/text.h"

namespace lessons {

// Turns layout rows and colour roles into form items. A role is looked up in screen::currentColors
// at the time of the call, so items already placed keep their colours when the scheme changes.
int16_t RoleAttr(ColorRole role) {
  switch (role) {
    case ColorRole::Emphasized: return screen::currentColors.emphasized;
    case ColorRole::Entry: return screen::currentColors.entry;
    case ColorRole::Normal: break;
  }
  return screen::currentColors.normal;
}

void PlaceItem(screen::ScreenForm& form, int item, const ItemLayout& layout, bool isEntry) {
  screen::SetItem(form, item, layout.row, layout.col, layout.width, RoleAttr(layout.role), layout.text,
                  isEntry);
}

// The item number is used directly as index and must exist in the form; longer text is cut to
// kItemTextCapacity.
void SetItemText(screen::ScreenForm& form, int item, std::string_view text) {
  form.items[static_cast<size_t>(item)].text = screen::Cut(text, screen::kItemTextCapacity);
}

void SetItemRole(screen::ScreenForm& form, int item, ColorRole role) {
  form.items[static_cast<size_t>(item)].attr = RoleAttr(role);
}

}  // namespace lessons
