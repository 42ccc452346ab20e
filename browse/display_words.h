// SPDX-License-Identifier: GPL-3.0-or-later
// The word display screens: words held as LessonWords shown one or four to a
// screen, paged with PGUP, PGDN, CTRL-PGUP and CTRL-PGDN.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/key_set.h"
#include "session/session.h"
#include "storage/lesson_records.h"

namespace browse {

// The order of a listing: by the English index, by the foreign-word index, or
// by word number (the pre-set order).
enum class ListOrder : uint8_t { English, Foreign, Preset };
// What a listing is for; a lesson's review is a display.
enum class ListMode : uint8_t { Display, Print, Edit, Lookup };

// One showing of a batch of words.
struct WordPager {
  std::span<const storage::LessonWord> words;  // the batch in memory
  int16_t batchNumber = 1;
  int16_t batchCount = 1;
  int16_t batchWords = 0;  // the words of the batch, as the caller counts them
  int16_t batchSize = 0;
  int16_t wordsPerScreen = 1;  // 1 or 4
  ListOrder ordering = ListOrder::Preset;
  ListMode mode = ListMode::Display;
  int16_t startScreen = 1;
  std::string_view title;
  int16_t totalWords = 0;
  // The key that ended the showing of the batch before: coming back with PGUP
  // or CTRL-PGDN, the user is paging backwards and starts on the last screen.
  screen::KeyWord arrivedWith = screen::KeyWord::None;
};

// How the showing ended: "*"/ESC, a paging key the caller must act on, or
// ENTER with a go-to text or an edit to accept.
struct PagerResult {
  screen::KeyWord key = screen::KeyWord::None;
  int16_t wordsPerScreen = 1;  // as the user left it with "#"
  std::string goToText;        // the go-to field as typed
  std::string english;         // the edit variant: the first word's English and clue as typed
  std::string clue;
};

// Shows the batch until "*"/ESC or until the caller must act.
PagerResult DisplayWords(session::Session& s, const WordPager& pager);

}  // namespace browse
