// SPDX-License-Identifier: GPL-3.0-or-later
// Bars in eighths of a cell.
#include "report/chart_bars.h"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <string_view>

namespace report {
namespace {

constexpr std::string_view kFullBlock = "\u2588";
// A bar's last cell: 1/8 to 7/8 of a block (U+258F down to U+2589).
constexpr std::array<std::string_view, 8> kPartBlocks{"", "\u258F", "\u258E", "\u258D", "\u258C", "\u258B", "\u258A", "\u2589"};

}  // namespace

std::string Bar(ChartGlyphs glyphs, int value, int maximum, int width) {
  if (maximum <= 0 || value <= 0 || width <= 0) return {};
  if (value > maximum) value = maximum;
  std::string bar;
  if (glyphs == ChartGlyphs::Ascii) {
    const long cells = (2L * value * width + maximum) / (2L * maximum);  // rounded
    bar.assign(static_cast<size_t>(cells), '#');
    return bar;
  }
  const long eighths = (2L * value * width * 8 + maximum) / (2L * maximum);
  for (long i = 0; i < eighths / 8; ++i) bar += kFullBlock;
  bar += kPartBlocks[static_cast<size_t>(eighths % 8)];
  return bar;
}

ChartGlyphs ChartGlyphsOfLocale() {
  std::setlocale(LC_ALL, "");
  return std::string_view(nl_langinfo(CODESET)) == "UTF-8" ? ChartGlyphs::Blocks : ChartGlyphs::Ascii;
}

}  // namespace report
