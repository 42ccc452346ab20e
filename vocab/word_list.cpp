// The word list's way from bytes to records: encoding, kind, rows, columns, then each field.
#include "vocab/word_list.h"

#include <algorithm>

#include "platform/cp437.h"
#include "vocab/answer_checks.h"
#include "vocab/delimited_rows.h"
#include "vocab/fields.h"
#include "vocab/flashcard_header.h"
#include "vocab/html.h"
#include "vocab/text.h"
#include "vocab/tsv_rows.h"

namespace vocab {
namespace {

// ReadWordList decodes the bytes, settles the format, splits the text into rows and chooses the
// columns; a WordBuilder then turns each row into a record. One FaultList runs through all these
// steps, and a refused row does not stop the ones after it, so a single run can report many
// faults. The list may therefore come back with both words and errors.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kMaxWords = storage::kMaxVocabularyWords;

// How the columns were chosen: a mapping the user gave (or the list's own
// header) takes what it names; a default refuses cells it has no field for.
struct Columns {
  // Indexed by cell position in the row; an empty entry means that the cell is skipped.
  ColumnMap map;
  bool chosen = false;
};

// The number of cells of a row without its trailing empty ones.
size_t UsedCells(const Row& row) {
  size_t used = row.cells.size();
  while (used > 0 && TrimBlanks(row.cells[used - 1].text).empty()) --used;
  return used;
}

// The widest row decides for the whole list: rows of 1 and 2 used cells are read as two columns,
// but a single row with 3 makes every row read as seven. Trailing empty cells do not widen a row.
Columns DefaultColumns(const std::vector<Row>& rows) {
  size_t widest = 0;
  for (const Row& row : rows) widest = std::max(widest, UsedCells(row));
  return {widest == 2 ? TwoColumns() : SevenColumns(), false};
}

// The flashcard export's own columns: by their headings, else front and back
// with the tags, note type, deck and guid columns left out.
std::optional<Columns> FlashcardColumns(const FlashcardHeader& header, FaultList& faults) {
  Columns columns;
  if (!header.columnNames.empty()) {
    for (size_t k = 0; k < header.columnNames.size(); ++k)
      columns.map.push_back(header.skippedColumns.contains(k) ? std::nullopt : FieldForHeading(header.columnNames[k]));
    const std::string fault = CheckColumnMap(columns.map);
    if (!fault.empty()) {
      faults.Error(header.columnsAt, "#columns: " + fault + "; name the columns with --columns");
      return std::nullopt;
    }
    // From here on, cells beyond the headings are ignored instead of refused.
    columns.chosen = true;
    return columns;
  }
  const std::array<storage::WordField, 2> frontAndBack{storage::WordField::Foreign, storage::WordField::English};
  size_t next = 0;
  // The front and back texts go to the first two columns not skipped: with columns 0 and 3
  // skipped, the map becomes skip, Foreign, English.
  for (size_t k = 0; next < frontAndBack.size(); ++k)
    columns.map.push_back(header.skippedColumns.contains(k) ? std::nullopt : std::optional(frontAndBack[next++]));
  // Skipped columns after the back text must be in the map too, or Build would count them as extra
  // cells. In the example above, column 3 makes lastSkipped 4, and the resize adds one empty
  // entry.
  const size_t lastSkipped = header.skippedColumns.empty() ? 0 : *header.skippedColumns.rbegin() + 1;
  if (columns.map.size() < lastSkipped) columns.map.resize(lastSkipped);
  return columns;
}

// Builds the records of one list. Use the same builder for all its rows, as answers_ is kept from
// row to row for the check of repeats. It holds references to the columns and the fault list,
// which must outlive it.
class WordBuilder {
 public:
  WordBuilder(const Columns& columns, bool html, bool fit, FaultList& faults)
      : columns_(columns), html_(html), fit_(fit), faults_(faults) {}

  // The row's word, or nullopt when one of its cells is refused.
  std::optional<storage::WordRecord> Build(const Row& row) {
    // The row is judged by whether the error count has grown, so the checks go on after a first
    // error and report the row's other faults too.
    const int errorsBefore = faults_.Errors();
    if (!columns_.chosen && UsedCells(row) > columns_.map.size()) {
      const Cell& extra = row.cells[columns_.map.size()];
      faults_.Error(extra.at, std::to_string(UsedCells(row)) + " columns, at most " +
                                  std::to_string(columns_.map.size()) + "; name the columns with --columns");
    }
    storage::WordRecord word;
    Position foreignAt = row.end, englishAt = row.end;
    for (size_t k = 0; k < columns_.map.size(); ++k) {
      if (!columns_.map[k]) continue;
      const FieldInfo& field = Field(*columns_.map[k]);
      // A row shorter than the map has no cell to point at, so faults in its missing fields are
      // reported at the row's end.
      const Position at = k < row.cells.size() ? row.cells[k].at : row.end;
      if (field.field == storage::WordField::Foreign) foreignAt = at;
      if (field.field == storage::WordField::English) englishAt = at;
      const std::optional<std::string> text = k < row.cells.size() ? FieldText(field, row.cells[k]) : "";
      if (!text) continue;
      if (field.required && text->empty())
        faults_.Error(at, std::string(field.name) + ": empty, every word needs one");
      word.*field.member = *text;
    }
    // Refused rows leave before CheckRepeats, which thus sees only words that will be returned to
    // the caller.
    if (faults_.Errors() != errorsBefore) return std::nullopt;
    answers_.CheckRepeats(word, foreignAt, englishAt, faults_);
    return word;
  }

