// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a word list of any kind the build takes: the source's kind is told, then its reader reads it.
#pragma once

#include <string_view>

#include "vocab/list/word_list.h"

namespace vocab {

// The words are meant to be written only when faults.Errors() is 0.
WordList ReadWordList(std::string_view bytes, const ListSettings& settings);

}  // namespace vocab
