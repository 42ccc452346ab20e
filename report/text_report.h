// SPDX-License-Identifier: GPL-3.0-or-later
// The progress report as text for a terminal, with bar charts.
#pragma once

#include <string>

#include "report/chart_bars.h"
#include "report/progress_model.h"

namespace report {

// UTF-8 lines ended by "\n"; with ChartGlyphs::Ascii every character is ASCII
// (a letter code page 437 has beyond ASCII shows as "?").
std::string RenderTextReport(const ProgressReport& report, ChartGlyphs glyphs);

}  // namespace report
