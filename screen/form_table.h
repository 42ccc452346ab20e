// SPDX-License-Identifier: GPL-3.0-or-later
// Screens as tables: each screen is a constant description (its items' places,
// widths, colour roles and texts, its key set, start item, screen colour and
// clearing) from which one routine makes its form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "screen/colors.h"
#include "screen/form.h"

namespace screen {

// Which colour of a scheme an item takes.
enum class ColorRole : uint8_t { Normal, Emphasized, Entry };

int16_t RoleAttr(ColorRole role, const ColorScheme& scheme);

// One row of a screen's table. Items of the Entry role, and only they, are entry items.
struct ItemLayout {
  int16_t row = 0;
  int16_t col = 0;
  int16_t width = 0;
  ColorRole role = ColorRole::Normal;
  std::string_view text{};
};

// The row of a screen's table that describes item `item`.
constexpr size_t TableRow(int item) { return static_cast<size_t>(item - 1); }

// One row of a table that names its item: a screen names its items with an
// enum whose first item is 1. A screen with rows of its own kind (a block of
// items repeated down the screen) names them the same way.
template <typename Item, typename Layout = ItemLayout>
struct NamedItem {
  Item item;
  Layout layout;
};

// The layouts of a table whose rows name their items, checked while compiling:
// row k must name item k + 1, so every item comes once and in order and a row
// added in the middle cannot move another row's item. Declaring the result as
// std::array<ItemLayout, kLastItem> checks that no item is missing at the end.
template <typename Item, typename Layout = ItemLayout, size_t N>
consteval std::array<Layout, N> ItemTable(const NamedItem<Item, Layout> (&rows)[N]) {
  std::array<Layout, N> table{};
  for (size_t k = 0; k < N; ++k) {
    if (static_cast<size_t>(rows[k].item) != k + 1) throw "an item table's rows name items 1, 2, 3, ... in order";
    table[k] = rows[k].layout;
  }
  return table;
}

// A table filled item by item while compiling, for a screen whose rows repeat
// in runs: every item must be placed exactly once before the table is taken.
template <size_t N>
class ItemTableBuilder {
 public:
  constexpr void Place(int item, const ItemLayout& layout) {
    if (item < 1 || static_cast<size_t>(item) > N) throw "an item outside the table";
    const size_t row = TableRow(item);
    if (placed_[row]) throw "an item placed twice";
    rows_[row] = layout;
    placed_[row] = true;
  }
  constexpr std::array<ItemLayout, N> Table() const {
    for (bool placed : placed_)
      if (!placed) throw "an item of the table is not placed";
    return rows_;
  }

 private:
  std::array<ItemLayout, N> rows_{};
  std::array<bool, N> placed_{};
};

// Row k of a table (from 0) is item k + 1 of the form.
struct ScreenDescription {
  std::span<const ItemLayout> items;
  KeySet keys;
  int16_t startItem = 0;
  ColorRole screenColor = ColorRole::Normal;
  bool clearFirst = true;
  std::span<const int16_t> visitOrder{};  // empty: the natural order
};

// The form of a screen in the given colours.
ScreenForm MakeForm(const ScreenDescription& screen, const ColorScheme& scheme);

// Fills item i of the form from its layout.
void PlaceItem(ScreenForm& form, int item, const ItemLayout& layout, const ColorScheme& scheme);
// Fills items 1..N from the N rows of a table; the item count is the caller's to set.
void PlaceItems(ScreenForm& form, std::span<const ItemLayout> table, const ColorScheme& scheme);
// Adds an item after the form's last (a run of rows a table of its own gives,
// such as a menu's options) and returns its number; a full form stays as it is
// and gives 0.
int AppendItem(ScreenForm& form, const ItemLayout& layout, const ColorScheme& scheme);

// Changes an item's colour to a role of the scheme (form.h has the other setters).
void SetItemRole(ScreenForm& form, int item, ColorRole role, const ColorScheme& scheme);
// A message line: the text emphasized, or, with no text, an empty line in the normal colour.
void SetMessage(ScreenForm& form, int item, std::string_view text, const ColorScheme& scheme);

}  // namespace screen
