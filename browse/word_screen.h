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

inline constexpr int kHeaderItemCount = 10;
inline constexpr int kBlockItemCount = 11;

// Header items the paging loop and the callers read or change.
inline constexpr int kTitleItem = 1;
inline constexpr int kScreenCounterItem = 2;
inline constexpr int kMessageItem = 3;
inline constexpr int kHintItem = 5;
inline constexpr int kGoToItem = 8;

// Items of the first word block: in the edit variant the English and clue typed
// by the user are read back from here.
inline constexpr int kFirstEnglishItem = kHeaderItemCount + 6;
inline constexpr int kFirstClueItem = kHeaderItemCount + 8;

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
