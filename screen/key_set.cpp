// The key set vocabulary: which key pairs each key set word names.
#include <algorithm>
#include <array>

#include "screen/form.h"

namespace screen {
namespace {

struct KeyWord {
  std::string_view word;
  platform::KeyPair key;
};

// "any" is not here: it matches every key. The "no-" directives are not here
// either, so they never match a key.
constexpr std::array<KeyWord, 10> kKeyWords{{
    {"aster", {0x2A, 0x00}},
    {"aster", {0x1B, 0x00}},
    {"pgdn", {0x00, 0x51}},
    {"pgup", {0x00, 0x49}},
    {"top", {0x00, 0x84}},
    {"bottom", {0x00, 0x76}},
    {"pound", {0x23, 0x00}},
    {"keyhelp", {0x00, 0x3B}},
    {"keyhelp", {0x00, 0x23}},
    {"exit", {0x00, 0x10}},
}};

bool WordNamesKey(std::string_view word, platform::KeyPair key) {
  if (word == "any") return true;
  for (const KeyWord& row : kKeyWords) {
    if (row.word == word && row.key == key) return true;
  }
  return false;
}

}  // namespace

std::string MatchKeySet(ScreenForm& form, platform::KeyPair key) {
  form.resultKey.clear();
  if (key.ch == 0 && key.ext == 0) return form.resultKey;
  const int count = std::clamp<int>(form.keyCount, 0, kMaxKeys);
  for (int i = 1; i <= count; ++i) {
    const std::string& word = form.keySet[static_cast<size_t>(i)];
    if (WordNamesKey(word, key)) {
      form.resultKey = word;
      break;
    }
  }
  return form.resultKey;
}

}  // namespace screen
