// The kinds of word list the build reads, and how the kind and the CSV delimiter are told.
#pragma once

#include <optional>
#include <string_view>

namespace vocab {

enum class ListFormat { Tsv, Csv, Flashcards };

// "tsv", "csv", "flashcards".
std::optional<ListFormat> ParseListFormat(std::string_view name);

// Without --format: a list that opens with flashcard header lines is one, a file
// named *.csv is CSV, anything else tab-separated.
ListFormat DetectListFormat(bool hasFlashcardHeader, std::string_view fileName);

// A comma or a semicolon: the one found outside quotes on more of the first lines.
char GuessCsvDelimiter(std::string_view text);

}  // namespace vocab
