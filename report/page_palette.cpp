// SPDX-License-Identifier: GPL-3.0-or-later
// The page's colours as style sheet variables, and their contrast.
#include "report/page_palette.h"

#include <algorithm>
#include <cmath>

namespace report {
namespace {

// Turns two hex digits into linear light from 0 to 1: "80" is 128 / 255 = 0.502, which the sRGB
// curve brings down to about 0.216.
double Channel(std::string_view hex) {
  const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  const double c = (digit(hex[0]) * 16 + digit(hex[1])) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::string_view color) {
  // Any other length counts as black, so the empty view PageColorOf gives for an unknown name is
  // never indexed.
  if (color.size() != 7) return 0;
  return 0.2126 * Channel(color.substr(1, 2)) + 0.7152 * Channel(color.substr(3, 2)) +
         0.0722 * Channel(color.substr(5, 2));
}

}  // namespace

std::string_view PageColorOf(std::string_view name, bool dark) {
  for (const PageColor& c : kPageColors)
    if (c.name == name) return dark ? c.dark : c.light;
  return {};
}

double ContrastRatio(std::string_view a, std::string_view b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so argument order does not matter; white on black gives 1.05 /
  // 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string PaletteStyle() {
  std::string light = ":root { color-scheme: light dark;", dark = "@media (prefers-color-scheme: dark) { :root {";
  for (const PageColor& c : kPageColors) {
    light += " --" + std::string(c.name) + ": " + std::string(c.light) + ";";
    dark += " --" + std::string(c.name) + ": " + std::string(c.dark) + ";";
  }
  // Dark must follow light: both select :root, so the later block wins when its media query
  // matches.
  return light + " }\n" + dark + " } }\n";
}

}  // namespace report
