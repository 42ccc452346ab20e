// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of word list the build reads, and how the kind and the CSV delimiter are told.
#pragma once

#include <optional>
#include <string_view>

namespace vocab {

enum class ListFormat { Tsv, Csv, Flashcards, Package, Kvtml };

// "tsv", "csv", "flashcards", "apkg", "kvtml".
std::optional<ListFormat> ParseListFormat(std::string_view name);

// Without --format: a deck package is a zip archive or a file named *.apkg or
// *.colpkg, a KVTML file one named *.kvtml or whose XML opens with <kvtml.
// Otherwise a list that opens with flashcard header lines is one, a file named
// *.csv is CSV, anything else tab-separated.
ListFormat DetectListFormat(bool hasFlashcardHeader, std::string_view fileName, std::string_view bytes = {});

// Whether the source is read whole by a library (a package, KVTML) rather than as lines of text.
bool IsDocumentFormat(ListFormat format);

// Whether the first lines hold tabs and no comma or semicolon: a list named *.csv that is tab-separated.
bool LooksTabSeparated(std::string_view text);

// A comma or a semicolon: the one found outside quotes on more of the first lines.
char GuessCsvDelimiter(std::string_view text);

}  // namespace vocab
