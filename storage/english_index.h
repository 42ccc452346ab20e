// SPDX-License-Identifier: GPL-3.0-or-later
// The indexes ENGNDX.KV3 and OSNDX.KV3 as data derived from the word file:
// the English index rebuilt after an English rendering was edited, and either
// index rebuilt wherever it no longer matches the word file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>
#include <string_view>

#include "platform/files/file_result_fwd.h"
#include "storage/selection_list.h"

namespace storage {

// Sorts positions 1..count by their keys (at most 20 characters, as the index
// holds them) compared in capitals with the partition sort, moving each
// position's word number with its key; equal keys keep no defined order.
void SortListByKey(SelectionList& list, int count);

// The index bytes of positions 1..count: 22 entries to a block, the last block
// zero-filled after its last entry; nothing for an empty list.
std::vector<uint8_t> EncodeIndexBlocks(const SelectionList& list, int count);

// Whether the index of `source` (English or foreign-word) names each of words
// 1..totalWords once, in order, with the key of its field as the word file
// holds it now. A word edit and the rebuild after it are two saves, and the
// vocabulary tool writes the word file last, so a kill leaves an index that
// lists other words; the listing asks this first and rebuilds such an index.
// An index that is short, cut or damaged is out of step; one that cannot be
// read for another reason (missing, refused) is not judged here: true, and the
// listing's own read reports it.
bool IndexInStep(ListSource source, int totalWords);
bool EnglishIndexInStep(int totalWords);

// Reads the field of words 1..totalWords, sorts them and replaces the index
// whole: the English index by the partition sort, the foreign-word index with
// equal keys in word order, as the vocabulary tool writes it. A vocabulary
// above the list's 2000 words is refused as damage.
platform::FileResult<> RebuildIndex(ListSource source, int totalWords);
platform::FileResult<> RebuildEnglishIndex(int totalWords);

}  // namespace storage
