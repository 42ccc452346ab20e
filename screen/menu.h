// SPDX-License-Identifier: GPL-3.0-or-later
// A menu as one table: each row an option's key character, its label and what
// it runs. The keys' texts in prompts and messages, the valid keys and the
// dispatch are read from the rows, so adding an option is adding a row.
#pragma once

#include <array>
#include <cstddef>
#include <ranges>
#include <string_view>

namespace screen {

// A text built while compiling, for the prompts and messages a menu derives
// from its keys; `view` is a constant text once the FixedText is a constant.
struct FixedText {
  static constexpr size_t kCapacity = 80;  // an item's text
  std::array<char, kCapacity> chars{};
  size_t size = 0;

  constexpr FixedText() = default;
  // Not explicit, so that a literal starts a text: FixedText("Select (") + keys.
  constexpr FixedText(std::string_view text) { Append(text); }
  constexpr FixedText& Append(std::string_view text) {
    for (char c : text) {
      if (size == kCapacity) throw "a menu text longer than an item holds";
      chars[size++] = c;
    }
    return *this;
  }
  constexpr FixedText& Append(char c) { return Append(std::string_view(&c, 1)); }
  constexpr std::string_view view() const { return {chars.data(), size}; }
};

constexpr FixedText operator+(FixedText left, std::string_view right) { return left.Append(right); }
constexpr FixedText operator+(FixedText left, const FixedText& right) { return left.Append(right.view()); }

// The row of `options` whose key is `key`, or null: a menu's dispatch.
template <typename Options>
constexpr auto FindOption(const Options& options, char key) -> const std::ranges::range_value_t<Options>* {
  for (const auto& option : options)
    if (option.key == key) return &option;
  return nullptr;
}

// The keys as runs of neighbouring characters, the way a prompt names them:
// "A-E, 1-6" for A to E and 1 to 6, a lone key as itself.
template <typename Options>
constexpr FixedText KeyRanges(const Options& options) {
  FixedText text;
  for (size_t first = 0; first < options.size();) {
    size_t last = first;
    while (last + 1 < options.size() && options[last + 1].key == options[last].key + 1) ++last;
    if (first > 0) text.Append(", ");
    text.Append(options[first].key);
    if (last > first) text.Append('-').Append(options[last].key);
    first = last + 1;
  }
  return text;
}

// The keys one by one, the last after "or": "1, 2, or 3"; "A or B" for two.
template <typename Options>
constexpr FixedText KeyList(const Options& options) {
  FixedText text;
  for (size_t k = 0; k < options.size(); ++k) {
    if (k > 0) text.Append(options.size() == 2 ? " " : ", ");
    if (k > 0 && k + 1 == options.size()) text.Append("or ");
    text.Append(options[k].key);
  }
  return text;
}

// The first key after the table's last that no row takes: what a menu
// refuses, named without writing it down ('7' after 1 to 6).
template <typename Options>
constexpr char KeyPastTheTable(const Options& options) {
  char key = options.empty() ? '1' : static_cast<char>(options[options.size() - 1].key + 1);
  while (FindOption(options, key) != nullptr) ++key;
  return key;
}

}  // namespace screen
