// SPDX-License-Identifier: GPL-3.0-or-later
// The key set vocabulary: which key pairs each key set word names.
#include "screen/key_set.h"

#include <algorithm>

namespace screen {
namespace {

struct WordKey {
  KeyWord word;
  platform::KeyPair key;
};

// "any" is not here: it matches every key. The directives are not here
// either, so they never match a key.
constexpr std::array<WordKey, 10> kWordKeys{{
    {KeyWord::Aster, platform::keys::kAsterisk},
    {KeyWord::Aster, platform::keys::kEscape},
    {KeyWord::PageDown, platform::keys::kPageDown},
    {KeyWord::PageUp, platform::keys::kPageUp},
    {KeyWord::Top, platform::keys::kCtrlPageUp},
    {KeyWord::Bottom, platform::keys::kCtrlPageDown},
    {KeyWord::Pound, platform::keys::kPound},
    {KeyWord::KeyHelp, platform::keys::kF1},
    {KeyWord::KeyHelp, platform::keys::kAltH},
    {KeyWord::Exit, platform::keys::kAltQ},
}};

}  // namespace

bool WordNamesKey(KeyWord word, platform::KeyPair key) {
  if (word == KeyWord::Any) return true;
  return std::any_of(kWordKeys.begin(), kWordKeys.end(),
                     [&](const WordKey& row) { return row.word == word && row.key == key; });
}

KeyWord MatchKeySet(const KeySet& keys, platform::KeyPair key) {
  if (key.ch == 0 && key.ext == 0) return KeyWord::None;
  const int n = std::clamp(keys.count, 0, kMaxKeys);
  for (int i = 0; i < n; ++i) {
    if (WordNamesKey(keys.words[static_cast<size_t>(i)], key)) return keys.words[static_cast<size_t>(i)];
  }
  return KeyWord::None;
}

}  // namespace screen
