// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the field editor on random forms and random keys stays inside the form's items.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "screen/field_editor.h"
#include "screen/form.h"

namespace {

// Each run turns the input into a form, an accent-key setting and a queue of key presses, then
// lets the editor play them against an in-memory console. FillForm takes its share first, and the
// bytes that remain become keys. Several ranges reach a little past the form's limits, so the
// editor also meets counts, widths and item numbers outside them. The form and the installed
// backend outlive a run, so each run replaces both.
constexpr std::array<screen::KeyWord, 12> kWords{
    screen::KeyWord::Aster,  screen::KeyWord::Any,    screen::KeyWord::PageDown, screen::KeyWord::PageUp,
    screen::KeyWord::Top,    screen::KeyWord::Bottom, screen::KeyWord::Pound,    screen::KeyWord::KeyHelp,
    screen::KeyWord::Exit,   screen::KeyWord::NoExit, screen::KeyWord::NoKeyHelp, screen::KeyWord::None};

// The usual widths 1 to 80 are just one branch in five; zero, negative, too wide and unrestricted
// ones get a branch each, so odd widths come up often.
int16_t Width(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return 0;
    case 1: return in.ConsumeIntegralInRange<int16_t>(-5, -1);
    case 2: return in.ConsumeIntegralInRange<int16_t>(81, 200);
    case 3: return in.ConsumeIntegral<int16_t>();
    default: return in.ConsumeIntegralInRange<int16_t>(1, 80);
  }
}

void FillForm(FuzzedDataProvider& in, screen::ScreenForm& form) {
  form.itemCount = in.ConsumeBool() ? in.ConsumeIntegralInRange<int16_t>(1, screen::kMaxItems)
                                    : in.ConsumeIntegralInRange<int16_t>(-3, screen::kMaxItems + 3);
  // Fills every slot whatever itemCount says, so a smaller count leaves filled items beyond it.
  for (int i = 1; i <= screen::kMaxItems; ++i) {
    // Read one by one: the order of a call's arguments is the compiler's.
    const int16_t row = in.ConsumeIntegralInRange<int16_t>(-2, 28);
    const int16_t col = in.ConsumeIntegralInRange<int16_t>(-2, 85);
    const int16_t width = Width(in);
    const int16_t attr = in.ConsumeIntegral<int16_t>();
    const bool isEntry = in.ConsumeBool();
    const std::string text = in.ConsumeRandomLengthString(screen::kItemTextCapacity);
    screen::SetItem(form, i, row, col, width, attr, text, isEntry);
  }
  form.cursorPastEnd = in.ConsumeBool();
  form.clearFirst = in.ConsumeBool();
  form.screenAttr = in.ConsumeIntegral<int16_t>();
  form.startItem = in.ConsumeIntegralInRange<int16_t>(-2, screen::kMaxItems + 3);
  if (in.ConsumeBool()) {
    std::array<int16_t, screen::kMaxItems> order{};
    for (int16_t& item : order) item = in.ConsumeIntegralInRange<int16_t>(-2, screen::kMaxItems + 3);
    form.SetVisitOrder(order);
  }
  // The count may be -1 or one more than kMaxKeys, while the words are filled only within their
  // array.
  form.keySet.count = in.ConsumeIntegralInRange<int>(-1, screen::kMaxKeys + 1);
  for (screen::KeyWord& word : form.keySet.words) word = kWords[in.ConsumeIntegralInRange<size_t>(0, kWords.size() - 1)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  static screen::ScreenForm form;
  // The form is static, so without this reset one input's items would leak into the next and a
  // failure might not repeat from its input alone.
  form = screen::ScreenForm{};
  FillForm(in, form);
  const bool accentKeysOn = in.ConsumeBool();

  platform::MemoryConsole console;
  while (in.remaining_bytes() >= 2) {
    const uint8_t ch = in.ConsumeIntegral<uint8_t>();
    console.Press(ch, in.ConsumeIntegral<uint8_t>());
  }
  platform::InstallBackend(console);
  try {
    // Running out of queued keys before the form is left is a normal end.
    screen::EditForm(form, accentKeysOn);
  } catch (const platform::KeysExhausted&) {
  }
  static platform::MemoryConsole idle;
  // The local console dies with this call, so the static idle one must take its place first.
  platform::InstallBackend(idle);

  // Editing never makes a text longer than an item can hold.
  for (int i = 1; i <= screen::kMaxItems; ++i) {
    if (form.Item(i).text.size() > screen::kItemTextCapacity) std::abort();
  }
  return 0;
}
