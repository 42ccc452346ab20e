// SPDX-License-Identifier: GPL-3.0-or-later
// Each cell's way to a field: HTML, line breaks, typography, composition, code page, capacity.
#include "vocab/list/word_builder.h"

#include "platform/text/cp437.h"
#include "vocab/list/answer_checks.h"
#include "vocab/list/fields.h"
#include "vocab/list/html.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

constexpr size_t kMaxWords = storage::kMaxVocabularyWords;

class WordBuilder {
 public:
  WordBuilder(const Columns& columns, BuildSettings settings, FaultList& faults, const PlaceNamer& place)
      : columns_(columns), settings_(settings), faults_(faults), place_(place) {}

  // The row's word, or nullopt when one of its cells is refused.
  std::optional<storage::WordRecord> Build(const Row& row) {
    const int errorsBefore = faults_.Errors();
    if (!columns_.chosen && UsedCells(row) > columns_.map.size()) {
      faults_.Error(CellStart(row, columns_.map.size()), std::to_string(UsedCells(row)) + " columns, at most " +
                                  std::to_string(columns_.map.size()) + "; name the columns with --columns");
    }
    storage::WordRecord word;
    Position foreignAt = row.end, englishAt = row.end;
    for (size_t k = 0; k < columns_.map.size(); ++k) {
      if (!columns_.map[k]) continue;
      const FieldInfo& field = Field(*columns_.map[k]);
      const Position at = k < row.cells.size() ? row.cells[k].at : row.end;
      if (field.field == storage::WordField::Foreign) foreignAt = at;
      if (field.field == storage::WordField::English) englishAt = at;
      const std::optional<std::string> text = k < row.cells.size() ? FieldText(field, row.cells[k]) : "";
      if (!text) continue;
      if (field.required && text->empty())
        faults_.Error(at, std::string(field.name) + ": empty, every word needs one");
      word.*field.member = *text;
    }
    if (faults_.Errors() != errorsBefore) return std::nullopt;
    answers_.CheckRepeats(word, foreignAt, englishAt, faults_, place_);
    return word;
  }

  // One warning for the whole list, at the first field that had typographic punctuation.
  void ReportTypography() {
    if (typographyFields_ == 0) return;
    faults_.Warning(firstTypography_, "typographic punctuation written as ASCII (\u2019 \u2018 as ', \u201C \u201D as \", "
                                      "\u2013 \u2014 as -, \u2026 as ..., \u20AC as EUR, no-break space as a blank) in " +
                                          std::to_string(typographyFields_) +
                                          (typographyFields_ == 1 ? " field" : " fields"));
  }

 private:
  // The field's text in cp437, or nullopt when the cell is refused.
  std::optional<std::string> FieldText(const FieldInfo& field, const Cell& cell) {
    const std::string name(field.name);
    std::string text = settings_.html ? HtmlToText(cell.text) : BreaksAsBlanks(cell.text);
    bool typography = false;
    text = ComposeText(TypographyAsAscii(text, typography, settings_.keepNoBreakSpace));
    if (typography && typographyFields_++ == 0) firstTypography_ = cell.at;
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.size() != text.size() && !trimmed.empty()) faults_.Warning(cell.at, name + ": blanks around the text removed");
    std::string what;
    std::optional<std::string> cp437 = ToCp437(trimmed, what);
    if (!cp437) {
      faults_.Error(cell.at, name + ": " + what);
      return std::nullopt;
    }
    const size_t capacity = Capacity(field.field);
    if (cp437->size() > capacity) {
      const std::string tooLong =
          name + ": " + std::to_string(cp437->size()) + " characters, at most " + std::to_string(capacity) + " fit";
      if (!settings_.fit) {
        faults_.Error(cell.at, tooLong);
        return std::nullopt;
      }
      const std::optional<std::string> cut = CutToFit(*cp437, capacity);
      if (!cut) {
        faults_.Error(cell.at, tooLong + "; --fit would keep no more than its first word, shorten it by hand");
        return std::nullopt;
      }
      *cp437 = *cut;
      faults_.Warning(cell.at, name + ": cut to \"" + platform::Cp437ToUtf8(*cp437) + "\"");
    }
    if (field.answer) CheckAccentKeys(name, *cp437, cell.at, faults_);
    return cp437;
  }

  const Columns& columns_;
  BuildSettings settings_;
  FaultList& faults_;
  const PlaceNamer& place_;
  AnswerChecks answers_;
  int typographyFields_ = 0;
  Position firstTypography_;
};

}  // namespace

void BuildWords(const std::vector<Row>& rows, const Columns& columns, BuildSettings settings, WordList& list) {
  WordBuilder builder(columns, settings, list.faults, list.place);
  size_t rowsRead = 0;
  for (const Row& row : rows) {
    if (list.faults.Full()) break;
    // Counted before the row is read, so that a list far too long stops at once.
    if (rowsRead++ >= kMaxWords) {
      list.faults.Error(row.cells.empty() ? row.end : row.cells.front().at,
                        "more than " + std::to_string(kMaxWords) + " words; the list is read no further");
      list.overLimit = true;
      break;
    }
    std::optional<storage::WordRecord> word = builder.Build(row);
    if (word) list.words.push_back(std::move(*word));
  }
  builder.ReportTypography();
}

}  // namespace vocab
