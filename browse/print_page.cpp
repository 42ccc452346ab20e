// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a page of a word list: 80-column lines built at fixed columns, the
// header with the page number, the words, and the form feed that ends the page.
#include "browse/print_page.h"

#include <string>

#include "model/learning_model.h"
#include "platform/console/console.h"
#include "platform/files/file_result.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "storage/file_errors.h"
#include "storage/history_log.h"

namespace browse {
namespace {

const std::string kBlankLine(80, ' ');
constexpr std::string_view kBar = "|";
constexpr std::string_view kFormFeed = "\f";

// The foreign-word column's heading is the language name in capitals, cut to
// the column, which ends at the bar ten places on. SELMA'O is the trainer's
// own word for the word class and stays in every language.
constexpr size_t kLanguageHeadingWidth = 10;
constexpr std::string_view kClassHeading = "SELMA'O";

// One text at its column; the texts of a line go in from left to right.
struct Placed {
  int column;
  std::string_view text;
};

std::string LineOf(std::initializer_list<Placed> texts) {
  std::string line = kBlankLine;
  for (const Placed& placed : texts) line = storage::InsertAt(line, placed.column, placed.text);
  return line;
}

// The message a printer call leaves: empty when it worked, else its error's
// message; printing reports it and goes on.
std::string MessageOf(const platform::FileResult<>& result) {
  return result ? std::string() : std::string(storage::IoErrorMessage(result.Problem().number));
}

// Writes while no message stands; a failed write's error becomes the message.
void WriteLine(platform::Printer& printer, std::string_view line, std::string& message) {
  if (!message.empty()) return;
  message = MessageOf(printer.WriteLine(line));
  if (message.empty() && printer.Cancelled()) message = kPrintCancelled;
}

void CheckForCancel(std::string& message) {
  if (platform::PollKeyPair()) message = kPrintCancelled;
}

}  // namespace

std::string OpenPrinter(platform::Printer& printer, std::string_view deviceName) {
  return MessageOf(printer.Open(deviceName));
}

std::string ClosePrinter(platform::Printer& printer) {
  std::string message = MessageOf(printer.Close());
  if (message.empty() && printer.Cancelled()) message = kPrintCancelled;
  return message;
}

std::string PageHeaderLine(std::string_view title, int page, int pageCount) {
  const std::string pageText = "Page " + platform::IntToText(static_cast<int16_t>(page)) + " of " +
                               platform::IntToText(static_cast<int16_t>(pageCount));
  return LineOf({{12, platform::Cut(title, 45)}, {61, pageText}});
}

std::string ColumnTitlesLine(ListOrder ordering, std::string_view languageName) {
  const std::string language = platform::Cut(platform::UpperText(languageName), kLanguageHeadingWidth);
  if (ordering == ListOrder::English)
    return LineOf({{3, "ENGLISH"}, {28, language}, {40, kClassHeading}, {57, "CLUE WORD"}});
  return LineOf({{3, language}, {15, kClassHeading}, {28, "ENGLISH"}, {57, "CLUE WORD"}});
}

std::string WordLine(const storage::WordRecord& word, ListOrder ordering) {
  if (ordering == ListOrder::English) {
    return LineOf({{3, word.English}, {26, kBar}, {28, word.Foreign}, {38, kBar}, {40, word.WordClass},
                   {55, kBar}, {57, word.Clue}});
  }
  return LineOf({{3, word.Foreign}, {13, kBar}, {15, word.WordClass}, {26, kBar}, {28, word.English},
                 {55, kBar}, {57, word.Clue}});
}

std::string DefinitionLine(std::string_view definition) { return LineOf({{26, kBar}, {28, definition}}); }

std::string StatusLine(const storage::PileEntry& entry, std::string_view definition2) {
  return LineOf({{9, PrintedStatusText(entry)}, {26, kBar}, {28, definition2}});
}

std::string PrintedStatusText(const storage::PileEntry& entry) {
  if (entry.SetAside != 0) return "skipped";
  // A pile outside 1..14 comes only from a damaged lesson file and has no name.
  if (!model::IsValidPile(entry.Pile)) return "";
  std::string text(model::PileNames[static_cast<size_t>(entry.Pile)]);
  if (model::IsErrorPile(entry.Pile)) text += " Errors";
  return platform::Cut(text, 16);
}

std::string PrintPage(platform::Printer& printer, const PrintJob& job) {
  std::string message;
  WriteLine(printer, PageHeaderLine(job.title, job.page, job.pageCount), message);
  WriteLine(printer, ColumnTitlesLine(job.ordering, job.languageName), message);
  WriteLine(printer, " ", message);
  for (const storage::LessonWord& word : job.words) {
    CheckForCancel(message);
    WriteLine(printer, WordLine(word.word, job.ordering), message);
    if (job.format == PrintFormat::Complete) {
      WriteLine(printer, DefinitionLine(word.word.Definition1), message);
      WriteLine(printer, StatusLine(word.entry, word.word.Definition2), message);
      WriteLine(printer, " ", message);
    }
    CheckForCancel(message);
    if (!message.empty()) break;
  }
  WriteLine(printer, kFormFeed, message);
  return message;
}

}  // namespace browse
