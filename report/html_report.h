// SPDX-License-Identifier: GPL-3.0-or-later
// The progress report as one self-contained HTML page: the report's tables and
// four charts in inline SVG (words per pile, percent correct per lesson, study
// days of the last weeks, the words that fail most); no script, nothing fetched.
#pragma once

#include <string>
#include <string_view>

#include "report/progress_model.h"

namespace report {

// `lang` is the language tag of the vocabulary's language, which marks its
// words; empty for a language without one.
std::string RenderHtmlReport(const ProgressReport& report, std::string_view lang = {});

}  // namespace report
