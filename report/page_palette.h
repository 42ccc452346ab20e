// SPDX-License-Identifier: GPL-3.0-or-later
// The progress page's colours, in its light and its dark style. The page's
// style sheet is written from this one table, and a test holds every text
// colour to 4.5:1 and every mark to 3:1 against what it stands on.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace report {

struct PageColor {
  std::string_view name;  // the style sheet's variable: --NAME
  std::string_view light, dark;
};

inline constexpr std::array<PageColor, 22> kPageColors{{
    {"bg", "#ffffff", "#121212"},
    {"fg", "#1a1a1a", "#e6e6e6"},
    {"muted", "#555555", "#b0b0b0"},
    {"rule", "#767676", "#8a8a8a"},
    {"recog", "#1f5fa8", "#6ea8ff"},
    {"recall", "#b3261e", "#ff8a80"},
    {"pile-1", "#1a5e1f", "#81c784"},   // Under Control
    {"pile-3", "#00796b", "#4db6ac"},   // Recalled 1x
    {"pile-5", "#1565c0", "#64b5f6"},   // Recognized 3x
    {"pile-7", "#5e35b1", "#b39ddb"},   // Recognized 2x
    {"pile-9", "#8e24aa", "#ce93d8"},   // Recognized 1x
    {"pile-11", "#b45309", "#ffb74d"},  // Drop Back
    {"pile-13", "#616161", "#bdbdbd"},  // New Word
    {"pile-errors", "#c62828", "#ef9a9a"},
    {"minutes", "#1f5fa8", "#6ea8ff"},
    {"failures", "#b3261e", "#ff8a80"},
    {"releases", "#5e35b1", "#b39ddb"},
    {"day-0", "#ebedf0", "#2d333b"},  // a day without lessons
    {"day-1", "#3f8f43", "#4e9a51"},
    {"day-2", "#2f7d33", "#6cc070"},
    {"day-3", "#1b5e20", "#9ee09f"},
    {"day-4", "#0b3d0f", "#d4f5d4"},
}};

// The shades of the calendar above an empty day.
inline constexpr int kDayLevels = 4;

// The colour of a name in one style ("#rrggbb"); empty for an unknown name.
std::string_view PageColorOf(std::string_view name, bool dark);

// The WCAG contrast ratio of two "#rrggbb" colours.
double ContrastRatio(std::string_view a, std::string_view b);

// The style sheet's variables: a :root block for the light style and one
// for the dark, under prefers-color-scheme.
std::string PaletteStyle();

}  // namespace report
