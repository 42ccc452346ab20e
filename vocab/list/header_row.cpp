// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a header row by its names: headings of fields, words for "word", names of languages.
#include "vocab/list/header_row.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "vocab/list/language_codes.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

// Lower-case names, in English and in the language itself, of the languages word
// lists are most often made for; "english" is the English column.
constexpr std::array<std::string_view, 62> kLanguageNames{
    "arabic",     "chinese",   "mandarin",   "czech",     "danish",     "dutch",      "nederlands", "finnish",
    "suomi",      "french",    "français",   "francais",  "german",     "deutsch",    "greek",      "hebrew",
    "hindi",      "hungarian", "magyar",     "icelandic", "indonesian", "irish",      "italian",    "italiano",
    "japanese",   "korean",    "latin",      "latina",    "norwegian",  "norsk",      "persian",    "polish",
    "polski",     "portuguese", "português", "portugues", "romanian",   "română",     "russian",    "русский",
    "spanish",    "español",   "espanol",    "swahili",   "swedish",    "svenska",    "thai",       "turkish",
    "türkçe",     "ukrainian", "українська", "vietnamese", "welsh",     "cymraeg",    "catalan",    "català",
    "croatian",   "hrvatski",  "serbian",    "slovak",    "slovenian",  "esperanto"};

constexpr std::array<std::string_view, 9> kEnglishNames{"english", "anglais", "englisch", "inglés", "ingles",
                                                        "inglese", "inglês",  "engels",   "angielski"};

// "Word" in the common languages: the foreign word's column.
constexpr std::array<std::string_view, 14> kWordNames{"word",  "words", "mot",   "wort",  "palabra", "parola", "palavra",
                                                      "woord", "ord",   "słowo", "sana",  "szó",     "term",   "vocabulary"};

// "Translation" or "meaning": the English column.
constexpr std::array<std::string_view, 12> kMeaningNames{
    "translation", "traduction", "übersetzung", "bedeutung",  "traducción", "traduccion",
    "significado", "traduzione", "significato", "vertaling",  "betekenis",  "definition in english"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
  return lower;
}

// Capital letters of the languages' own names, for the few non-ASCII initials in the table.
std::string LowerName(std::string_view text) {
  std::string lower = Lower(text);
  constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kInitials{
      {{"\xC3\x89", "\xC3\xA9"}, {"\xD0\xA0", "\xD1\x80"}, {"\xD0\xA3", "\xD1\x83"}}};  // É Р У
  for (const auto& [capital, small] : kInitials)
    if (lower.starts_with(capital)) lower.replace(0, capital.size(), small);
  return lower;
}

template <size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<ColumnName> NameOfColumn(std::string_view cell) {
  const std::string name = LowerName(TrimBlanks(cell));
  if (Holds(kEnglishNames, name)) return ColumnName{storage::WordField::English, true};
  if (Holds(kLanguageNames, name)) return ColumnName{storage::WordField::Foreign, true};
  if (Holds(kWordNames, name)) return ColumnName{storage::WordField::Foreign};
  if (Holds(kMeaningNames, name)) return ColumnName{storage::WordField::English};
  if (const std::optional<storage::WordField> field = FieldForHeading(name)) return ColumnName{*field};
  return std::nullopt;
}

