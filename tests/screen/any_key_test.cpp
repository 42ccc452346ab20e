// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for any key: the form drawn with its entry items left alone, and the
// next key, whatever it is, given back.
#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/keys/keys.h"
#include "screen/any_key.h"
#include "tests/support/screen_console.h"
#include "tests/support/test_form.h"

namespace {

using screen_test::ScreenTest;

TEST_F(ScreenTest, AnyKeyEndsTheWaitAndIsGivenBack) {
  struct Case {
    std::string_view keys;
    bool aster;
  };
  // F1, ALT-H and ALT-Q too: no key help, no quick quit while waiting.
  for (const Case c : {Case{"x", false}, Case{"*", true}, Case{"<ESC>", true}, Case{"<ENTER>", false},
                       Case{"<F1>", false}, Case{"<ALTH>", false}, Case{"<ALTQ>", false}, Case{"<F10>", false}}) {
    SCOPED_TRACE(c.keys);
    console.shownAtRead.clear();
    console.Script(c.keys);
    screen::ScreenForm form = screen_test::TestForm(
        {{3, 5, 24, 0x02, " Hit any key to continue"}, {6, 10, 4, 0x20, "ab", true}, {24, 1, 0, 0x02, ""}},
        {.startItem = 3});
    const platform::KeyPair key = screen::WaitForAnyKey(form);
    EXPECT_EQ(screen::IsAsterKey(key), c.aster);
    EXPECT_TRUE(console.keys.empty()) << "one key is read";
    ASSERT_EQ(console.shownAtRead.size(), 1u);
    const platform::VideoMemory& shown = console.shownAtRead[0];
    EXPECT_EQ(screen_test::RowText(shown, 3, 5, 24), " Hit any key to continue");
    EXPECT_EQ(screen_test::RowText(shown, 6, 10, 4), "ab  ");
    EXPECT_EQ(shown.cursorRow, 24) << "the cursor waits on the start item";
    EXPECT_EQ(shown.cursorCol, 1);
    EXPECT_EQ(screen::ItemText(form, 2), "ab") << "nothing is typed";
  }
}

}  // namespace
