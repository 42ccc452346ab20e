// SPDX-License-Identifier: GPL-3.0-or-later
// The English index ENGNDX.KV3, rebuilt from the word data file after an
// English rendering was edited.
#pragma once

#include <cstdint>
#include <span>
#include <vector>
#include <string_view>

#include "platform/files/file_result.h"
#include "storage/selection_list.h"

namespace storage {

// Sorts positions 1..count by their keys (at most 20 characters, as the index
// holds them) compared in capitals with the partition sort, moving each
// position's word number with its key; equal keys keep no defined order.
void SortListByKey(SelectionList& list, int count);

// The index bytes of positions 1..count: 22 entries to a block, the last block
// zero-filled after its last entry; nothing for an empty list.
std::vector<uint8_t> EncodeIndexBlocks(const SelectionList& list, int count);

// Whether ENGNDX.KV3 names each of words 1..totalWords once, with the key of its
// English as the word file holds it now. A word edit and the rebuild after it
// are two saves, so a trainer killed between them leaves an index that lists
// the old English; the listing asks this first and rebuilds such an index. An
// index that cannot be read is not judged here: true, and the listing's own
// read reports it.
bool EnglishIndexInStep(int totalWords);

// Reads the English of words 1..totalWords, sorts them and replaces the index
// whole. A vocabulary above the list's 2000 words is refused as damage.
platform::FileResult<> RebuildEnglishIndex(int totalWords);

}  // namespace storage
