// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving out parentheses, later senses and a leading article, each a whole part of the text.
#include "vocab/list/fit.h"

#include <algorithm>

#include "vocab/list/text.h"

namespace vocab {
namespace {

struct LanguageArticles {
  std::array<std::string_view, 3> names;  // in lower case, English first
  std::array<std::string_view, 11> articles;
  size_t count;
};

// Apostrophe forms first, so that "l'" is not taken for a word of its own.
constexpr std::array<LanguageArticles, 7> kArticles{{
    {{"french", "fran\xC3\xA7" "ais", "francais"}, {"l'", "le", "la", "les", "un", "une"}, 6},
    {{"german", "deutsch", ""}, {"der", "die", "das", "ein", "eine"}, 5},
    {{"spanish", "espa\xC3\xB1ol", "espanol"}, {"el", "la", "los", "las", "un", "una"}, 6},
    {{"italian", "italiano", ""}, {"l'", "un'", "il", "lo", "la", "i", "gli", "le", "un", "una", "uno"}, 11},
    {{"portuguese", "portugu\xC3\xAAs", "portugues"}, {"o", "a", "os", "as", "um", "uma"}, 6},
    {{"dutch", "nederlands", ""}, {"de", "het", "een"}, 3},
    {{"catalan", "catal\xC3\xA0", ""}, {"l'", "el", "la", "els", "les", "un", "una"}, 7},
}};

// Blanks made single, none before a comma, semicolon or slash, none at either end.
std::string Tidy(std::string_view text) {
  std::string tidy;
  for (const char c : text) {
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    if ((c == ',' || c == ';' || c == '/') && !tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    tidy.push_back(c);
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

// A letter or digit of a word: ASCII or any code page 437 character above it.
bool WordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
}

// Every "(...)" left out; an unclosed one stays, and so does one with a word's
// letters on both sides ("Lehr(er)ling"), which leaving out would split.
std::string WithoutParentheses(std::string_view text) {
  std::string kept;
  for (size_t at = 0; at < text.size();) {
    const size_t open = text.find('(', at);
    const size_t close = open == std::string_view::npos ? open : text.find(')', open);
    if (close == std::string_view::npos) {
      kept += text.substr(at);
      break;
    }
    if (open > 0 && WordByte(text[open - 1]) && close + 1 < text.size() && WordByte(text[close + 1])) {
      kept += text.substr(at, close + 1 - at);
      at = close + 1;
      continue;
    }
    kept += text.substr(at, open - at);
    kept.push_back(' ');
    at = close + 1;
  }
  return Tidy(kept);
}

std::string FirstSense(std::string_view text) {
  return Tidy(text.substr(0, text.find_first_of(",;/")));
}

// The article the text starts with, as written, and the rest after it.
std::optional<std::pair<std::string, std::string>> SplitArticle(std::string_view text,
                                                               std::span<const std::string_view> articles) {
  for (const std::string_view article : articles) {
    if (text.size() <= article.size() || !SameIgnoringCase(text.substr(0, article.size()), article)) continue;
    const bool apostrophe = article.ends_with('\'');
    if (!apostrophe && text[article.size()] != ' ') continue;
    const std::string rest = Tidy(text.substr(article.size()));
    if (!rest.empty()) return std::pair{std::string(text.substr(0, article.size())), rest};
  }
  return std::nullopt;
}

}  // namespace

std::span<const std::string_view> ArticlesOf(std::string_view language) {
  const std::string lower = LowerCase(TrimBlanks(language));
  for (const LanguageArticles& known : kArticles)
    if (std::find(known.names.begin(), known.names.end(), lower) != known.names.end() && !lower.empty())
      return std::span(known.articles).first(known.count);
  return {};
}

std::optional<FittedText> FitText(std::string_view cp437, size_t capacity, std::span<const std::string_view> articles) {
  FittedText fitted{std::string(cp437), {}, {}};
  auto fits = [&] { return fitted.text.size() <= capacity; };
  auto leaveOut = [&](FitPart part, std::string shorter) {
    if (shorter.empty() || shorter.size() >= fitted.text.size()) return;
    fitted.text = std::move(shorter);
    fitted.left[static_cast<size_t>(part)] = true;
  };
  if (fits()) return fitted;
  leaveOut(FitPart::Parentheses, WithoutParentheses(fitted.text));
  if (fits()) return fitted;
  leaveOut(FitPart::LaterSenses, FirstSense(fitted.text));
  if (fits()) return fitted;
  if (const auto split = SplitArticle(fitted.text, articles)) {
    fitted.article = split->first;
    leaveOut(FitPart::Article, split->second);
  }
  if (fits()) return fitted;
  return std::nullopt;
}

}  // namespace vocab
