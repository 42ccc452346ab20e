// Reading a UTF-8 tab-separated word list into word records, refusing what the files cannot hold.
#pragma once

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/word_record.h"

namespace vocab {

// The columns of a word list, in their order on a line.
struct Column {
  std::string_view name;
  storage::WordField field;
  std::string storage::WordRecord::*member;
  bool required;
};

inline constexpr std::array<Column, 7> kColumns{{
    {"foreign word", storage::WordField::Foreign, &storage::WordRecord::Foreign, true},
    {"class", storage::WordField::WordClass, &storage::WordRecord::WordClass, false},
    {"English", storage::WordField::English, &storage::WordRecord::English, true},
    {"clue", storage::WordField::Clue, &storage::WordRecord::Clue, false},
    {"definition 1", storage::WordField::Definition1, &storage::WordRecord::Definition1, false},
    {"definition 2", storage::WordField::Definition2, &storage::WordRecord::Definition2, false},
    {"tag", storage::WordField::Tag, &storage::WordRecord::Tag, false},
}};

// Why a line was refused. Column is 1-based; 0 when the fault is the line's as a whole.
struct SourceError {
  int line = 0;
  int column = 0;
  std::string what;
};

struct SourceWords {
  std::vector<storage::WordRecord> words;
  std::optional<SourceError> error;
};

// Converts one UTF-8 text to cp437 of at most capacity characters. On a fault
// returns nullopt and says why in `what` (e.g. "23 characters, at most 20 fit").
std::optional<std::string> TextToCp437(std::string_view utf8, size_t capacity, std::string& what);

// Reads one line (without its line end). Comment and blank lines give no word and no error.
std::optional<SourceError> ParseLine(std::string_view line, int lineNumber,
                                     std::vector<storage::WordRecord>& words);

// Reads a whole word list; stops at the first refused line.
SourceWords ReadSource(std::istream& in);

// "column 3 (English): 23 characters, at most 20 fit"
std::string DescribeFault(const SourceError& error);
// "words.tsv:12: column 3 (English): 23 characters, at most 20 fit"
std::string DescribeSourceError(std::string_view sourceName, const SourceError& error);

// The word as a line of the word list (UTF-8, no line end), trailing empty columns left off.
std::string WordToLine(const storage::WordRecord& word);

}  // namespace vocab
