// HTML to plain text: a small scanner over tags and entities, enough for flashcard fields.
#include "vocab/html.h"

#include <array>
#include <cctype>
#include <charconv>

#include "platform/cp437.h"

namespace vocab {
namespace {

// Turns an HTML field into one line of plain text in a single pass. HtmlToText drops tags, turns
// entities into characters through DecodeEntity and copies the rest byte by byte. Blanks, breaking
// tags and no-break spaces are not written at once but set pendingBlank, and the next visible
// piece writes one space for the whole run. Markup that cannot be read, such as an unclosed < or
// an unknown entity, stays as text.
struct NamedEntity {
  std::string_view name;
  char32_t character;
};

// Names are matched with their letter case, since Auml and auml are different characters. The
// array size must equal the number of rows: a spare slot would hold an empty name, and "&;" would
// match it.
constexpr std::array<NamedEntity, 115> kNamedEntities{{
    {"amp", 0x0026},
    {"lt", 0x003C},
    {"gt", 0x003E},
    {"quot", 0x0022},
    {"apos", 0x0027},
    {"nbsp", 0x00A0},
    {"iexcl", 0x00A1},
    {"cent", 0x00A2},
    {"pound", 0x00A3},
    {"curren", 0x00A4},
    {"yen", 0x00A5},
    {"brvbar", 0x00A6},
    {"sect", 0x00A7},
    {"uml", 0x00A8},
    {"copy", 0x00A9},
    {"ordf", 0x00AA},
    {"laquo", 0x00AB},
    {"not", 0x00AC},
    {"shy", 0x00AD},
    {"reg", 0x00AE},
    {"macr", 0x00AF},
    {"deg", 0x00B0},
    {"plusmn", 0x00B1},
    {"sup2", 0x00B2},
    {"sup3", 0x00B3},
    {"acute", 0x00B4},
    {"micro", 0x00B5},
    {"para", 0x00B6},
    {"middot", 0x00B7},
    {"cedil", 0x00B8},
    {"sup1", 0x00B9},
    {"ordm", 0x00BA},
    {"raquo", 0x00BB},
    {"frac14", 0x00BC},
    {"frac12", 0x00BD},
    {"frac34", 0x00BE},
    {"iquest", 0x00BF},
    {"Agrave", 0x00C0},
    {"Aacute", 0x00C1},
    {"Acirc", 0x00C2},
    {"Atilde", 0x00C3},
    {"Auml", 0x00C4},
    {"Aring", 0x00C5},
    {"AElig", 0x00C6},
    {"Ccedil", 0x00C7},
    {"Egrave", 0x00C8},
    {"Eacute", 0x00C9},
    {"Ecirc", 0x00CA},
    {"Euml", 0x00CB},
    {"Igrave", 0x00CC},
    {"Iacute", 0x00CD},
    {"Icirc", 0x00CE},
    {"Iuml", 0x00CF},
    {"ETH", 0x00D0},
    {"Ntilde", 0x00D1},
    {"Ograve", 0x00D2},
    {"Oacute", 0x00D3},
    {"Ocirc", 0x00D4},
    {"Otilde", 0x00D5},
    {"Ouml", 0x00D6},
    {"times", 0x00D7},
    {"Oslash", 0x00D8},
    {"Ugrave", 0x00D9},
    {"Uacute", 0x00DA},
    {"Ucirc", 0x00DB},
    {"Uuml", 0x00DC},
    {"Yacute", 0x00DD},
    {"THORN", 0x00DE},
    {"szlig", 0x00DF},
    {"agrave", 0x00E0},
    {"aacute", 0x00E1},
    {"acirc", 0x00E2},
    {"atilde", 0x00E3},
    {"auml", 0x00E4},
    {"aring", 0x00E5},
    {"aelig", 0x00E6},
    {"ccedil", 0x00E7},
    {"egrave", 0x00E8},
    {"eacute", 0x00E9},
    {"ecirc", 0x00EA},
    {"euml", 0x00EB},
    {"igrave", 0x00EC},
    {"iacute", 0x00ED},
    {"icirc", 0x00EE},
    {"iuml", 0x00EF},
    {"eth", 0x00F0},
    {"ntilde", 0x00F1},
    {"ograve", 0x00F2},
    {"oacute", 0x00F3},
    {"ocirc", 0x00F4},
    {"otilde", 0x00F5},
    {"ouml", 0x00F6},
    {"divide", 0x00F7},
    {"oslash", 0x00F8},
    {"ugrave", 0x00F9},
    {"uacute", 0x00FA},
    {"ucirc", 0x00FB},
    {"uuml", 0x00FC},
    {"yacute", 0x00FD},
    {"thorn", 0x00FE},
    {"yuml", 0x00FF},
    {"ndash", 0x2013},
    {"mdash", 0x2014},
    {"lsquo", 0x2018},
    {"rsquo", 0x2019},
    {"ldquo", 0x201C},
    {"rdquo", 0x201D},
    {"hellip", 0x2026},
    {"euro", 0x20AC},
    {"bull", 0x2022},
    {"alpha", 0x03B1},
    {"beta", 0x03B2},
    {"pi", 0x03C0},
    {"Omega", 0x03A9},
    {"mu", 0x03BC},
}};

// Tags that break a line in a browser; in a one-line field they stand for a blank.
constexpr std::array<std::string_view, 4> kBreakingTags{"br", "div", "p", "li"};

// A leading slash is skipped, so a closing tag gets the same name as its opening one. The name
// ends at the first character that is no letter or digit: "/DIV" gives "div", "br/" gives "br" and
// "!--" gives an empty name.
std::string TagName(std::string_view tag) {
  size_t at = 0;
  if (at < tag.size() && tag[at] == '/') ++at;
  std::string name;
  while (at < tag.size() && std::isalnum(static_cast<unsigned char>(tag[at])))
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(tag[at++]))));
  return name;
}

