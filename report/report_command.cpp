// Reading, computing and printing the report.
#include "report/report_command.h"

#include <ostream>

#include "report/progress_model.h"
#include "report/text_report.h"
#include "report/tsv_report.h"

namespace report {

int PrintReport(const LearnerFileNames& names, std::string_view learner, ReportFormat format, ChartGlyphs glyphs,
                std::ostream& out, std::ostream& err) {
  const LearnerFilesRead read = ReadLearnerFiles(names);
  if (read.problem) {
    err << "kelvaron: " << ProblemLine(*read.problem) << '\n';
    return 1;
  }
  const ProgressReport progress = BuildProgressReport(read.files, learner);
  out << (format == ReportFormat::Tsv ? RenderTsvReport(progress) : RenderTextReport(progress, glyphs));
  out.flush();
  if (!out) {
    err << "kelvaron: cannot write the report\n";
    return 1;
  }
  return 0;
}

}  // namespace report
