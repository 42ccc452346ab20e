// SPDX-License-Identifier: GPL-3.0-or-later
// A KVTML vocabulary file (the XML word lists of the school trainers), versions 1 and 2, read into words.
#pragma once

#include <string_view>

#include "vocab/list/word_list.h"

namespace vocab {

// Version 2: the identifier whose locale is "en" gives the English, the other the
// foreign word (or settings.englishId / foreignId: an identifier's id, name or
// locale); a translation's comment is the clue, its word type the class; the
// language name is the foreign identifier's. Version 1: <e><o>...</o><t>...</t></e>,
// the original the foreign word unless its language is "en".
WordList ReadKvtml(std::string_view bytes, const ListSettings& settings);

}  // namespace vocab