// The whole name must match, so "link" and "pre" are not taken for "li" and "p".
bool IsBreakingTag(std::string_view tag) {
  const std::string name = TagName(tag);
  for (std::string_view breaking : kBreakingTags)
    if (breaking == name) return true;
  return false;
}

// The character an entity body (between & and ;) stands for.
std::optional<char32_t> DecodeEntity(std::string_view body) {
  if (body.starts_with('#')) {
    // "#228" and "#xE4" both give the character 0xE4.
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    uint32_t value = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    // end must reach the last digit, or "12ab" would pass as 12. Surrogates and values past
    // 0x10FFFF have no valid UTF-8 form, and 0 is refused so that no entity puts a NUL into the
    // text.
    if (digits.empty() || status != std::errc() || end != digits.data() + digits.size() || value == 0 ||
        value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return std::nullopt;
    return static_cast<char32_t>(value);
  }
  for (const NamedEntity& entity : kNamedEntities)
    if (entity.name == body) return entity.character;
  return std::nullopt;
}

// A longest entity name is short; a & further from its ; is a plain ampersand.
constexpr size_t kLongestEntity = 10;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// "<div>un&nbsp;chat</div><br>" gives "un chat". A field of nothing but tags and blanks gives an
// empty text.
std::string HtmlToText(std::string_view html) {
  std::string text;
  bool pendingBlank = false;
  auto append = [&](std::string_view piece) {
    // No space goes ahead of the first piece, and one still pending at the end is dropped, so the
    // text comes out trimmed at both ends.
    if (pendingBlank && !text.empty()) text.push_back(' ');
    pendingBlank = false;
    text += piece;
  };
  for (size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const size_t close = html.find('>', i);
      // With no > to close it, the < falls through and is kept as a character, as in "a < b".
      if (close != std::string_view::npos) {
        // Other tags vanish without a blank, so "ch<b>a</b>t" stays the one word "chat".
        if (IsBreakingTag(html.substr(i + 1, close - i - 1))) pendingBlank = true;
        i = close + 1;
        continue;
      }
    }
    if (c == '&') {
      const size_t semicolon = html.find(';', i);
      // The added 1 counts the & itself: a body of 10 characters puts the semicolon 11 places
      // after it.
      if (semicolon != std::string_view::npos && semicolon - i <= kLongestEntity + 1) {
        // The decoded character is not scanned again, so "&lt;b&gt;" gives the literal text "<b>"
        // and no tag.
        if (const std::optional<char32_t> decoded = DecodeEntity(html.substr(i + 1, semicolon - i - 1))) {
          i = semicolon + 1;
          // A no-break space is typed as a blank.
          if (*decoded == 0xA0 || (*decoded < 0x80 && IsBlank(static_cast<char>(*decoded)))) {
            // Entities such as &#32; join the run of blanks too. The range is tested before the
            // cast, because 0x120 cut to a char would be 0x20, a space.
            pendingBlank = true;
            continue;
          }
          std::string character;
          platform::AppendUtf8(character, *decoded);
          append(character);
          continue;
        }
      }
    }
    if (IsBlank(c)) {
      pendingBlank = true;
      ++i;
      continue;
    }
    // A UTF-8 sequence passes through one byte at a time unchanged, since its bytes are all 0x80
    // or above and match none of the tests.
    append(html.substr(i, 1));
    ++i;
  }
  return text;
}

}  // namespace vocab
