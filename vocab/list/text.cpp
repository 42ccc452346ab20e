// SPDX-License-Identifier: GPL-3.0-or-later
// Normalising, converting and fitting the texts of word fields.
#include "vocab/list/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/text/cp437.h"

namespace vocab {
namespace {

// Prepares UTF-8 text for word fields and compares names. The cleaning functions each return a new
// string and leave malformed bytes in place, so that ToCp437, the strict last step, can report
// them. Composing has to come before that conversion, since a letter followed by a combining
// accent has no single code until the two are joined. TextToCp437 adds the length check, which is
// why it counts characters of the converted text and not UTF-8 bytes.
std::string CodePointName(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Codes below 32 and 127 are control codes when they stand in a stored text,
// whatever glyph the screen shows for them.
bool IsControlCode(uint8_t code) { return code < 0x20 || code == 0x7F; }

constexpr char32_t kNoBreakSpace = 0x00A0;  // in code page 437, but typed as a blank

struct TypographicMark {
  char32_t character;
  std::string_view ascii;
};

constexpr std::array<TypographicMark, 12> kTypography{{
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"},     // ‘ ’ ‚
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""},  // “ ” „
    {0x2013, "-"}, {0x2014, "-"}, {0x2011, "-"},     // – — and the non-breaking hyphen
    {0x2026, "..."}, {0x20AC, "EUR"},                // … €
    {kNoBreakSpace, " "},
}};

// utf8proc_map allocates its result with malloc, so it must go back through free, not delete.
struct FreeDeleter {
  void operator()(utf8proc_uint8_t* text) const { std::free(text); }
};

// The text with each character that `standIn` gives a text for replaced by it (an
// empty one drops the character); bytes that are no UTF-8 stay, for the code
// page check to name. `replaced` says whether any was.
template <typename StandIn>  // std::optional<std::string_view>(char32_t)
std::string ReplaceCharacters(std::string_view utf8, bool& replaced, StandIn standIn) {
  replaced = false;
  std::string text;
  text.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const size_t length = platform::DecodeUtf8(utf8, i, c);
    if (length == 0) {
      // Moves on by one byte only, so decoding picks up again at the next valid character.
      text.push_back(utf8[i++]);
      continue;
    }
    if (const std::optional<std::string_view> with = standIn(c)) {
      text.append(*with);
      replaced = true;
    } else {
      text.append(utf8.substr(i, length));
    }
    i += length;
  }
  return text;
}

}  // namespace

std::string ComposeText(std::string_view utf8) {
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                   &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // Takes ownership before the length is looked at, so each return below releases the buffer; a
  // null pointer is not passed to the deleter.
  const std::unique_ptr<utf8proc_uint8_t, FreeDeleter> owner(composed);
  // Text that utf8proc cannot map (malformed, or an unassigned character) is left for the code page check.
  if (length < 0) return std::string(utf8);
  return std::string(reinterpret_cast<const char*>(composed), static_cast<size_t>(length));
}

// Strips spaces alone: tabs and line breaks at the ends stay. The result is a view into the
// argument and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Works byte by byte with the C library's tolower, so in the "C" locale only A to Z change and "É"
// stays as it is. FoldCase is the one for accented letters.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal is given no end for b and would read past a
  // shorter one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string FoldCase(std::string_view utf8) {
  utf8proc_uint8_t* folded = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()), &folded,
      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
  const std::unique_ptr<utf8proc_uint8_t, FreeDeleter> owner(folded);
  // Text that utf8proc refuses still gets a usable key, folded bytewise.
  if (length < 0) return LowerCase(utf8);
  return std::string(reinterpret_cast<const char*>(folded), static_cast<size_t>(length));
}

LetterCase FirstLetterCase(std::string_view utf8) {
  char32_t c = 0;
  // Empty and malformed text count as having no letter, just like a digit or a letter of a script
  // without case.
  if (utf8.empty() || platform::DecodeUtf8(utf8, 0, c) == 0) return LetterCase::None;
  const auto code = static_cast<utf8proc_int32_t>(c);
  if (utf8proc_isupper(code)) return LetterCase::Capital;
  return utf8proc_islower(code) ? LetterCase::Small : LetterCase::None;
}

bool IsOneWordOfLetters(std::string_view utf8) {
  if (utf8.empty() || utf8.front() == '-' || utf8.back() == '-') return false;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const size_t length = platform::DecodeUtf8(utf8, i, c);
    if (length == 0) return false;
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    // The letter categories stand next to each other in utf8proc's enum, from LU to LO. Combining
    // marks lie outside them, so a decomposed "é" fails here and the text should be composed
    // beforehand.
    const bool letter = category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
    if (!letter && c != '-') return false;
    i += length;
  }
  return true;
}

