// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the word display screen: 10 header items, then a block of 11
// items for each word slot of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browse/display_words.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "storage/lesson_records.h"

namespace browse {

// The header items.
enum WordScreenItem : int {
  kTitleItem = 1,
  kScreenCounterItem,
  kMessageItem,
  kScrollHelpItem,
  kHintItem,        // the edit or toggle hint
  kCursorParkItem,  // where the cursor waits in pre-set order
  kGoToLabelItem,
  kGoToItem,
  kSpareItem1,
  kSpareItem2,
  kHeaderItemCount = kSpareItem2
};

// The items of one word block, counted from 1 within the block.
enum WordBlockItem : int {
  kBlockForeignLabel = 1,
  kBlockForeign,
  kBlockWordClass,
  kBlockStatus,
  kBlockEnglishLabel,
  kBlockEnglish,
  kBlockClueLabel,
  kBlockClue,
  kBlockTag,
  kBlockDefinition1,
  kBlockDefinition2,
  kBlockItemCount = kBlockDefinition2
};

// Item `part` of word block `slot` (1-based).
constexpr int WordBlockItemOf(int slot, WordBlockItem part) { return kHeaderItemCount + kBlockItemCount * (slot - 1) + part; }

// Items of the first word block: in the edit variant the English and clue typed
// by the user are read back from here.
inline constexpr int kFirstEnglishItem = WordBlockItemOf(1, kBlockEnglish);
inline constexpr int kFirstClueItem = WordBlockItemOf(1, kBlockClue);

inline bool IsEditVariant(const WordPager& call) { return call.mode == ListMode::Edit; }
// "#" toggles one/four words a screen only in batches of more than three words.
inline bool HasScreenToggle(const WordPager& call) { return call.batchSize > 3; }

// The form for the call: header items, empty word blocks, key set and settings;
// the go-to field is empty and the first drawing clears the screen. The go-to
// label of the foreign-word order names `languageName` (up to 15 characters).
screen::ScreenForm LayoutWordScreen(const WordPager& call, std::string_view languageName,
                                    const screen::ColorScheme& colors);

// Fills word block `slot` (1-based) from `word`, or empties it when there is no word.
void FillWordBlock(screen::ScreenForm& form, const WordPager& call, int slot, const storage::LessonWord* word,
                   std::string_view foreignLabel, const screen::ColorScheme& colors);

// The first seven characters of the language name in capitals, then ":".
std::string ForeignWordLabel(std::string_view languageName);
// "(skipped)", or the pile's name in capitals, with " ERRORS" for an error pile.
std::string WordStatusText(const storage::PileEntry& entry);

// The last screen of the batch, and "Screen n of m" for screen s of the batch.
int LastScreenOfBatch(const WordPager& call);
std::string ScreenCounterText(const WordPager& call, int screen);

}  // namespace browse
