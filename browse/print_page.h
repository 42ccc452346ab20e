// SPDX-License-Identifier: GPL-3.0-or-later
// Printing word lists: the printer's opening and closing with their device
// messages, and one page in the brief or the complete layout.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "browse/display_words.h"
#include "browse/list_menu.h"
#include "storage/language_name.h"
#include "storage/lesson_records.h"

namespace platform {
class Printer;  // platform/print/printer.h
}  // namespace platform

namespace browse {

inline constexpr std::string_view kPrintCancelled = "Print cancelled";

struct PrintJob {
  int page = 1;
  int pageCount = 1;
  std::span<const storage::LessonWord> words;  // the page's words
  PrintFormat format = PrintFormat::Brief;
  ListOrder ordering = ListOrder::English;
  std::string_view title;
  std::string_view languageName = storage::kLanguageDisplayName;  // the vocabulary's, for the column heading
};

// Empty on success, otherwise the device error's message.
std::string OpenPrinter(platform::Printer& printer, std::string_view deviceName);
// Empty when the output was taken whole, otherwise the error's message (a print
// command that failed at the end).
std::string ClosePrinter(platform::Printer& printer);

// Prints the page: three header lines, the words, a form feed. Empty when the
// page was printed; "Print cancelled" when a key was pressed, the device error
// of the first failed write otherwise. A stopped page has no form feed.
std::string PrintPage(platform::Printer& printer, const PrintJob& job);

// The lines of a page, 80 characters each.
std::string PageHeaderLine(std::string_view title, int page, int pageCount);
std::string ColumnTitlesLine(ListOrder ordering, std::string_view languageName);
std::string WordLine(const storage::WordRecord& word, ListOrder ordering);
std::string DefinitionLine(std::string_view definition);
std::string StatusLine(const storage::PileEntry& entry, std::string_view definition2);
// "skipped", or the pile's name with " Errors" for an error pile, cut to 16.
std::string PrintedStatusText(const storage::PileEntry& entry);

}  // namespace browse