std::optional<std::string> ToCp437(std::string_view utf8, std::string& what) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    // Each character converted so far added one byte to out, so its size gives the character's
    // place and not the byte offset: in "éé€" the euro sign starts at byte 4 but is reported as
    // character 3.
    const std::string position = "character " + std::to_string(out.size() + 1);
    char32_t c = 0;
    const size_t length = platform::DecodeUtf8(utf8, i, c);
    if (length == 0) {
      what = "malformed UTF-8 at " + position;
      return std::nullopt;
    }
    if (c < 0x20 || c == 0x7F) {
      what = "control character " + CodePointName(c) + " at " + position;
      return std::nullopt;
    }
    const std::optional<uint8_t> code = platform::UnicodeToCp437(c);
    if (!code) {
      what = position + " \"" + std::string(utf8.substr(i, length)) + "\" (" + CodePointName(c) +
             ") is not in code page 437";
      return std::nullopt;
    }
    // Catches a character that has a glyph in the code page but whose code would act as a control
    // code once stored.
    if (IsControlCode(*code)) {
      what = position + " (" + CodePointName(c) + ") is a control code in code page 437";
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*code));
    i += length;
  }
  return out;
}

std::optional<std::string> TextToCp437(std::string_view utf8, size_t capacity, std::string& what) {
  std::optional<std::string> text = ToCp437(utf8, what);
  // One byte is one character here, so a text of exactly capacity characters still fits.
  if (text && text->size() > capacity) {
    what = std::to_string(text->size()) + " characters, at most " + std::to_string(capacity) + " fit";
    return std::nullopt;
  }
  return text;
}

// Copies the stretches between references and jumps over each one: "chat[sound:a.mp3] x" becomes
// "chat x".
std::string WithoutMedia(std::string_view text, bool& dropped) {
  dropped = false;
  std::string kept;
  for (size_t at = 0; at < text.size();) {
    const size_t sound = text.find("[sound:", at);
    size_t image = text.find("<img", at);
    // "<img" starts an image tag only when a blank or the tag's end follows.
    while (image != std::string_view::npos && image + 4 < text.size() && text[image + 4] != ' ' &&
           text[image + 4] != '>' && text[image + 4] != '/')
      image = text.find("<img", image + 4);
    // npos is the largest size_t, so the minimum picks whichever reference comes first, and is
    // npos only when neither is left.
    const size_t start = std::min(sound, image);
    const size_t end = start == std::string_view::npos ? start : text.find(start == sound ? ']' : '>', start);
    // With no reference left, or one that is never closed, the rest is kept as written. An
    // unclosed one does not set dropped.
    if (end == std::string_view::npos) {
      kept += text.substr(at);
      break;
    }
    kept += text.substr(at, start - at);
    dropped = true;
    at = end + 1;
  }
  return kept;
}

std::string WithoutInvisibles(std::string_view utf8, bool& dropped) {
  constexpr std::array<char32_t, 6> kInvisible{0x00AD, 0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF};
  return ReplaceCharacters(utf8, dropped, [&](char32_t c) -> std::optional<std::string_view> {
    if (std::find(kInvisible.begin(), kInvisible.end(), c) == kInvisible.end()) return std::nullopt;
    return std::string_view();
  });
}

std::string BreaksAsBlanks(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    // The carriage return of a CR LF pair is skipped and the line feed gives the blank, so the
    // pair makes one blank and not two.
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    text.push_back(c == '\n' || c == '\r' || c == '\t' ? ' ' : c);
  }
  return text;
}

// The text can grow: "…" becomes three characters, so a length measured before this call does not
// hold after it.
std::string TypographyAsAscii(std::string_view utf8, bool& replaced, bool keepNoBreakSpace) {
  return ReplaceCharacters(utf8, replaced, [&](char32_t c) -> std::optional<std::string_view> {
    const auto standIn = std::find_if(kTypography.begin(), kTypography.end(),
                                      [c](const TypographicMark& mark) { return mark.character == c; });
    // A no-break space that is kept does not count as replaced.
    if (standIn == kTypography.end() || (keepNoBreakSpace && c == kNoBreakSpace)) return std::nullopt;
    return standIn->ascii;
  });
}

}  // namespace vocab
