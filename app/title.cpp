// SPDX-License-Identifier: GPL-3.0-or-later
// The title banner: an asterisk frame around the product title, the revision and a short notice.
#include "app/title.h"

#include <string_view>

#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"

namespace app {
namespace {

enum class BannerKind { Rule, Framed };

struct BannerLine {
  BannerKind kind;
  std::string_view text;  // centred inside the frame; a rule has none
};

// One item a banner line, the line's row on the screen.
enum BannerItem : int {
  kTopRule = 1,
  kTitleLine,
  kRevisionLine,
  kMiddleRule,
  kSpaceLine1,
  kLanguageLine,
  kSpaceLine2,
  kClimbLine,
  kRecallLine,
  kSpaceLine3,
  kKeysLine,
  kSpaceLine4,
  kBottomRule,
  kBannerItemCount = kBottomRule
};
static_assert(kBannerItemCount == kBannerRows);

// The title and language lines name the taught language, so they are filled in separately.
constexpr std::array<BannerLine, kBannerItemCount> kBanner = screen::ItemTable<BannerItem, BannerLine>({
    {kTopRule, {BannerKind::Rule, ""}},
    {kTitleLine, {BannerKind::Framed, ""}},
    {kRevisionLine, {BannerKind::Framed, "Revision 3.0  -  December 2026"}},
    {kMiddleRule, {BannerKind::Rule, ""}},
    {kSpaceLine1, {BannerKind::Framed, ""}},
    {kLanguageLine, {BannerKind::Framed, ""}},
    {kSpaceLine2, {BannerKind::Framed, ""}},
    {kClimbLine, {BannerKind::Framed, "Each word climbs from the New Word pile to Under Control"}},
    {kRecallLine, {BannerKind::Framed, "as you recognize it, and then recall it, lesson by lesson."}},
    {kSpaceLine3, {BannerKind::Framed, ""}},
    {kKeysLine, {BannerKind::Framed, "F1 or ALT-H shows the keys on every screen; ALT-Q quits at once."}},
    {kSpaceLine4, {BannerKind::Framed, ""}},
    {kBottomRule, {BannerKind::Rule, ""}},
});

// No entry items, so the cursor is parked on the last line.
constexpr auto kBannerItems = [] {
  std::array<screen::ItemLayout, kBannerItemCount> items{};
  for (int item = kTopRule; item <= kBottomRule; ++item)
    items[screen::TableRow(item)] = {static_cast<int16_t>(item), 5, 72, screen::ColorRole::Normal};
  return items;
}();
constexpr screen::ScreenDescription kTitleScreen{kBannerItems, {}, kBottomRule};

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
  lines[screen::TableRow(kTitleLine)] = Framed("KELVARON 3 " + platform::UpperText(languageName) + " LEARNING");
  lines[screen::TableRow(kLanguageLine)] = Framed("A vocabulary trainer for the " + std::string(languageName) + " language");
  return lines;
}

void ShowTitle(std::string_view languageName) {
  screen::ScreenForm form = screen::MakeForm(kTitleScreen, screen::defaultColors);
  const auto lines = BannerLines(languageName);
  for (int item = kTopRule; item <= kBottomRule; ++item) screen::SetItemText(form, item, lines[screen::TableRow(item)]);
  screen::GetInput(form, screen::ScreenSettings{});
}

}  // namespace app
