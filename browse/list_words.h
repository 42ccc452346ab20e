// SPDX-License-Identifier: GPL-3.0-or-later
// The word listing behind the main menu's display, print, edit and look-up:
// the menu, the selection in the chosen order, and the walk through it in
// batches shown on the display screens or printed a page at a time.
#pragma once

#include <string>
#include <string_view>

#include "browse/display_words.h"
#include "browse/list_menu.h"
#include "session/session.h"

namespace browse {

inline constexpr std::string_view kNoWordsSelected = "No words selected";
inline constexpr std::string_view kDonePrinting = "Done printing";
inline constexpr std::string_view kIndexWaitText = "Please wait while the index is updated.";

// Runs until the user leaves the menu (display and print), or for one pass
// (edit and look-up, which list all words in `ordering` from the word nearest
// `searchWord`). Rebuilds the English index at the end when an English was
// edited. Returns the message that refused an edit or look-up pass (empty when
// none did).
std::string ListWords(session::Session& s, ListMode mode, ListOrder ordering = ListOrder::Preset,
                      std::string_view searchWord = {});

// The listing's title, cut to 45 characters, e.g. "DISPLAY ALL WORDS (1200)".
std::string ListTitle(ListMode mode, const ListChoices& choices, int count);

// The main menu's options B and C.
void DisplayWordList(session::Session& s);
void PrintWordList(session::Session& s);

}  // namespace browse
