// The title banner shown at start-up, above the sign-in form.
#pragma once

#include <array>
#include <string>

namespace app {

inline constexpr int kBannerRows = 13;
inline constexpr int kBannerWidth = 69;

// The 13 banner lines, 69 characters each, row 1 first.
std::array<std::string, kBannerRows> BannerLines();

// Draws the banner on a cleared screen in the default colours; waits for no key.
void ShowTitle();

}  // namespace app
