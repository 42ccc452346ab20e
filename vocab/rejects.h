// SPDX-License-Identifier: GPL-3.0-or-later
// The rows a build left out, as a list the learner can fix and build again, and the summary that counts them.
#pragma once

#include <string>
#include <string_view>

#include "vocab/image.h"
#include "vocab/list/word_list.h"

namespace vocab {

// "3 too long, 1 cloze": the rejects counted by reason, in the order of RejectReason.
std::string CountRejects(const WordList& list);

// A flashcard text export of the rejects: the seven fields as the source gave them,
// then the reason with its place, under #columns: headings the build reads back.
Bytes RejectsFile(const WordList& list, std::string_view sourceName);

}  // namespace vocab
