// SPDX-License-Identifier: GPL-3.0-or-later
// The title banner shown at start-up, above the sign-in form.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "storage/language_name.h"

namespace app {

inline constexpr int kBannerRows = 13;
inline constexpr int kBannerWidth = 69;

// The 13 banner lines, 69 characters each, row 1 first, for the taught
// language's name (up to 15 characters).
std::array<std::string, kBannerRows> BannerLines(std::string_view languageName = storage::kLanguageDisplayName);

// Draws the banner on a cleared screen in the default colours; waits for no key.
void ShowTitle(std::string_view languageName);

}  // namespace app