namespace {

// The languages' codes of the languages named above; a two-letter word that is no
// such code ("in", "of") is more likely a word.
constexpr std::array<std::string_view, 42> kLanguageCodes{
    "ar", "ca", "cs", "cy", "da", "de", "el", "en", "eo", "es", "fa", "fi", "fr", "ga", "he", "hi", "hr", "hu", "id",
    "is", "it", "ja", "ko", "la", "nb", "nl", "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sr", "sv", "sw", "th",
    "tr", "uk", "vi", "zh"};

// "fr", "pt_BR", "en-GB": the locale of a language, as KVTML files and exports name their columns.
bool IsLocale(std::string_view text) {
  const size_t region = text.find_first_of("_-");
  const std::string language = Lower(text.substr(0, region));
  if (!Holds(kLanguageCodes, language)) return false;
  if (region == std::string_view::npos) return true;
  const std::string_view country = text.substr(region + 1);
  return country.size() == 2 && std::all_of(country.begin(), country.end(), [](char c) {
           return std::isalpha(static_cast<unsigned char>(c));
         });
}

bool IsEnglishLocale(std::string_view text) { return IsLocale(text) && Lower(text.substr(0, 2)) == "en"; }

// A row of locales is a header only with one English among them: a pair of short words
// such as "es, is" is a word.
std::optional<HeaderRow> ReadLocaleRow(const Row& row) {
  ColumnMap map;
  int english = 0, named = 0;
  std::optional<std::string> foreignLanguage;  // named from its code: "fr" is French
  for (const Cell& cell : row.cells) {
    const std::string_view text = TrimBlanks(cell.text);
    if (text.empty()) {
      map.push_back(std::nullopt);
      continue;
    }
    if (!IsLocale(text)) return std::nullopt;
    ++named;
    english += IsEnglishLocale(text);
    if (!IsEnglishLocale(text) && !foreignLanguage) foreignLanguage = LanguageOfCode(text);
    map.push_back(IsEnglishLocale(text) ? storage::WordField::English : storage::WordField::Foreign);
  }
  if (english != 1 || named < 2) return std::nullopt;
  HeaderRow header;
  if (CheckColumnMap(map).empty()) header.columns = std::move(map);
  header.language = foreignLanguage;
  return header;
}

// Enough rows below the first to tell what its columns hold.
constexpr size_t kRowsSampled = 20;

// Whether most of the rows below hold small letters at the start of the column.
bool SmallLettersBelow(std::span<const Row> below, size_t column) {
  size_t small = 0, filled = 0;
  for (size_t r = 0; r < below.size() && r < kRowsSampled; ++r) {
    if (column >= below[r].cells.size()) continue;
    const std::string_view text = TrimBlanks(below[r].cells[column].text);
    if (text.empty()) continue;
    ++filled;
    small += FirstLetterCase(text) == LetterCase::Small;
  }
  return filled > 0 && small * 2 > filled;
}

bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789.,-") == std::string_view::npos &&
         text.find_first_of("0123456789") != std::string_view::npos;
}

// Whether every row below holds a number in the column (a lesson or frequency column).
bool NumbersBelow(std::span<const Row> below, size_t column) {
  size_t filled = 0;
  for (size_t r = 0; r < below.size() && r < kRowsSampled; ++r) {
    if (column >= below[r].cells.size()) continue;
    const std::string_view text = TrimBlanks(below[r].cells[column].text);
    if (text.empty()) continue;
    if (!IsNumber(text)) return false;
    ++filled;
  }
  return filled > 0;
}

// A cell shaped unlike its column below, as a column's name is: a single capitalised
// word over small letters, or words over numbers.
bool ShapedAsAName(std::string_view text, std::span<const Row> below, size_t column) {
  if (IsOneWordOfLetters(text) && FirstLetterCase(text) == LetterCase::Capital && SmallLettersBelow(below, column))
    return true;
  return text.find_first_of("0123456789") == std::string_view::npos && NumbersBelow(below, column);
}

}  // namespace

FirstRow JudgeFirstRow(const Row& first, std::span<const Row> below) {
  FirstRow verdict;
  if (std::optional<HeaderRow> names = ReadLocaleRow(first)) {
    verdict.kind = FirstRowKind::Names;
    verdict.header = std::move(*names);
    return verdict;
  }
  HeaderRow header;
  ColumnMap map;
  size_t cells = 0, known = 0, nameLike = 0;
  for (size_t k = 0; k < first.cells.size(); ++k) {
    const std::string_view text = TrimBlanks(first.cells[k].text);
    map.push_back(std::nullopt);
    if (text.empty()) continue;
    ++cells;
    if (const std::optional<ColumnName> name = NameOfColumn(text)) {
      ++known;
      map.back() = name->field;
      if (name->language && name->field == storage::WordField::Foreign && !header.language)
        header.language = std::string(text);
      verdict.known += (verdict.known.empty() ? "" : ", ") + std::string(text);
    } else if (IsLeftOutHeading(text)) {
      ++known;
      header.leftOut.emplace_back(text);
      verdict.known += (verdict.known.empty() ? "" : ", ") + std::string(text);
    } else if (ShapedAsAName(text, below, k)) {
      ++nameLike;
      header.leftOut.emplace_back(text);
    } else {
      header.leftOut.emplace_back(text);
    }
  }
  if (CheckColumnMap(map).empty())
    header.columns = std::move(map);
  else
    header.leftOut.clear();  // the names map no columns, so they leave none out
  verdict.header = std::move(header);
  // One cell alone is as likely a word of the list.
  if (cells < 2) return verdict;
  if (known + nameLike == cells)
    verdict.kind = FirstRowKind::Names;
  else if (known >= 2)  // a single name among words ("word", "extra") is as likely a word itself
    verdict.kind = FirstRowKind::Unsure;
  return verdict;
}

std::string RowText(const Row& row) {
  std::string text;
  for (const Cell& cell : row.cells) {
    const std::string_view trimmed = TrimBlanks(cell.text);
    if (trimmed.empty()) continue;
    if (!text.empty()) text += ", ";
    text += trimmed;
  }
  return text;
}

}  // namespace vocab
