// The title banner: an asterisk frame around the product title, the revision and a short notice.
#include "app/title.h"

#include <string_view>

#include "platform/text.h"
#include "screen/form_table.h"
#include "screen/input.h"

namespace app {
namespace {

enum class BannerKind { Rule, Framed };

struct BannerLine {
  BannerKind kind;
  std::string_view text;  // centred inside the frame; a rule has none
};

// Rows 2 (the title) and 6 name the taught language, so they are filled in separately.
constexpr std::array<BannerLine, kBannerRows> kBanner{{
    {BannerKind::Rule, ""},
    {BannerKind::Framed, ""},
    {BannerKind::Framed, "Revision 3.0  -  December 2026"},
    {BannerKind::Rule, ""},
    {BannerKind::Framed, ""},
    {BannerKind::Framed, ""},
    {BannerKind::Framed, ""},
    {BannerKind::Framed, "Each word climbs from the New Word pile to Under Control"},
    {BannerKind::Framed, "as you recognize it, and then recall it, lesson by lesson."},
    {BannerKind::Framed, ""},
    {BannerKind::Framed, "F1 or ALT-H shows the keys on every screen; ALT-Q quits at once."},
    {BannerKind::Framed, ""},
    {BannerKind::Rule, ""},
}};
constexpr int kTitleRow = 2;
constexpr int kLanguageRow = 6;

// One item a banner line; no entry items, so the cursor is parked on the last line.
constexpr auto kBannerItems = [] {
  std::array<screen::ItemLayout, kBannerRows> items{};
  for (int row = 1; row <= kBannerRows; ++row)
    items[static_cast<size_t>(row - 1)] = {static_cast<int16_t>(row), 5, 72, screen::ColorRole::Normal};
  return items;
}();
constexpr screen::ScreenDescription kTitleScreen{kBannerItems, {}, kBannerRows};

std::string Framed(std::string_view text) {
  constexpr size_t inside = kBannerWidth - 2;
  if (text.size() > inside) text = text.substr(0, inside);
  const size_t left = (inside - text.size()) / 2;
  std::string line = "*";
  line.append(left, ' ');
  line.append(text);
  line.append(inside - left - text.size(), ' ');
  line.push_back('*');
  return line;
}

}  // namespace

std::array<std::string, kBannerRows> BannerLines(std::string_view languageName) {
  std::array<std::string, kBannerRows> lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i] = kBanner[i].kind == BannerKind::Rule ? std::string(kBannerWidth, '*') : Framed(kBanner[i].text);
  }
  lines[kTitleRow - 1] = Framed("KELVARON 3 " + platform::UpperText(languageName) + " LEARNING");
  lines[kLanguageRow - 1] = Framed("A vocabulary trainer for the " + std::string(languageName) + " language");
  return lines;
}

void ShowTitle(std::string_view languageName) {
  screen::ScreenForm form = screen::MakeForm(kTitleScreen, screen::defaultColors);
  const auto lines = BannerLines(languageName);
  for (int row = 1; row <= kBannerRows; ++row) screen::SetItemText(form, row, lines[static_cast<size_t>(row - 1)]);
  screen::GetInput(form, screen::ScreenSettings{});
}

}  // namespace app
