// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, computing and printing the report.
#include "report/report_command.h"

#include <ostream>

#include "platform/clock/clock.h"
#include "platform/files/file_result.h"
#include "platform/text/cp437.h"
#include "report/html_report.h"
#include "report/language_tag.h"
#include "report/learner_files.h"
#include "report/progress_model.h"
#include "report/text_report.h"
#include "report/tsv_report.h"

namespace report {

// Streams the history log into a HistorySummary while the learner's files are read, builds the
// model from both, and writes the chosen renderer's text to `out`.
int PrintReport(const LearnerFileNames& names, std::string_view learner, ReportFormat format, ChartGlyphs glyphs,
                std::ostream& out, std::ostream& err) {
  const platform::ClockReading now = platform::Now();
  // The clock is read once, so that the summary and the model share the same today even when
  // midnight passes in between.
  const LogDate today{now.year, now.month, now.day};
  HistorySummary history(today);
  const platform::FileResult<LearnerFiles> read =
      ReadLearnerFiles(names, [&history](std::span<const uint8_t> piece) { history.AddPiece(piece); });
  if (!read) {
    err << "kelvaron: " << ProblemLine(read.Problem()) << '\n';
    return 1;
  }
  history.EndOfLog();
  const ProgressReport progress = BuildProgressReport(*read, history, learner, today);
  switch (format) {
    case ReportFormat::Text: out << RenderTextReport(progress, glyphs); break;
    case ReportFormat::Tsv: out << RenderTsvReport(progress); break;
    case ReportFormat::Html:
      out << RenderHtmlReport(progress, LanguageTag(platform::Cp437ToUtf8(progress.language)));
      break;
  }
  // Output may still sit in the stream's buffer; flushing it first lets a full disk show in the
  // check below and in the exit status.
  out.flush();
  if (!out) {
    err << "kelvaron: cannot write the report\n";
    return 1;
  }
  return 0;
}

}  // namespace report
