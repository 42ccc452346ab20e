// SPDX-License-Identifier: GPL-3.0-or-later
// Each cell's way to a field: media and invisible characters left out, HTML, line breaks, typography,
// composition, code page, capacity and --fit; a row that cannot become a word is kept as a reject.
#include "vocab/list/word_builder.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/text/cp437.h"
#include "vocab/list/answer_checks.h"
#include "vocab/list/fields.h"
#include "vocab/list/fit.h"
#include "vocab/list/html.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

constexpr size_t kMaxWords = storage::kMaxVocabularyWords;
constexpr size_t kRejectReasons = static_cast<size_t>(RejectReason::Cloze) + 1;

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
    std::vector<RowFault> refused;
    rowFits_.clear();
    rowHadMedia_ = false;
    if (row.refusedAs) refused.push_back({*row.refusedAs, row.end, row.refusal});
    storage::WordRecord word;
    Position foreignAt = row.end, englishAt = row.end;
    for (const size_t k : Order()) {
      if (row.refusedAs || !columns_.map[k]) continue;
      const FieldInfo& field = Field(*columns_.map[k]);
      const Position at = k < row.cells.size() ? row.cells[k].at : row.end;
      if (field.field == storage::WordField::Foreign) foreignAt = at;
      if (field.field == storage::WordField::English) englishAt = at;
      // A foreign noun's article may move to the class, read before it.
      std::string* carrier = field.field == storage::WordField::Foreign ? &word.WordClass : nullptr;
      const std::optional<std::string> text =
          k < row.cells.size() ? FieldText(field, row.cells[k], refused, carrier) : "";
      if (!text) continue;
      if (field.required && text->empty())
        refused.push_back({RejectReason::Empty, at, std::string(field.name) + ": empty, every word needs one"});
      word.*field.member = *text;
    }
    if (!refused.empty()) {
      AddReject(row, refused);
      return std::nullopt;
    }
    if (faults_.Errors() != errorsBefore) return std::nullopt;
    mediaRows_ += rowHadMedia_;
    // Only the fields of words built count as fitted.
    for (const RowFit& fit : rowFits_) {
      if (fitted_++ == 0) {
        firstFitted_ = fit.at;
        firstFitting_ = fit.what;
      }
      for (size_t k = 0; k < kFitParts; ++k) fittedBy_[k] += fit.left[k];
    }
    answers_.CheckRepeats(word, foreignAt, englishAt, faults_, place_);
    return word;
  }

  std::vector<Reject> TakeRejects() { return std::move(rejects_); }

  // One warning for the whole list, counting each kind of part --fit left out.
  void ReportFitting() {
    if (fitted_ == 0) return;
    constexpr std::array<std::string_view, kFitParts> kParts{"without a part in parentheses", "to the first sense",
                                                             "without the article, which the class now holds"};
    std::string kinds;
    for (size_t k = 0; k < kFitParts; ++k)
      if (fittedBy_[k] > 0) kinds += (kinds.empty() ? "" : ", ") + std::to_string(fittedBy_[k]) + " " + std::string(kParts[k]);
    faults_.Warning(firstFitted_, "--fit shortened " + std::to_string(fitted_) + (fitted_ == 1 ? " field" : " fields") +
                                      " (" + kinds + "); the first: " + firstFitting_);
  }

  // One warning each for the rows that had sound or images and the fields that had invisible characters.
  void ReportCleanUp(std::string_view unit, std::string_view units) {
    if (mediaRows_ > 0)
      faults_.Warning({0, 0}, std::to_string(mediaRows_) + " " + std::string(mediaRows_ == 1 ? unit : units) +
                                  " had sound or images, not shown");
    if (invisibleFields_ > 0)
      faults_.Warning(firstInvisible_, "invisible characters (soft hyphens, zero-width spaces and joiners, byte "
                                       "order marks) left out of " +
                                           std::to_string(invisibleFields_) +
                                           (invisibleFields_ == 1 ? " field" : " fields"));
  }

  void SetLanguage(std::string_view language) { articles_ = ArticlesOf(language); }

  // One warning for the whole list, at the first field that had typographic punctuation.
  void ReportTypography() {
    if (typographyFields_ == 0) return;
    faults_.Warning(firstTypography_, "typographic punctuation written as ASCII (\u2019 \u2018 as ', \u201C \u201D as \", "
                                      "\u2013 \u2014 as -, \u2026 as ..., \u20AC as EUR, no-break space as a blank) in " +
                                          std::to_string(typographyFields_) +
                                          (typographyFields_ == 1 ? " field" : " fields"));
  }

 private:
  struct RowFault {
    RejectReason reason;
    Position at;
    std::string message;
  };
  struct RowFit {
    Position at;
    std::string what;  // English "to go; to walk" as "to go"
    std::array<bool, kFitParts> left;
  };

  // The row as the source gave it, its faults named while few of their reason are.
  void AddReject(const Row& row, const std::vector<RowFault>& refused) {
    Reject reject{refused.front().reason, refused.front().at, {}, std::vector<std::string>(kFields.size())};
    for (const RowFault& fault : refused) reject.message += (reject.message.empty() ? "" : "; ") + fault.message;
    for (size_t k = 0; k < columns_.map.size() && k < row.cells.size(); ++k)
      if (columns_.map[k])
        for (size_t f = 0; f < kFields.size(); ++f)
          if (kFields[f].field == *columns_.map[k]) reject.fields[f] = row.cells[k].text;
    if (named_[static_cast<size_t>(reject.reason)]++ < kNamedRejects)
      for (const RowFault& fault : refused) faults_.Reject(fault.at, fault.message);
    rejects_.push_back(std::move(reject));
  }

  // The columns in the order their cells are read: with --fit the class before the
  // foreign word, whose article it may take.
  std::vector<size_t> Order() const {
    std::vector<size_t> order(columns_.map.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    if (settings_.fit)
      std::stable_partition(order.begin(), order.end(),
                            [&](size_t k) { return columns_.map[k] == storage::WordField::WordClass; });
    return order;
  }

  // The field's text in cp437, or nullopt when the cell is refused, and why in
  // `refused`. A carrier is the class, which may take the article --fit leaves out.
  std::optional<std::string> FieldText(const FieldInfo& field, const Cell& cell, std::vector<RowFault>& refused,
                                       std::string* carrier) {
    const std::string name(field.name);
    bool media = false, invisible = false;
    std::string shown = WithoutMedia(cell.text, media);
    if (media) shown = TrimBlanks(shown);  // the blank before a sound reference was no blank of the text
    rowHadMedia_ = rowHadMedia_ || media;
    std::string text = WithoutInvisibles(settings_.html ? HtmlToText(shown) : BreaksAsBlanks(shown), invisible);
    if (invisible && invisibleFields_++ == 0) firstInvisible_ = cell.at;
    bool typography = false;
    text = ComposeText(TypographyAsAscii(text, typography, settings_.keepNoBreakSpace));
    if (typography && typographyFields_++ == 0) firstTypography_ = cell.at;
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.size() != text.size() && !trimmed.empty()) faults_.Warning(cell.at, name + ": blanks around the text removed");
    std::string what;
    std::optional<std::string> cp437 = ToCp437(trimmed, what);
    if (!cp437) {
      refused.push_back({RejectReason::NotInCodePage, cell.at, name + ": " + what});
      return std::nullopt;
    }
    const size_t capacity = Capacity(field.field);
    if (cp437->size() > capacity) {
      const std::string tooLong =
          name + ": " + std::to_string(cp437->size()) + " characters, at most " + std::to_string(capacity) + " fit";
      if (!settings_.fit) {
        refused.push_back({RejectReason::TooLong, cell.at, tooLong});
        return std::nullopt;
      }
      // The class carries the article when there is room for it before the class's own text.
      const size_t room = carrier == nullptr ? 0
                          : carrier->empty() ? Capacity(storage::WordField::WordClass)
                                             : Capacity(storage::WordField::WordClass) - std::min(
                                                   Capacity(storage::WordField::WordClass), carrier->size() + 1);
      std::vector<std::string_view> articles;
      for (const std::string_view article : articles_)
        if (article.size() <= room) articles.push_back(article);
      const std::optional<FittedText> fit = FitText(*cp437, capacity, articles);
      if (!fit) {
        refused.push_back({RejectReason::TooLong, cell.at, tooLong + "; --fit finds no whole part to leave out"});
        return std::nullopt;
      }
      if (!fit->article.empty()) *carrier = fit->article + (carrier->empty() ? "" : " " + *carrier);
      rowFits_.push_back({cell.at, name + " \"" + platform::Cp437ToUtf8(*cp437) + "\" as \"" +
                                       platform::Cp437ToUtf8(fit->text) + "\"", fit->left});
      *cp437 = fit->text;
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
  std::vector<Reject> rejects_;
  std::array<size_t, kRejectReasons> named_{};
  std::span<const std::string_view> articles_;
  int fitted_ = 0;
  std::array<int, kFitParts> fittedBy_{};
  Position firstFitted_;
  std::string firstFitting_;
  std::vector<RowFit> rowFits_;  // of the row being built
  bool rowHadMedia_ = false;
  int mediaRows_ = 0, invisibleFields_ = 0;
  Position firstInvisible_;
};

}  // namespace

