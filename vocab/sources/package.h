// SPDX-License-Identifier: GPL-3.0-or-later
// A flashcard deck package (.apkg, .colpkg): a zip archive of a SQLite collection, read into words.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vocab/list/word_list.h"

namespace vocab {

// One word per note, the notes in their order of creation (of settings.deck
// alone when it is given), the fields mapped to the word's by their names
// unless settings.columns names them in field order. The newest collection in
// the package is read: collection.anki21b (zstd), else .anki21, else .anki2.
// Faults are placed at the note ("note 1583323333123:Back"). A foreign field named
// after a language ("German") names the vocabulary's language.
WordList ReadPackage(std::string_view bytes, const ListSettings& settings);

// The same from the bytes of a collection database, as the package holds it uncompressed.
WordList ReadCollectionWords(std::vector<uint8_t> database, const ListSettings& settings);

}  // namespace vocab