 private:
  // The field's text in cp437, or nullopt when the cell is refused.
  std::optional<std::string> FieldText(const FieldInfo& field, const Cell& cell) {
    const std::string name(field.name);
    // The order matters: markup is turned into text first, so that characters it yields are
    // composed too, and composing comes before the conversion, so that "e" with a combining acute
    // arrives as the one character "é".
    std::string text = html_ ? HtmlToText(cell.text) : cell.text;
    text = ComposeText(text);
    const std::string_view trimmed = TrimBlanks(text);
    // A cell of nothing but blanks gives no warning; it simply counts as empty.
    if (trimmed.size() != text.size() && !trimmed.empty()) faults_.Warning(cell.at, name + ": blanks around the text removed");
    std::string what;
    std::optional<std::string> cp437 = ToCp437(trimmed, what);
    if (!cp437) {
      faults_.Error(cell.at, name + ": " + what);
      return std::nullopt;
    }
    // Length is measured after the conversion, where each character is one byte: "é" counts as 1
    // here, though it takes 2 bytes in UTF-8.
    const size_t capacity = Capacity(field.field);
    if (cp437->size() > capacity) {
      if (!fit_) {
        faults_.Error(cell.at, name + ": " + std::to_string(cp437->size()) + " characters, at most " +
                                   std::to_string(capacity) + " fit");
        return std::nullopt;
      }
      *cp437 = CutToFit(*cp437, capacity);
      faults_.Warning(cell.at, name + ": cut to \"" + platform::Cp437ToUtf8(*cp437) + "\"");
    }
    // Runs on the text as it will be stored, after any cut.
    if (field.answer) CheckAccentKeys(name, *cp437, cell.at, faults_);
    return cp437;
  }

  const Columns& columns_;
  bool html_;
  bool fit_;
  FaultList& faults_;
  AnswerChecks answers_;
};

}  // namespace

WordList ReadWordList(std::string_view bytes, const ListSettings& settings) {
  WordList list;
  const std::optional<std::string> decoded = DecodeList(bytes, settings.encoding, list.faults);
  if (!decoded) return list;
  // A view into decoded, which must stay alive while the text is parsed.
  std::string_view text = *decoded;
  // Removed before the header is read, since the mark would otherwise stand in front of the first
  // line's text.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  const FlashcardHeader header = ReadFlashcardHeader(text, list.faults);
  // A format given in the settings wins over what the header and file name suggest.
  const ListFormat format = settings.format.value_or(DetectListFormat(header.found, settings.fileName));
  const bool flashcards = format == ListFormat::Flashcards;
  std::vector<Row> rows;
  switch (format) {
    case ListFormat::Tsv:
      rows = ReadTsvRows(text);
      break;
    case ListFormat::Csv:
      rows = ReadDelimitedRows(text, GuessCsvDelimiter(text), list.faults);
      break;
    case ListFormat::Flashcards:
      rows = ReadDelimitedRows(text, header.separator.value_or('\t'), list.faults);
      break;
  }

  std::optional<Columns> columns;
  if (settings.columns)
    columns = Columns{*settings.columns, true};
  else if (flashcards)
    columns = FlashcardColumns(header, list.faults);
  else
    columns = DefaultColumns(rows);
  // Only FlashcardColumns can leave this empty, and it has then already reported the fault.
  if (!columns) return list;

  WordBuilder builder(*columns, settings.html || (flashcards && header.html.value_or(false)), settings.fit,
                      list.faults);
  for (const Row& row : rows) {
    if (list.faults.Full()) break;
    std::optional<storage::WordRecord> word = builder.Build(row);
    if (!word) continue;
    // Tested after the build, so refused rows do not count towards the limit; only a good word
    // beyond the last allowed one is an error.
    if (list.words.size() >= kMaxWords) {
      list.faults.Error(row.cells.front().at, "more than " + std::to_string(kMaxWords) + " words");
      break;
    }
    list.words.push_back(std::move(*word));
  }
  return list;
}

}  // namespace vocab
