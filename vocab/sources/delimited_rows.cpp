// SPDX-License-Identifier: GPL-3.0-or-later
// Delimited rows through libcsv, fed a byte at a time so that each cell knows where it started.
#include "vocab/sources/delimited_rows.h"

#include <csv.h>

#include <optional>

namespace vocab {
namespace {

// Blanks are part of a cell; they are trimmed later, with a warning.
int NoSpaces(unsigned char) { return 0; }

class CsvParser {
 public:
  explicit CsvParser(char delimiter) {
    ready_ = csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0;
    csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&parser_, NoSpaces);
  }
  ~CsvParser() { csv_free(&parser_); }
  CsvParser(const CsvParser&) = delete;
  CsvParser& operator=(const CsvParser&) = delete;
  bool Ready() const { return ready_; }
  csv_parser* get() { return &parser_; }

 private:
  csv_parser parser_{};
  bool ready_ = false;
};

// Walks forward through the text keeping the line and character column of where it is.
class PositionTracker {
 public:
  explicit PositionTracker(std::string_view text) : text_(text) {}
  void MoveTo(size_t offset) {
    for (; offset_ < offset && offset_ < text_.size(); ++offset_) {
      if (text_[offset_] == '\n') {
        ++here_.line;
        here_.column = 1;
      } else if ((static_cast<uint8_t>(text_[offset_]) & 0xC0) != 0x80) {
        ++here_.column;
      }
    }
  }
  Position Here() const { return here_; }

 private:
  std::string_view text_;
  size_t offset_ = 0;
  Position here_{1, 1};
};

class RowCollector {
 public:
  explicit RowCollector(std::string_view text) : text_(text), tracker_(text) {}

  // Feeds the byte at offset; false on a quoting fault.
  bool Feed(csv_parser* parser, size_t offset) {
    tracker_.MoveTo(offset);
    if (!inRow_ && !IsLineEnd(text_[offset])) {
      inRow_ = true;
      cellStart_ = tracker_.Here();
    }
    const bool fed = csv_parse(parser, text_.data() + offset, 1, OnCell, OnRowEnd, this) == 1;
    return fed;
  }

  // Ends the last row; false when it ends inside a quoted cell.
  bool Finish(csv_parser* parser) {
    tracker_.MoveTo(text_.size());
    return csv_fini(parser, OnCell, OnRowEnd, this) == 0;
  }

  // Forgets the row in progress after a fault.
  void DropRow() {
    row_ = Row{};
    inRow_ = false;
  }

  void MoveTo(size_t offset) { tracker_.MoveTo(offset); }
  Position Here() const { return tracker_.Here(); }
  bool InRow() const { return inRow_; }
  Position CellStart() const { return cellStart_; }
  std::vector<Row> TakeRows() { return std::move(rows_); }

 private:
  static bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

  // Called while the delimiter or line end after the cell is fed, or at the end of the text.
  static void OnCell(void* cell, size_t length, void* self) {
    auto& collector = *static_cast<RowCollector*>(self);
    collector.row_.AddCell(std::string_view(static_cast<const char*>(cell), length), collector.cellStart_);
    const Position here = collector.tracker_.Here();
    collector.cellStart_ = {here.line, here.column + 1};
  }

  static void OnRowEnd(int, void* self) {
    auto& collector = *static_cast<RowCollector*>(self);
    collector.row_.end = collector.tracker_.Here();
    if (!IsBlankRow(collector.row_)) collector.rows_.push_back(std::move(collector.row_));
    collector.DropRow();
  }

  std::string_view text_;
  PositionTracker tracker_;
  Position cellStart_;
  bool inRow_ = false;
  Row row_;
  std::vector<Row> rows_;
};

size_t NextLine(std::string_view text, size_t offset) {
  const size_t newline = text.find('\n', offset);
  return newline == std::string_view::npos ? text.size() : newline + 1;
}

}  // namespace

std::vector<Row> ReadDelimitedRows(std::string_view text, char delimiter, FaultList& faults) {
  RowCollector collector(text);
  std::optional<CsvParser> parser(std::in_place, delimiter);
  if (!parser->Ready()) {
    faults.Error({1, 1}, "out of memory");
    return {};
  }
  for (size_t offset = 0; offset < text.size() && !faults.Full();) {
    if (!collector.InRow() && text[offset] == '#') {
      offset = NextLine(text, offset);
      continue;
    }
    if (collector.Feed(parser->get(), offset)) {
      ++offset;
      continue;
    }
    faults.Error(collector.Here(), text[offset] == '"'
                                       ? "a quote inside an unquoted cell; quote the whole cell and double the quote"
                                       : "text after the closing quote of a cell");
    collector.DropRow();
    parser.emplace(delimiter);
    offset = NextLine(text, offset);
  }
  if (faults.Full()) return collector.TakeRows();
  const Position start = collector.CellStart();
  const bool inRow = collector.InRow();
  if (!collector.Finish(parser->get()) && inRow) faults.Error(start, "a quoted cell is not closed");
  return collector.TakeRows();
}

}  // namespace vocab