void BuildWords(const std::vector<Row>& rows, const Columns& columns, BuildSettings settings, WordList& list) {
  WordBuilder builder(columns, settings, list.faults, list.place);
  builder.SetLanguage(!settings.language.empty() ? settings.language : list.language.value_or(""));
  const size_t limit = settings.first > 0 ? std::min(settings.first, kMaxWords) : kMaxWords;
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    if (list.faults.Full()) break;
    if (list.words.size() >= limit) {
      if (settings.first > 0) {
        list.rowsLeft = rows.size() - r;
        break;
      }
      // Stopped at the first row past the limit, so that a list far too long stops at once.
      list.faults.Error(row.cells.empty() ? row.end : row.cells.front().at,
                        "more than " + std::to_string(kMaxWords) + " words; the list is read no further (--first " +
                            std::to_string(kMaxWords) + " takes the first " + std::to_string(kMaxWords) + ")");
      list.overLimit = true;
      break;
    }
    ++list.rowsRead;
    std::optional<storage::WordRecord> word = builder.Build(row);
    if (word) list.words.push_back(std::move(*word));
  }
  builder.ReportTypography();
  builder.ReportFitting();
  builder.ReportCleanUp(list.unit, list.units);
  std::vector<Reject> rejects = builder.TakeRejects();
  list.rejects.insert(list.rejects.end(), std::make_move_iterator(rejects.begin()), std::make_move_iterator(rejects.end()));
}

}  // namespace vocab
