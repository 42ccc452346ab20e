// SPDX-License-Identifier: GPL-3.0-or-later
// A cell's text made ready for a word field: composed Unicode, code page 437, blanks, capacity.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vocab {

// Unicode composed form (NFC), so that "e" and a combining acute become "é". Valid UTF-8 in and out.
std::string ComposeText(std::string_view utf8);

// The text without the blanks at either end.
std::string_view TrimBlanks(std::string_view text);

// The text with its letters in lower case: names, keys and flags are matched so.
std::string LowerCase(std::string_view text);

// Two texts alike but for the case of their letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The text in Unicode's full case folding ("FRANÇAIS" and "Français" alike, "STRASSE" as "straße"
// is), for names a user types in any case. Valid UTF-8 in and out.
std::string FoldCase(std::string_view utf8);

// The case of the text's first character: a capital, a small letter, or no letter.
enum class LetterCase { Capital, Small, None };
LetterCase FirstLetterCase(std::string_view utf8);

// One word of letters alone (a hyphen may join two), as a column's name is.
bool IsOneWordOfLetters(std::string_view utf8);

// A name and what it stands for, in the tables of names an option or a header takes.
template <class T>
struct NamedValue {
  std::string_view name;
  T value;
};

// What `name` stands for in `table`, the case of its letters aside.
template <class T, size_t N>
std::optional<T> ValueNamed(const std::array<NamedValue<T>, N>& table, std::string_view name) {
  for (const NamedValue<T>& known : table)
    if (SameIgnoringCase(known.name, name)) return known.value;
  return std::nullopt;
}

// Converts UTF-8 to cp437. On a fault returns nullopt and says why in `what`
// ("character 2 "€" (U+20AC) is not in code page 437").
std::optional<std::string> ToCp437(std::string_view utf8, std::string& what);

// As ToCp437, and refuses more than capacity characters ("23 characters, at most 20 fit").
std::optional<std::string> TextToCp437(std::string_view utf8, size_t capacity, std::string& what);

// Sound references ("[sound:x.mp3]") and image tags ("<img src=...>") left out, as
// a text screen shows neither; says in `dropped` whether there were any.
std::string WithoutMedia(std::string_view text, bool& dropped);

// Characters that show nothing left out: the soft hyphen, the zero-width space,
// non-joiner and joiner, the word joiner and a byte order mark inside the text.
std::string WithoutInvisibles(std::string_view utf8, bool& dropped);

// Line breaks and tabs (a quoted CSV cell may hold them) as blanks.
std::string BreaksAsBlanks(std::string_view utf8);

// Typographic punctuation as its ASCII stand-in (’ as ', “ as ", — as -, … as ...,
// € as EUR, a no-break space as a blank unless kept); says in `replaced` whether any was found.
std::string TypographyAsAscii(std::string_view utf8, bool& replaced, bool keepNoBreakSpace = false);

}  // namespace vocab
