// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a word record as a tab-separated line.
#include "vocab/word_line.h"

#include "platform/text/cp437.h"
#include "vocab/list/fields.h"
#include "vocab/list/text.h"

namespace vocab {

std::string WordToLine(const storage::WordRecord& word) {
  size_t used = kFields.size();
  while (used > 0 && TrimBlanks(word.*kFields[used - 1].member).empty()) --used;
  std::string line;
  for (size_t k = 0; k < used; ++k) {
    if (k > 0) line.push_back('\t');
    line += platform::Cp437ToUtf8(TrimBlanks(word.*kFields[k].member));
  }
  return line;
}

}  // namespace vocab
