// Word list lines to word records and back: columns, UTF-8 to cp437, capacities.
#include "tools/vocab_source.h"

#include <cstdio>

#include "platform/cp437.h"
#include "screen/text.h"

namespace vocab {
namespace {

// Converts between lines of a word list and word records, in both directions along the same column
// table. ReadSource feeds lines to ParseLine, which splits a line at its tabs, has TextToCp437
// convert and measure each cell, and appends a record only if the whole line is good. Reading
// stops at the first fault, which travels back as a line, a column and a text for the describing
// functions to format. WordToLine is the way back.
constexpr size_t kMaxWords = storage::kMaxVocabularyWords;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Pads to at least four digits, so a tab is named U+0009.
std::string CodePointName(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Codes below 32 and 127 are control codes when they stand in a stored text,
// whatever glyph the screen shows for them.
bool IsControlCode(uint8_t code) { return code < 0x20 || code == 0x7F; }

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace

// Returns the converted text, or no value with the reason in what, which is left alone on success.
// Each character becomes one byte, so the output's length also gives the position for messages: in
// "éx" the x is character 2, although it is the third byte.
std::optional<std::string> TextToCp437(std::string_view utf8, size_t capacity, std::string& what) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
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
    // Needed besides the check on the Unicode side: a symbol like U+263A is no control character,
    // but its place in code page 437 is code 1.
    if (IsControlCode(*code)) {
      what = position + " (" + CodePointName(c) + ") is a control code in code page 437";
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*code));
    i += length;
  }
  // Measured after conversion, so an accented letter counts as one character and the message can
  // give the full length, as in 10 characters where 9 fit.
  if (out.size() > capacity) {
    what = std::to_string(out.size()) + " characters, at most " + std::to_string(capacity) + " fit";
    return std::nullopt;
  }
  return out;
}

// Appends at most one record and leaves words unchanged on a fault. A skipped line also returns no
// fault, so a caller that must tell the two apart has to look at the size of words.
std::optional<SourceError> ParseLine(std::string_view line, int lineNumber,
                                     std::vector<storage::WordRecord>& words) {
  // Must come before the test for #, or a comment on the first line of a file with a byte order
  // mark would be taken for a word.
  if (lineNumber == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.starts_with('#') || IsBlankLine(line)) return std::nullopt;

  std::vector<std::string_view> cells;
  // Empty cells are kept, so a tab at the end of a line yields one more, empty cell.
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (cells.size() > kColumns.size())
    return SourceError{lineNumber, static_cast<int>(kColumns.size()) + 1, "more than seven columns"};

  storage::WordRecord word;
  // Runs over all the columns, not just the cells present, so that a line too short to reach a
  // required column is refused as well.
  for (size_t k = 0; k < kColumns.size(); ++k) {
    const Column& column = kColumns[k];
    const int columnNumber = static_cast<int>(k) + 1;
    if (k < cells.size()) {
      std::string what;
      std::optional<std::string> text =
          TextToCp437(cells[k], static_cast<size_t>(storage::FieldWidth(column.field)), what);
      if (!text) return SourceError{lineNumber, columnNumber, what};
      word.*column.member = std::move(*text);
    }
    // A cell of nothing but blanks counts as empty here, though the stored text itself is not
    // trimmed.
    if (column.required && screen::TrimTrailing(word.*column.member).empty())
      return SourceError{lineNumber, columnNumber, "empty, every word needs one"};
  }
  // Reached only by a line that holds a good word, so comments and blank lines after the last
  // permitted word do no harm. Column 0 marks a fault of the line as a whole.
  if (words.size() >= kMaxWords)
    return SourceError{lineNumber, 0, "more than " + std::to_string(kMaxWords) + " words"};
  words.push_back(std::move(word));
  return std::nullopt;
}

// On a fault the words read before it are still in the result, so callers must look at error
// first. A read failure is not reported here; it shows only in the state of the stream.
SourceWords ReadSource(std::istream& in) {
  SourceWords result;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    result.error = ParseLine(line, lineNumber, result.words);
    if (result.error) break;
  }
  return result;
}

std::string DescribeSourceError(std::string_view sourceName, const SourceError& error) {
  return std::string(sourceName) + ":" + std::to_string(error.line) + ": " + DescribeFault(error);
}

std::string DescribeFault(const SourceError& error) {
  std::string text;
  if (error.column > 0) {
    text += "column " + std::to_string(error.column);
    // The fault of too many columns is reported at column 8, which has no entry in the table and
    // so gets a number without a name.
    if (error.column <= static_cast<int>(kColumns.size()))
      text += " (" + std::string(kColumns[static_cast<size_t>(error.column) - 1].name) + ")";
    text += ": ";
  }
  return text + error.what;
}

std::string WordToLine(const storage::WordRecord& word) {
  // Counts back to the last column with text. Empty columns before it keep their tabs, or the
  // later ones would move to the left when the line is read again. A record with no text at all
  // gives an empty line.
  size_t used = kColumns.size();
  while (used > 0 && (word.*kColumns[used - 1].member).empty()) --used;
  std::string line;
  for (size_t k = 0; k < used; ++k) {
    if (k > 0) line.push_back('\t');
    line += platform::Cp437ToUtf8(word.*kColumns[k].member);
  }
  return line;
}

}  // namespace vocab
