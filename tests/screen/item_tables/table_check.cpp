// SPDX-License-Identifier: GPL-3.0-or-later
// A screen table for the compiler alone: built with one of the faults below
// defined it must not compile; built with none it must.
#include <array>

#include "screen/form_table.h"

namespace {

// Checks at compile time that a screen table gives each item number exactly one row. Numbers start
// at 1, so the last item's number is also the count, 3 here. One macro at a time selects a faulty
// kItems whose constant evaluation must fail; with none defined, a sound table is built both by
// ItemTable and by ItemTableBuilder.
enum TestItem : int { kTitle = 1, kAnswer, kMessage, kTestItemCount = kMessage };

constexpr screen::ItemLayout kTitleRow{1, 1, 10, screen::ColorRole::Normal, "TITLE"};
constexpr screen::ItemLayout kAnswerRow{3, 1, 1, screen::ColorRole::Entry, ""};
constexpr screen::ItemLayout kMessageRow{5, 1, 80, screen::ColorRole::Normal, ""};

#if defined(ROWS_OUT_OF_ORDER)
// The message row comes before the answer row, so the numbers run 1, 3, 2.
constexpr std::array<screen::ItemLayout, kTestItemCount> kItems = screen::ItemTable<TestItem>({
    {kTitle, kTitleRow}, {kMessage, kMessageRow}, {kAnswer, kAnswerRow}});
#elif defined(ITEM_TWICE)
constexpr std::array<screen::ItemLayout, kTestItemCount> kItems = screen::ItemTable<TestItem>({
    {kTitle, kTitleRow}, {kAnswer, kAnswerRow}, {kAnswer, kMessageRow}});
#elif defined(LAST_ITEM_MISSING)
// Two rows for an array of three, so kMessage would have no layout.
constexpr std::array<screen::ItemLayout, kTestItemCount> kItems = screen::ItemTable<TestItem>({
    {kTitle, kTitleRow}, {kAnswer, kAnswerRow}});
#elif defined(RUN_PLACED_TWICE)
constexpr std::array<screen::ItemLayout, kTestItemCount> kItems = [] {
  screen::ItemTableBuilder<kTestItemCount> t;
  // The loop already covers kAnswer, so the next call places item 2 a second time.
  for (int item = kTitle; item <= kAnswer; ++item) t.Place(item, kTitleRow);
  t.Place(kAnswer, kAnswerRow);
  t.Place(kMessage, kMessageRow);
  return t.Table();
}();
#elif defined(RUN_ITEM_NOT_PLACED)
constexpr std::array<screen::ItemLayout, kTestItemCount> kItems = [] {
  screen::ItemTableBuilder<kTestItemCount> t;
  // Items 1 and 3 are placed and 2 is left out; the gap is to be caught when Table is called.
  t.Place(kTitle, kTitleRow);
  t.Place(kMessage, kMessageRow);
  return t.Table();
}();
#else
constexpr std::array<screen::ItemLayout, kTestItemCount> kItems = screen::ItemTable<TestItem>({
    {kTitle, kTitleRow}, {kAnswer, kAnswerRow}, {kMessage, kMessageRow}});
// Unlike the list form above, the builder accepts rows in any order: here 3, 1, 2.
constexpr std::array<screen::ItemLayout, kTestItemCount> kBuilt = [] {
  screen::ItemTableBuilder<kTestItemCount> t;
  t.Place(kMessage, kMessageRow);
  t.Place(kTitle, kTitleRow);
  t.Place(kAnswer, kAnswerRow);
  return t.Table();
}();
// TableRow turns an item number into its array index. The answer was placed last, yet must be
// found under its own number.
static_assert(kBuilt[screen::TableRow(kAnswer)].row == kAnswerRow.row);
#endif
// Placed after the #endif so that it reads whichever kItems was chosen.
static_assert(kItems[screen::TableRow(kTitle)].text == kTitleRow.text);

}  // namespace
