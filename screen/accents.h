// SPDX-License-Identifier: GPL-3.0-or-later
// The accent keys: each turns the letter typed before it into an accented cp437 letter.
#pragma once

#include <array>
#include <string_view>

namespace screen {

struct AccentKey {
  char key;
  std::string_view letters;  // letter k of this list ...
  std::string_view results;  // ... becomes result k
};

// Tried in this order.
inline constexpr std::array<AccentKey, 8> kAccentKeys{{
    {'/', "aeiouE", "\xA0\x82\xA1\xA2\xA3\x90"},
    {'\\', "aeiou", "\x85\x8A\x8D\x95\x97"},
    {'^', "aeiou", "\x83\x88\x8C\x93\x96"},
    {':', "aeiouAOUy", "\x84\x89\x8B\x94\x81\x8E\x99\x9A\x98"},
    {'@', "aA", "\x86\x8F"},
    {'%', "cC", "\x87\x80"},
    {'~', "nN", "\xA4\xA5"},
    {'_', "ao", "\xA6\xA7"},
}};

// The accent key for character c, or null when c is not one.
constexpr const AccentKey* FindAccentKey(char c) {
  for (const AccentKey& accent : kAccentKeys) {
    if (accent.key == c) return &accent;
  }
  return nullptr;
}

}  // namespace screen
