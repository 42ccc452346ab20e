// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 to and from UTF-8: every glyph both ways, malformed UTF-8 refused where it starts.
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {
namespace {

TEST(Cp437, EveryCodeComesBackFromItsUtf8) {
  std::string all;
  for (int code = 0; code < 256; ++code) all.push_back(static_cast<char>(code));
  size_t badOffset = 0;
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all), badOffset), all);
}

TEST(Cp437, Utf8ToCp437RefusesAtTheFirstFault) {
  struct Case {
    const char* what;
    std::string utf8;
    std::optional<std::string> cp437;
    size_t badOffset;
  };
  const Case cases[] = {
      {"letters and é", "ab\xC3\xA9", "ab\x82", 0},
      {"a real NUL", std::string("a\0", 2), std::string("a\0", 2), 0},
      {"a character code page 437 lacks", "a\xE2\x82\xAC", std::nullopt, 1},
      {"a stray continuation byte", "ab\x80", std::nullopt, 2},
      {"a character cut short", "ab\xC3", std::nullopt, 2},
      {"a lead followed by no continuation", "\xC3z", std::nullopt, 0},
      // Over-long forms spell no character, not even the one they would decode to.
      {"over-long A", "x\xC1\x81", std::nullopt, 1},
      {"over-long NUL", "\xC0\x80", std::nullopt, 0},
      {"over-long é", "\xE0\x83\xA9", std::nullopt, 0},
      {"surrogate half", "\xED\xA0\x80", std::nullopt, 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    size_t badOffset = 0;
    EXPECT_EQ(Utf8ToCp437(c.utf8, badOffset), c.cp437) << c.what;
    EXPECT_EQ(badOffset, c.badOffset) << c.what;
  }
}

}  // namespace
}  // namespace platform
