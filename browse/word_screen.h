// The layout of the word display screen in sharedForm: 10 header items, then a
// block of 11 items for each word slot of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/lesson_records.h"

namespace browse {

// The arguments of the running DisplayWords call that the layout reads.
struct WordScreenCall {
  int16_t batchNumber = 1;
  int16_t batchCount = 1;
  int16_t batchWords = 0;
  int16_t batchSize = 0;
  int16_t wordsPerScreen = 1;  // 1 or 4
  std::string_view ordering;   // "E", "O" or "P"
  std::string_view mode;       // "edit" selects the edit variant
  std::string_view title;
  int16_t totalWords = 0;
};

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

inline bool IsEditVariant(const WordScreenCall& call) { return call.mode == "edit"; }
// "#" toggles one/four words a screen only in batches of more than three words.
inline bool HasScreenToggle(const WordScreenCall& call) { return call.batchSize > 3; }

// Fills sharedForm anew for the call: header items, empty word blocks, key set
// and settings; the go-to field is emptied and the next drawing clears the screen.
// The result key is left as it stands.
void LayoutWordScreen(const WordScreenCall& call);

// Fills word block `slot` (1-based) of sharedForm from `word`, or empties it
// when there is no word.
void FillWordBlock(const WordScreenCall& call, int slot, const storage::LessonWord* word,
                   std::string_view foreignLabel);

// The first seven characters of the language name in capitals, then ":".
std::string ForeignWordLabel(std::string_view languageName);
// "(skipped)", or the pile's name in capitals, with " ERRORS" for an error pile.
std::string WordStatusText(const storage::PileEntry& entry);

// The last screen of the batch, and "Screen n of m" for screen s of the batch.
int LastScreenOfBatch(const WordScreenCall& call);
std::string ScreenCounterText(const WordScreenCall& call, int screen);

}  // namespace browse
