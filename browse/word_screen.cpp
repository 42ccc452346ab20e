// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out and fills the word display screen; the tables below are the screen.
#include "browse/word_screen.h"

#include <algorithm>
#include <array>

#include "model/learning_model.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "storage/word_record.h"

namespace browse {
namespace {

using storage::FieldWidth;
using storage::WordField;
using storage::WordRecord;

using Role = screen::ColorRole;

// The go-to layout of the ordering completes the park, the label and the field.
constexpr std::array<screen::ItemLayout, kHeaderItemCount> kHeaderItems = screen::ItemTable<WordScreenItem>({
    {kTitleItem, {1, 11, 45, Role::Normal, ""}},
    {kScreenCounterItem, {1, 60, 20, Role::Normal, ""}},  // "Screen n of m"
    {kMessageItem, {22, 3, 40, Role::Normal, ""}},
    {kScrollHelpItem,
     {23, 3, 77, Role::Normal, "Scroll with PGUP, PGDN, CTRL-PGUP (top), CTRL-PGDN (bottom); * to end review."}},
    {kHintItem, {24, 3, 40, Role::Normal, ""}},
    {kCursorParkItem, {24, 66, 0, Role::Normal, ""}},
    {kGoToLabelItem, {21, 1, 0, Role::Normal, ""}},
    {kGoToItem, {21, 1, 0, Role::Entry, ""}},
    {kSpareItem1, {21, 1, 0, Role::Normal, ""}},
    {kSpareItem2, {21, 1, 0, Role::Normal, ""}},
});

constexpr std::string_view kEditHint = "ENTER to accept word changes)";
constexpr std::string_view kToggleHint = "(\"#\" toggles 1-word/4-word display)";

// In pre-set order there is nothing to go to: the park, the label and the field
// are entries of width 0, so the cursor waits at row 24 and typing only beeps. In English or
// foreign-word order the go-to field takes a word of the English capacity.
struct GoToLayout {
  bool parkIsEntry;
  bool labelIsEntry;
  Role fieldRole;
  int16_t fieldWidth;
  int16_t startItem;
};
constexpr GoToLayout kPresetGoTo{true, true, Role::Normal, 0, kCursorParkItem};
constexpr GoToLayout kIndexGoTo{false, false, Role::Entry, FieldWidth(WordField::English), kGoToItem};

enum class Source { Fixed, ForeignLabel, Status, Field };

// One item of a word block: text is the fixed text, or the prefix of a field.
struct BlockItem {
  int16_t rowOffset, col, width;
  Role plainRole, editRole;
  Source source;
  std::string_view text;
  std::string WordRecord::*field;
};

constexpr std::array<BlockItem, kBlockItemCount> kWordBlock = screen::ItemTable<WordBlockItem, BlockItem>({
    {kBlockForeignLabel, {0, 1, 8, Role::Normal, Role::Normal, Source::ForeignLabel, "", nullptr}},
    {kBlockForeign,
     {0, 10, FieldWidth(WordField::Foreign), Role::Emphasized, Role::Emphasized, Source::Field, "",
      &WordRecord::Foreign}},
    {kBlockWordClass,
     {0, 36, 9 + FieldWidth(WordField::WordClass), Role::Normal, Role::Normal, Source::Field, "SELMA'O: ",
      &WordRecord::WordClass}},
    {kBlockStatus, {0, 59, 20, Role::Normal, Role::Normal, Source::Status, "", nullptr}},
    {kBlockEnglishLabel, {1, 1, 8, Role::Normal, Role::Normal, Source::Fixed, "ENGLISH:", nullptr}},
    {kBlockEnglish,
     {1, 10, FieldWidth(WordField::English), Role::Emphasized, Role::Entry, Source::Field, "",
      &WordRecord::English}},
    {kBlockClueLabel, {1, 36, 6, Role::Normal, Role::Normal, Source::Fixed, "CLUE: ", nullptr}},
    {kBlockClue, {1, 42, FieldWidth(WordField::Clue), Role::Normal, Role::Entry, Source::Field, "", &WordRecord::Clue}},
    {kBlockTag, {1, 75, FieldWidth(WordField::Tag), Role::Normal, Role::Normal, Source::Field, "", &WordRecord::Tag}},
    {kBlockDefinition1,
     {2, 16, 12 + FieldWidth(WordField::Definition1), Role::Normal, Role::Normal, Source::Field, "DEFINITION: ",
      &WordRecord::Definition1}},
    {kBlockDefinition2,
     {3, 16, FieldWidth(WordField::Definition2), Role::Normal, Role::Normal, Source::Field, "",
      &WordRecord::Definition2}},
});

constexpr std::array<screen::KeyWord, 5> kPagingKeys{screen::KeyWord::PageDown, screen::KeyWord::PageUp,
                                                    screen::KeyWord::Aster, screen::KeyWord::Top,
                                                    screen::KeyWord::Bottom};

int BlockRow(int slot) { return 5 * (slot - 1) + 2; }

std::string BlockText(const BlockItem& item, const storage::LessonWord& word, std::string_view foreignLabel) {
  switch (item.source) {
    case Source::ForeignLabel: return std::string(foreignLabel);
    case Source::Status: return WordStatusText(word.entry);
    case Source::Field: return std::string(item.text) + word.word.*item.field;
    case Source::Fixed: break;
  }
  return std::string(item.text);
}

constexpr size_t kSixLetterName = 6;

void SetGoToItems(const WordPager& call, std::string_view languageName, screen::ScreenForm& form,
                  const screen::ColorScheme& colors) {
  const bool byIndex = call.ordering != ListOrder::Preset;
  const GoToLayout& layout = byIndex ? kIndexGoTo : kPresetGoTo;
  std::string label;
  int16_t labelWidth = 0;
  if (byIndex) {
    label = call.ordering == ListOrder::Foreign ? "Go to " + std::string(languageName) + " word:"
                                                : std::string("Go to English word:");
    // The width follows the language name; the English label is drawn whole past it.
    labelWidth = static_cast<int16_t>(languageName.size() + 12);
  }
  screen::SetItemEntry(form, kCursorParkItem, layout.parkIsEntry);
  screen::SetItemText(form, kGoToLabelItem, label);
  screen::SetItemWidth(form, kGoToLabelItem, labelWidth);
  screen::SetItemEntry(form, kGoToLabelItem, layout.labelIsEntry);
  // The columns are worked out for a name of six letters; after a shorter one the
  // English label would run into the field, so the field starts after the label.
  int fieldColumn = labelWidth + 2;
  if (byIndex && languageName.size() < kSixLetterName)
    fieldColumn = std::max(fieldColumn, static_cast<int>(label.size()) + 2);
  screen::SetItemPlace(form, kGoToItem, form.Item(kGoToItem).row, byIndex ? fieldColumn : 1);
  screen::SetItemWidth(form, kGoToItem, layout.fieldWidth);
  screen::SetItemRole(form, kGoToItem, layout.fieldRole, colors);
  form.startItem = layout.startItem;
}

screen::KeySet WordScreenKeys(const WordPager& call) {
  screen::KeySet keys;
  for (screen::KeyWord word : kPagingKeys) keys.Add(word);
  if (HasScreenToggle(call)) keys.Add(screen::KeyWord::Pound);
  // No quick quit while a word is open for editing.
  if (IsEditVariant(call)) keys.Add(screen::KeyWord::NoExit);
  return keys;
}

}  // namespace

std::string ForeignWordLabel(std::string_view languageName) {
  return platform::UpperText(languageName.substr(0, 7)) + ":";
}

std::string WordStatusText(const storage::PileEntry& entry) {
  if (entry.SetAside != 0) return "(skipped)";
  // A pile number outside 1..14 can only come from a damaged lesson file; it has no name.
  if (!model::IsValidPile(entry.Pile)) return "";
  std::string text = platform::UpperText(model::PileNames[static_cast<size_t>(entry.Pile)]);
  if (model::IsErrorPile(entry.Pile)) text += " ERRORS";
  return text;
}

// The quotients are taken in floating point and truncated toward zero, so that
// large batch numbers cannot overflow 16-bit arithmetic.
int LastScreenOfBatch(const WordPager& call) {
  return static_cast<int>((call.batchWords - 1) / static_cast<double>(call.wordsPerScreen)) + 1;
}

std::string ScreenCounterText(const WordPager& call, int screen) {
  const double perScreen = call.wordsPerScreen;
  const int n = screen + static_cast<int>((call.batchNumber - 1) * static_cast<double>(call.batchSize) / perScreen);
  const int m = static_cast<int>((call.totalWords - 1) / perScreen) + 1;
  return "Screen " + platform::IntToText(static_cast<int16_t>(n)) + " of " +
         platform::IntToText(static_cast<int16_t>(m));
}

screen::ScreenForm LayoutWordScreen(const WordPager& call, std::string_view languageName,
                                    const screen::ColorScheme& colors) {
  const screen::ScreenDescription screen{kHeaderItems, WordScreenKeys(call)};
  screen::ScreenForm form = screen::MakeForm(screen, colors);
  form.itemCount = static_cast<int16_t>(kHeaderItemCount + kBlockItemCount * call.wordsPerScreen);
  screen::SetItemText(form, kTitleItem, call.title);
  screen::SetItemText(form, kHintItem, IsEditVariant(call)     ? kEditHint
                                       : HasScreenToggle(call) ? kToggleHint
                                                               : std::string_view());
  SetGoToItems(call, languageName, form, colors);
  for (int slot = 1; slot <= call.wordsPerScreen; ++slot) FillWordBlock(form, call, slot, nullptr, "", colors);
  return form;
}

void FillWordBlock(screen::ScreenForm& form, const WordPager& call, int slot, const storage::LessonWord* word,
                   std::string_view foreignLabel, const screen::ColorScheme& colors) {
  const int first = WordBlockItemOf(slot, kBlockForeignLabel);
  const int row = BlockRow(slot);
  for (int k = 0; k < kBlockItemCount; ++k) {
    const BlockItem& item = kWordBlock[static_cast<size_t>(k)];
    const Role role = word == nullptr      ? Role::Normal
                      : IsEditVariant(call) ? item.editRole
                                            : item.plainRole;
    const std::string text = word == nullptr ? std::string() : BlockText(item, *word, foreignLabel);
    screen::SetItem(form, first + k, row + item.rowOffset, item.col, item.width, screen::RoleAttr(role, colors), text,
                    role == Role::Entry);
  }
}

}  // namespace browse
