// SPDX-License-Identifier: GPL-3.0-or-later
// --fit: a field too long for its capacity shortened by whole parts a learner would leave out, never inside a word.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vocab {

// The parts --fit may leave out, in the order it tries them.
enum class FitPart { Parentheses, LaterSenses, Article };
inline constexpr size_t kFitParts = 3;

struct FittedText {
  std::string text;                 // code page 437, within the capacity
  std::string article;              // the article left out of a foreign noun, for the class to hold
  std::array<bool, kFitParts> left{};  // which kinds of part were left out
};

// The articles a noun of the language may start with ("der", "die", "das" for
// German; "l'" for French); none for a language not known to have them. The
// language by its English name or its own, any case: French, German, Spanish,
// Italian, Portuguese, Dutch and Catalan.
std::span<const std::string_view> ArticlesOf(std::string_view language);

// The text shortened to capacity by leaving out, as far as needed and in this
// order, its parts in parentheses ("(to) go"), what follows its first , ; or /
// (its first sense: "to go; to walk" as "to go"), and one of `articles` in front
// ("der Hund" as "Hund"). Nullopt when no such part brings it within capacity:
// a word is never cut.
std::optional<FittedText> FitText(std::string_view cp437, size_t capacity, std::span<const std::string_view> articles);

}  // namespace vocab
