// SPDX-License-Identifier: GPL-3.0-or-later
// `kelvaron --report NAME`: reads the learner's files, read-only, and prints the
// report as text, as tab-separated tables or as an HTML page with charts.
#pragma once

#include <iosfwd>
#include <string_view>

#include "report/chart_bars.h"

namespace report {

struct LearnerFileNames;  // report/learner_files.h

enum class ReportFormat { Text, Tsv, Html };

// Returns the exit status: 0, or 1 with one line on `err` when a file is
// missing or damaged (the trainer's "File error N. ..." text).
int PrintReport(const LearnerFileNames& names, std::string_view learner, ReportFormat format, ChartGlyphs glyphs,
                std::ostream& out, std::ostream& err);

}  // namespace report
