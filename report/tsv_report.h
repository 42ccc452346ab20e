// SPDX-License-Identifier: GPL-3.0-or-later
// The progress report's figures as tab-separated tables for a spreadsheet.
#pragma once

#include <string>

#include "report/progress_model.h"

namespace report {

// Each table: a line with its name, a line of column titles, its rows, then a
// blank line. Texts are UTF-8; dates are YYYY-MM-DD; an empty field is a figure
// that does not apply.
std::string RenderTsvReport(const ProgressReport& report);

}  // namespace report
