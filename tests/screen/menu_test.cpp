// SPDX-License-Identifier: GPL-3.0-or-later
// A menu's keys as its prompts and messages name them, and the key it refuses.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "screen/menu.h"

namespace {

struct Option {
  char key;
};

std::vector<Option> Options(std::string_view keys) {
  std::vector<Option> options;
  for (char key : keys) options.push_back({key});
  return options;
}

TEST(MenuKeys, RangesListsAndTheKeyPastTheTable) {
  struct Case {
    std::string_view keys;
    std::string_view ranges;
    std::string_view list;
    char past;
  };
  const Case cases[] = {
      {"ABCDE123456", "A-E, 1-6", "A, B, C, D, E, 1, 2, 3, 4, 5, or 6", '7'},
      {"A123", "A, 1-3", "A, 1, 2, or 3", '4'},
      {"123", "1-3", "1, 2, or 3", '4'},
      {"AB", "A-B", "A or B", 'C'},
      {"2", "2", "2", '3'},
      {"312", "3, 1-2", "3, 1, or 2", '4'},  // the key after the last row's is taken: the next one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const std::vector<Option> options = Options(c.keys);
    EXPECT_EQ(screen::KeyRanges(options).view(), c.ranges);
    EXPECT_EQ(screen::KeyList(options).view(), c.list);
    EXPECT_EQ(screen::KeyPastTheTable(options), c.past);
    EXPECT_EQ(screen::FindOption(options, c.past), nullptr);
    EXPECT_EQ(screen::FindOption(options, c.keys[0]), &options[0]);
  }
}

// The texts are there while compiling, for a screen's constant table.
constexpr std::array<Option, 3> kLessonKeys{{{'1'}, {'2'}, {'3'}}};
static_assert(screen::KeyList(kLessonKeys).view() == "1, 2, or 3");
static_assert((screen::FixedText("Select (") + screen::KeyRanges(kLessonKeys) + "):").view() == "Select (1-3):");

}  // namespace
