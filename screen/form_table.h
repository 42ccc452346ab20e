// Screens as tables: each item's place, width, colour role and text, put into a
// form by one routine.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "screen/colors.h"
#include "screen/form.h"

namespace screen {

// Which colour of a scheme an item takes.
enum class ColorRole : uint8_t { Normal, Emphasized, Entry };

int16_t RoleAttr(ColorRole role, const ColorScheme& scheme = currentColors);

struct ItemLayout {
  int16_t row = 0;
  int16_t col = 0;
  int16_t width = 0;
  ColorRole role = ColorRole::Normal;
  std::string_view text{};
};

// Fills item i of the form from its layout (a display item unless isEntry).
void PlaceItem(ScreenForm& form, int item, const ItemLayout& layout, bool isEntry = false,
               const ColorScheme& scheme = currentColors);
// Fills items 1..N from the N rows of a screen's table; the rows of the Entry
// role are its entry items. The item count is the caller's to set.
void PlaceItems(ScreenForm& form, std::span<const ItemLayout> table, const ColorScheme& scheme = currentColors);

// Changes only an item's text (cut to 80 characters) or its colour.
void SetItemText(ScreenForm& form, int item, std::string_view text);
void SetItemRole(ScreenForm& form, int item, ColorRole role);

}  // namespace screen
