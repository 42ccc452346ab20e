// SPDX-License-Identifier: GPL-3.0-or-later
// The EDIT MENU and LOOK-UP MENU: a foreign or an English word typed to start
// the listing at; and the confirmation that saves an edited word.
#pragma once

#include <string_view>

#include "browse/display_words.h"
#include "session/session.h"
#include "storage/lesson_records.h"

namespace browse {

enum class EditOutcome : uint8_t { Unchanged, Declined, Saved, SavedWithEnglish };

// Until "*" or ESC on the prompt: a typed word starts the edit or look-up
// listing there. `mode` is Edit or Lookup.
void WordLookupMenu(session::Session& s, ListMode mode);

// After ENTER on a word of the edit listing: compares the typed English and
// clue with the word's, asks "Please verify update to word (Y/N):" over the
// screen `pager` showed, and on "Y" stores the changes in `word` and writes it
// to the word data file.
EditOutcome ConfirmWordEdit(session::Session& s, const WordPager& pager, storage::LessonWord& word,
                            std::string_view typedEnglish, std::string_view typedClue);

// The main menu's options D and E.
void EditWordFile(session::Session& s);
void LookUpWord(session::Session& s);

}  // namespace browse
