// SPDX-License-Identifier: GPL-3.0-or-later
// Horizontal bars for the report's charts: block characters in eighths of a
// cell on a UTF-8 terminal, "#" in plain ASCII.
#pragma once

#include <string>

namespace report {

enum class ChartGlyphs { Blocks, Ascii };

// A bar of value/maximum of `width` cells (no trailing blanks).
std::string Bar(ChartGlyphs glyphs, int value, int maximum, int width);

// Which glyphs the locale can show: blocks when its character set is UTF-8.
// Sets the locale from the environment first.
ChartGlyphs ChartGlyphsOfLocale();

}  // namespace report
