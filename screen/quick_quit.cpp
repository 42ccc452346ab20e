// SPDX-License-Identifier: GPL-3.0-or-later
// Quick quit's screen: DONE in the middle, in the default colours whatever the user chose.
#include "screen/quick_quit.h"

#include <array>

#include "platform/console/console.h"
#include "screen/field_editor.h"
#include "screen/form_table.h"

namespace screen {
namespace {

enum DoneItem : int { kDoneItem = 1, kDoneItemCount = kDoneItem };

constexpr std::array<ItemLayout, kDoneItemCount> kDoneItems = ItemTable<DoneItem>({
    {kDoneItem, {12, 38, 4, ColorRole::Normal, "DONE"}},
});
constexpr ScreenDescription kDoneScreen{kDoneItems, {}, kDoneItem};

}  // namespace

void QuickQuit(uint8_t startAttr) {
  ScreenForm form = MakeForm(kDoneScreen, defaultColors);
  EditForm(form, false);
  platform::SetTextAttr(startAttr);
  platform::ExitProgram(0, /*keepScreen=*/true);
}

}  // namespace screen
