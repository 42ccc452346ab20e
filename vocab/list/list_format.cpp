// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the kind of a word list, and a CSV list's delimiter.
#include "vocab/list/list_format.h"

#include <algorithm>
#include <array>
#include <string>

#include "vocab/list/text.h"

namespace vocab {
namespace {

// Tells what kind of list a source is and, for CSV, which delimiter it uses. Detection goes from
// the strongest evidence to the weakest: file name endings and opening bytes first, then the
// flashcard header flag, then .csv, with tab-separated as the fallback. The two text checks scan a
// bounded sample of lines and keep no state between calls.
struct FormatName {
  std::string_view name;
  ListFormat format;
};

constexpr std::array<FormatName, 5> kFormatNames{{
    {"tsv", ListFormat::Tsv},
    {"csv", ListFormat::Csv},
    {"flashcards", ListFormat::Flashcards},
    {"apkg", ListFormat::Package},
    {"kvtml", ListFormat::Kvtml},
}};

constexpr std::string_view kZipMagic = "PK\x03\x04";
// An XML declaration, a comment or a doctype may stand before the root element.
constexpr size_t kKvtmlRootWithin = 1024;

// Enough lines to outvote a comma inside an English rendering.
constexpr int kLinesSampled = 20;

}  // namespace

// The match is exact, so "TSV" in capitals gives nullopt.
std::optional<ListFormat> ParseListFormat(std::string_view name) {
  for (const FormatName& known : kFormatNames)
    if (known.name == name) return known.format;
  return std::nullopt;
}

ListFormat DetectListFormat(bool hasFlashcardHeader, std::string_view fileName, std::string_view bytes) {
  const std::string lower = LowerCase(fileName);
  // Tested first, so a zip archive named words.csv is still a package.
  if (lower.ends_with(".apkg") || lower.ends_with(".colpkg") || bytes.starts_with(kZipMagic))
    return ListFormat::Package;
  std::string_view head = bytes.substr(0, kKvtmlRootWithin);
  // The byte order mark would otherwise hide the opening "<". It is cut after the 1024 bytes are
  // taken, so it counts towards them.
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  if (lower.ends_with(".kvtml") || (head.starts_with("<") && head.find("<kvtml") != std::string_view::npos))
    return ListFormat::Kvtml;
  if (hasFlashcardHeader) return ListFormat::Flashcards;
  return lower.ends_with(".csv") ? ListFormat::Csv : ListFormat::Tsv;
}

bool IsDocumentFormat(ListFormat format) { return format == ListFormat::Package || format == ListFormat::Kvtml; }

bool LooksTabSeparated(std::string_view text) {
  bool tabs = false;
  int lines = 0;
  for (size_t start = 0; start < text.size() && lines < kLinesSampled;) {
    // A last line without a line feed ends at the text's size, and start then passes it and ends
    // the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.starts_with('#') || line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    ++lines;
    if (line.find_first_of(",;") != std::string_view::npos) return false;
    tabs = tabs || line.find('\t') != std::string_view::npos;
  }
  return tabs;
}

char GuessCsvDelimiter(std::string_view text) {
  int commaLines = 0, semicolonLines = 0, commas = 0, semicolons = 0, lines = 0;
  bool quoted = false, lineHasComma = false, lineHasSemicolon = false, comment = false, lineStart = true;
  for (size_t i = 0; i <= text.size() && lines < kLinesSampled; ++i) {
    // A line feed is supplied past the end, so that an unterminated last line is counted too.
    const char c = i < text.size() ? text[i] : '\n';
    if (lineStart) {
      comment = c == '#';
      lineStart = false;
    }
    if (c == '"') quoted = !quoted;
    if (quoted || comment) {
      if (c == '\n' && comment) lineStart = true;
      continue;
    }
    if (c == ',') {
      lineHasComma = true;
      ++commas;
    }
    if (c == ';') {
      lineHasSemicolon = true;
      ++semicolons;
    }
    if (c == '\n') {
      commaLines += lineHasComma;
      semicolonLines += lineHasSemicolon;
      lines += lineHasComma || lineHasSemicolon;
      lineHasComma = lineHasSemicolon = false;
      lineStart = true;
    }
  }
  // Lines decide before totals: "chat;cat, tomcat" and "chien;dog" give two semicolon lines
  // against one comma line, so ';'. On equal lines the totals decide, and a full tie, as with
  // neither found, gives a comma.
  if (semicolonLines != commaLines) return semicolonLines > commaLines ? ';' : ',';
  return semicolons > commas ? ';' : ',';
}

}  // namespace vocab
