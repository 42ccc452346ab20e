// SPDX-License-Identifier: GPL-3.0-or-later
// A word as a line of a tab-separated word list, the form the export writes.
#pragma once

#include <string>

#include "storage/word_record.h"

namespace vocab {

// UTF-8, the seven columns in their order without blanks around them, trailing empty
// columns left off, no line end.
std::string WordToLine(const storage::WordRecord& word);

}  // namespace vocab
