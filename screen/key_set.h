// SPDX-License-Identifier: GPL-3.0-or-later
// Key set words: the keys beyond ENTER that end a screen's input, as a screen
// lists them and as the input call reports which one ended it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/keys/keys.h"

namespace screen {

inline constexpr int kMaxKeys = 10;

enum class KeyWord : uint8_t {
  None,      // ENTER, or a screen without entry items: no key of the set ended it
  Aster,     // "*" and ESC
  PageDown,
  PageUp,
  Top,       // Ctrl-PgUp
  Bottom,    // Ctrl-PgDn
  Pound,     // "#"
  Any,       // every key
  KeyHelp,   // F1, ALT-H
  Exit,      // ALT-Q, quick quit
  NoKeyHelp, // directive: the input call adds no key help
  NoExit,    // directive: the input call adds no quick quit
};

// Up to ten words, tried in order; a key is reported as the first that names it.
struct KeySet {
  std::array<KeyWord, kMaxKeys> words{};
  int count = 0;

  constexpr KeySet() = default;
  constexpr KeySet(std::initializer_list<KeyWord> list) {
    for (KeyWord word : list) Add(word);
  }
  constexpr bool Holds(KeyWord word) const {
    for (int i = 0; i < count && i < kMaxKeys; ++i)
      if (words[static_cast<size_t>(i)] == word) return true;
    return false;
  }
  // Appends a word; a full set stays as it is.
  constexpr void Add(KeyWord word) {
    if (count < 0) count = 0;
    if (count >= kMaxKeys) return;
    words[static_cast<size_t>(count++)] = word;
  }
};

// Whether a key set word names the key pair ("any" names every key; the
// directives name none).
bool WordNamesKey(KeyWord word, platform::KeyPair key);
// The first word of the set that names the key, or None.
KeyWord MatchKeySet(const KeySet& keys, platform::KeyPair key);

}  // namespace screen
