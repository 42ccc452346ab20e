// SPDX-License-Identifier: GPL-3.0-or-later
// HTML to plain text: a small scanner over tags and entities, enough for flashcard fields.
#include "vocab/list/html.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "html_entities.h"
#include "platform/text/cp437.h"

namespace vocab {
namespace {

// Tags that break a line in a browser; in a one-line field they stand for a blank.
constexpr std::array<std::string_view, 4> kBreakingTags{"br", "div", "p", "li"};

std::string TagName(std::string_view tag) {
  size_t at = 0;
  if (at < tag.size() && tag[at] == '/') ++at;
  std::string name;
  while (at < tag.size() && std::isalnum(static_cast<unsigned char>(tag[at])))
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(tag[at++]))));
  return name;
}

bool IsBreakingTag(std::string_view tag) {
  const std::string name = TagName(tag);
  for (std::string_view breaking : kBreakingTags)
    if (breaking == name) return true;
  return false;
}

// The text an entity body (between & and ;) stands for, in UTF-8.
std::optional<std::string> DecodeEntity(std::string_view body) {
  if (body.starts_with('#')) {
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    uint32_t value = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (digits.empty() || status != std::errc() || end != digits.data() + digits.size() || value == 0 ||
        value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return std::nullopt;
    std::string character;
    platform::AppendUtf8(character, static_cast<char32_t>(value));
    return character;
  }
  const auto found = std::lower_bound(kHtmlEntities.begin(), kHtmlEntities.end(), body,
                                      [](const HtmlEntity& entity, std::string_view name) { return entity.name < name; });
  if (found == kHtmlEntities.end() || found->name != body) return std::nullopt;
  return std::string(found->text);
}

// Where the end tag </name> starts, from `from` on, in any case; npos for none.
size_t FindEndTag(std::string_view html, size_t from, std::string_view name) {
  for (size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2))
    if (TagName(html.substr(at + 1, name.size() + 2)) == name) return at;
  return std::string_view::npos;
}

// A longest entity name is short; a & further from its ; is a plain ampersand.
constexpr size_t kLongestEntity = 32;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string HtmlToText(std::string_view html) {
  std::string text;
  bool pendingBlank = false;
  auto append = [&](std::string_view piece) {
    if (pendingBlank && !text.empty()) text.push_back(' ');
    pendingBlank = false;
    text += piece;
  };
  for (size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const size_t close = html.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = html.substr(i + 1, close - i - 1);
        if (IsBreakingTag(tag)) pendingBlank = true;
        i = close + 1;
        // A style sheet or a script is no text: all up to its end tag goes.
        const std::string name = TagName(tag);
        if (!tag.starts_with('/') && (name == "style" || name == "script")) {
          const size_t end = FindEndTag(html, i, name);
          i = end == std::string_view::npos ? html.size() : end;
        }
        continue;
      }
    }
    if (c == '&') {
      const size_t semicolon = html.find(';', i);
      if (semicolon != std::string_view::npos && semicolon - i <= kLongestEntity + 1) {
        if (const std::optional<std::string> decoded = DecodeEntity(html.substr(i + 1, semicolon - i - 1))) {
          i = semicolon + 1;
          // A no-break space is typed as a blank.
          if (*decoded == "\u00A0" || (decoded->size() == 1 && IsBlank((*decoded)[0]))) {
            pendingBlank = true;
            continue;
          }
          append(*decoded);
          continue;
        }
      }
    }
    if (IsBlank(c)) {
      pendingBlank = true;
      ++i;
      continue;
    }
    append(html.substr(i, 1));
    ++i;
  }
  return text;
}

}  // namespace vocab
