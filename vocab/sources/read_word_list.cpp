// SPDX-License-Identifier: GPL-3.0-or-later
// The word list's way from bytes to records: kind, encoding, rows, columns, then each field.
#include "vocab/sources/read_word_list.h"

#include <algorithm>
#include <array>

#include "vocab/list/header_row.h"
#include "vocab/list/text.h"
#include "vocab/list/word_builder.h"
#include "vocab/sources/collection.h"
#include "vocab/sources/delimited_rows.h"
#include "vocab/sources/flashcard_header.h"
#include "vocab/sources/kvtml.h"
#include "vocab/sources/package.h"
#include "vocab/sources/tsv_rows.h"

namespace vocab {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Words the end of the usage error. deckColumn changes only the flashcard text, where the lack of
// that column is what rules out --deck.
std::string KindOf(ListFormat format, bool deckColumn) {
  switch (format) {
    case ListFormat::Tsv: return "a tab-separated list";
    case ListFormat::Csv: return "a CSV list";
    case ListFormat::Flashcards:
      return deckColumn ? "a flashcard text export" : "a flashcard text export without a #deck column";
    case ListFormat::Package: return "a deck package";
    case ListFormat::Kvtml: return "a KVTML file";
  }
  return {};
}

// An option given that means nothing to a source of this kind: the option, what it
// is for, and what the source is.
std::string OptionThatCannotApply(ListFormat format, const ListSettings& settings, bool deckColumn) {
  const bool text = !IsDocumentFormat(format);
  // The branches run in order and the first that fits wins, so one option is reported at a time;
  // an empty result means no conflict. With --deck and a file a.csv the message reads: --deck is
  // for deck packages and flashcard text exports with a #deck column, and a.csv is a CSV list.
  std::string option, purpose;
  if (format != ListFormat::Kvtml && (!settings.foreignId.empty() || !settings.englishId.empty())) {
    option = settings.foreignId.empty() ? "--english-id" : "--foreign-id";
    purpose = "KVTML files";
  } else if (!settings.deck.empty() && format != ListFormat::Package && !(format == ListFormat::Flashcards && deckColumn)) {
    option = "--deck";
    purpose = "deck packages and flashcard text exports with a #deck column";
  } else if (format == ListFormat::Kvtml && settings.columns) {
    option = "--columns";
    purpose = "word lists and deck packages";
  } else if (!text && settings.headerRow) {
    option = *settings.headerRow ? "--header" : "--no-header";
    purpose = "word lists of lines";
  } else if (!text && settings.html) {
    option = "--html";
    purpose = "word lists of lines; a package's fields are HTML already";
  } else if (!text && settings.encoding != TextEncoding::Utf8) {
    option = "--encoding";
    purpose = "word lists of lines";
  } else {
    return {};
  }
  const std::string name = settings.fileName.empty() ? "(standard input)" : settings.fileName;
  return option + " is for " + purpose + ", and " + name + " is " + KindOf(format, deckColumn);
}

// The rows of the deck named and its subdecks, by the export's #deck column.
void KeepDeck(std::vector<Row>& rows, size_t column, std::string_view deck, WordList& list) {
  std::vector<std::string> decks;
  std::vector<Row> kept;
  for (Row& row : rows) {
    // A row too short to reach the deck column counts as being of a deck with an empty name.
    const std::string name(column < row.cells.size() ? TrimBlanks(row.cells[column].text) : "");
    if (IsDeckOrSubdeck(name, deck))
      kept.push_back(std::move(row));
    else if (std::find(decks.begin(), decks.end(), name) == decks.end())
      decks.push_back(name);
  }
  // A list that had no rows to begin with is no error here. At most ten deck names are shown, in
  // the order they were met: with twelve, the first ten and then "and more".
  if (kept.empty() && !rows.empty()) {
    std::string names;
    for (size_t k = 0; k < decks.size() && k < 10; ++k) names += (k == 0 ? "\"" : ", \"") + decks[k] + "\"";
    list.faults.Error({0, 0}, "--deck: no line is of a deck named \"" + std::string(deck) + "\"; the list's decks are " +
                                  names + (decks.size() > 10 ? " and more" : ""));
  }
  rows = std::move(kept);
}

// Judges by the widest row, so a single row with a third used cell moves the whole list to the
// seven-column layout. A list of one column, or of none, gets that layout too.
Columns DefaultColumns(const std::vector<Row>& rows) {
  size_t widest = 0;
  for (const Row& row : rows) widest = std::max(widest, UsedCells(row));
  return {widest == 2 ? TwoColumns() : SevenColumns(), false};
}

// The flashcard export's own columns: by their headings, else front and back
// with the tags, note type, deck and guid columns left out.
std::optional<Columns> FlashcardColumns(const FlashcardHeader& header, const std::vector<Row>& rows,
                                        WordList& list) {
  FaultList& faults = list.faults;
  size_t present = 0;
  for (const Row& row : rows) present = std::max(present, CellCount(row));
  // The heading line can name more columns than any row has cells, so the larger of the two is the
  // width that the skipped columns are checked against. Columns count from 0 here and from 1 in
  // the message.
  present = std::max(present, header.columnNames.size());
  for (const auto& [column, at] : header.skippedColumns)
    if (column >= present) {
      faults.Error(at, "column " + std::to_string(column + 1) + " is beyond the " + std::to_string(present) +
                           " columns of the list");
      return std::nullopt;
    }
  Columns columns;
  if (!header.columnNames.empty()) {
    std::string unknown;
    for (size_t k = 0; k < header.columnNames.size(); ++k) {
      const std::string_view heading = TrimBlanks(header.columnNames[k]);
      const std::optional<ColumnName> name = NameOfColumn(heading);
      const bool skipped = header.skippedColumns.contains(k);
      // Each heading adds one entry, mapped or not, because an entry's position is its column
      // number. Leaving one out would shift all the columns after it.
      columns.map.push_back(skipped || !name ? std::nullopt : std::optional(name->field));
      if (!skipped && name && name->language && name->field == storage::WordField::Foreign && !list.language)
        list.language = std::string(heading);
      // Only headings that would surprise the user are reported: not the skipped columns, not
      // blank headings, and not those that IsLeftOutHeading knows.
      if (!skipped && !name && !heading.empty() && !IsLeftOutHeading(heading))
        unknown += (unknown.empty() ? "" : ", ") + std::string(heading);
    }
    if (!unknown.empty())
      faults.Warning(header.columnsAt, "#columns: " + unknown + (unknown.find(',') == std::string::npos ? " names" : " name") +
                                           " no field of a word; left out");
    const std::string fault = CheckColumnMap(columns.map);
    if (!fault.empty()) {
      faults.Error(header.columnsAt, "#columns: " + fault + "; name the columns with --columns");
      return std::nullopt;
    }
    columns.chosen = true;
    return columns;
  }
  const std::array<storage::WordField, 2> frontAndBack{storage::WordField::Foreign, storage::WordField::English};
  size_t next = 0;
  // Hands out front and back to the first two columns that are not skipped. With columns 0 and 2
  // skipped the map becomes none, Foreign, none, English. The loop ends because the skipped
  // columns are finite in number.
  for (size_t k = 0; next < frontAndBack.size(); ++k)
    columns.map.push_back(header.skippedColumns.contains(k) ? std::nullopt : std::optional(frontAndBack[next++]));
  // Lengthens the map to cover a skipped column that lies behind the back: with only column 3
  // skipped, Foreign and English are followed by two empty entries. The check at the top has
  // already kept this length within the list's width.
  const size_t lastSkipped = header.skippedColumns.empty() ? 0 : header.skippedColumns.rbegin()->first + 1;
  if (columns.map.size() < lastSkipped) columns.map.resize(lastSkipped);
  return columns;
}

// A spreadsheet's first row of column names is left out, with a warning, and
// maps the columns unless --columns does. A row only partly of known names is
// not guessed at: the user is asked to say.
std::optional<Columns> SkipHeaderRow(std::vector<Row>& rows, const ListSettings& settings, WordList& list) {
  // settings.headerRow has three states: unset leaves the choice to JudgeFirstRow, true drops the
  // row whatever the verdict, false keeps it. The test for empty rows must come first, as front()
  // and subspan(1) need a row.
  if (rows.empty() || settings.headerRow == false) return std::nullopt;
  const FirstRow verdict = JudgeFirstRow(rows.front(), std::span(rows).subspan(1));
  if (verdict.kind == FirstRowKind::Unsure && !settings.headerRow) {
    list.faults.Error(rows.front().cells.front().at,
                      "first row \"" + RowText(rows.front()) + "\" is partly names of columns (" + verdict.known +
                          "); give --header to leave it out or --no-header to read it as a word");
    // Here and below, nullopt says only that the first row gives no column map; whether something
    // went wrong stands in list.faults.
    return std::nullopt;
  }
  if (verdict.kind != FirstRowKind::Names && settings.headerRow != true) return std::nullopt;
  // Taken out before the erase, since the warning below still needs the row's text and place.
  const Row first = std::move(rows.front());
  rows.erase(rows.begin());
  const HeaderRow& header = verdict.header;
  // With --columns the row is still dropped, but its names map nothing, and so the warning does
  // not list the columns left out.
  const bool mapped = header.columns && !settings.columns;
  std::string leftOut;
  for (const std::string& name : header.leftOut) leftOut += (leftOut.empty() ? "" : ", ") + name;
  list.faults.Warning(first.cells.front().at,
                      "first row \"" + RowText(first) + "\" taken as the names of the columns, not as a word" +
                          (mapped && !leftOut.empty()
                               ? (header.leftOut.size() == 1 ? "; its column " : "; its columns ") + leftOut +
                                     (header.leftOut.size() == 1 ? " is left out" : " are left out")
                               : "") +
                          (settings.headerRow ? "" : "; --no-header reads it as a word"));
  if (header.language) list.language = header.language;
  if (mapped) return Columns{*header.columns, true};
  return std::nullopt;
}

// A list taken for tab-separated whose lines hold no tab but commas or semicolons.
void HintAtDelimiter(const std::vector<Row>& rows, std::string_view fileName, WordList& list) {
  if (rows.empty()) return;
  bool comma = false, semicolon = false;
  for (const Row& row : rows) {
    // One row with a second cell proves that tabs do separate the list, and no hint is given.
    if (CellCount(row) > 1) return;
    for (const Cell& cell : row.cells) {
      comma = comma || cell.text.find(',') != std::string::npos;
      semicolon = semicolon || cell.text.find(';') != std::string::npos;
    }
  }
  if (!comma && !semicolon) return;
  // Where both signs occur, commas are the ones named.
  list.hints.push_back(std::string(fileName.empty() ? "(standard input)" : fileName) +
                       ": hint: no line holds a tab, but they hold " + (comma ? "commas" : "semicolons") +
                       "; for a list separated by them give --format csv");
}

// Each step relies on the one before: decoding, the # header lines, the format, the check of the
// options, the rows, the deck, the columns and last the words. A step that fails returns the list
// as it is, with its faults or usageError set.
WordList ReadTextList(std::string_view bytes, const ListSettings& settings) {
  WordList list;
  const std::optional<std::string> decoded = DecodeList(bytes, settings.encoding, list.faults);
  if (!decoded) return list;
  std::string_view text = *decoded;
  // The mark has to go before the header is read, or it would stand in front of the first # line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  const FlashcardHeader header = ReadFlashcardHeader(text, list.faults);
  list.language = header.language;
  list.description = header.description;
  ListFormat format = settings.format.value_or(DetectListFormat(header.found, settings.fileName));
  // Only a guessed CSV format is reconsidered; one given with --format stands even if the lines
  // hold tabs.
  if (format == ListFormat::Csv && !settings.format && LooksTabSeparated(text)) {
    format = ListFormat::Tsv;
    list.hints.push_back(std::string(settings.fileName) +
                         ": note: its lines hold tabs and no commas or semicolons, so it is read as tab-separated");
  }
  const bool flashcards = format == ListFormat::Flashcards;
  // Has to run before the deck is picked: it refuses --deck for an export without a #deck column,
  // which is what allows header.deckColumn to be dereferenced below.
  list.usageError = OptionThatCannotApply(format, settings, header.deckColumn.has_value());
  if (!list.usageError.empty()) return list;
  std::vector<Row> rows;
  switch (format) {
    case ListFormat::Csv:
      rows = ReadDelimitedRows(text, GuessCsvDelimiter(text), list.faults);
      break;
    case ListFormat::Flashcards:
      rows = ReadDelimitedRows(text, header.separator.value_or('\t'), list.faults);
      break;
    default:
      rows = ReadTsvRows(text);
      break;
  }

  if (flashcards && !settings.deck.empty()) {
    KeepDeck(rows, *header.deckColumn, settings.deck, list);
    // Without this, a deck name that matches nothing would go on with no rows to the choice of
    // columns, and could add faults that only follow from the first.
    if (list.faults.Errors() > 0) return list;
  }

  // The tool's own export (it opens with #language:) never has a row of column names.
  const bool ownExport = header.language.has_value() && settings.headerRow != true;
  // Runs before DefaultColumns, so that a dropped row of names does not count towards the width of
  // the list.
  std::optional<Columns> columns = flashcards || ownExport ? std::nullopt : SkipHeaderRow(rows, settings, list);
  if (!columns) {
    // The order sets the precedence: --columns, then the export's own headings, then the width of
    // the rows. SkipHeaderRow keeps to it by returning no map when --columns is given.
    if (settings.columns)
      columns = Columns{*settings.columns, true};
    else if (flashcards)
      columns = FlashcardColumns(header, rows, list);
    else
      columns = DefaultColumns(rows);
  }
  // Only FlashcardColumns can leave this empty, and it has then recorded the error.
  if (!columns) return list;
  // Limited to a format that was guessed and columns that were not named, since a user who gave
  // either has already said how the lines are to be read.
  if (format == ListFormat::Tsv && !settings.format && !settings.columns) HintAtDelimiter(rows, settings.fileName, list);

  // The export's own #html setting counts only when the list is read as flashcards; --html turns
  // it on for any list of lines.
  list.html = settings.html || (flashcards && header.html.value_or(false));
  BuildWords(rows, *columns, {list.html, settings.fit, header.language.has_value(), settings.first, settings.language},
             list);
  return list;
}

}  // namespace

// Sorts out packages and KVTML files by their bytes first, as these must not go through text
// decoding. For the rest ReadTextList settles the format again, now knowing whether a flashcard
// header was found.
WordList ReadWordList(std::string_view bytes, const ListSettings& settings) {
  const ListFormat format = settings.format.value_or(DetectListFormat(false, settings.fileName, bytes));
  if (IsDocumentFormat(format)) {
    WordList refused;
    // Checked here for the document formats because their readers do not look at usageError;
    // ReadTextList makes the same check itself once it knows about the #deck column.
    refused.usageError = OptionThatCannotApply(format, settings, false);
    if (!refused.usageError.empty()) return refused;
  }
  if (format == ListFormat::Package) return ReadPackage(bytes, settings);
  if (format == ListFormat::Kvtml) return ReadKvtml(bytes, settings);
  return ReadTextList(bytes, settings);
}

}  // namespace vocab
