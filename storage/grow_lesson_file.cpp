// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a grown vocabulary's new words to a lesson file in one whole rewrite.
#include "storage/grow_lesson_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/learning_model.h"
#include "platform/files/file_result.h"
#include "storage/block_io.h"
#include "storage/lesson_damage.h"
#include "storage/lesson_scan.h"
#include "storage/word_record.h"

namespace storage {
namespace {

using platform::DamagedFile;
using platform::FileResult;

// What the used part of the file holds, as far as the new words depend on it.
struct UsedPart {
  int entries = 0;
  int newWords = 0;       // in the New Word pile and not set aside
  int highestGroup = 0;   // the highest Due in the New Word pile; 0 when it is empty
};

FileResult<UsedPart> ReadUsedPart(const std::vector<Block>& blocks, const LessonFileHeader& header,
                                  std::string_view name) {
  UsedPart used;
  FileResult<> damage;
  const auto blockAt = [&](int b) -> const Block& { return blocks[static_cast<size_t>(b)]; };
  WalkUsedEntries(static_cast<int>(blocks.size()), blockAt, [&](int position, const PileEntry& entry) {
    damage = CheckEntry(entry, position, header.TotalWords, name);
    if (!damage) return false;
    ++used.entries;
    if (entry.Pile != model::kNewWord) return true;
    if (entry.SetAside == 0) ++used.newWords;
    used.highestGroup = std::max<int>(used.highestGroup, entry.Due);
    return true;
  });
  if (!damage) return damage.Problem();
  return used;
}

}  // namespace

FileResult<int> AddNewWords(std::string_view name, LessonFileHeader& header, int vocabularyWords) {
  if (const std::optional<std::string> damage = WordCountDamage(vocabularyWords))
    return DamagedFile(kWordFileName, *damage);
  platform::BlockFile file;
  Block block{};
  if (FileResult<> opened = file.Open(name); !opened) return opened.Problem();
  if (FileResult<> read = ReadBlockAt(file, 0, block); !read) return read.Problem();
  FileResult<LessonFileHeader> adopted = AdoptLessonHeader(block, name);
  if (!adopted) return adopted.Problem();
  header = std::move(*adopted);
  const int known = header.TotalWords;
  if (vocabularyWords < known)
    return DamagedFile(name, "made for a longer word list (" + std::to_string(known) + " words; the vocabulary has " +
                                 std::to_string(vocabularyWords) + ")");
  if (vocabularyWords == known) {
    if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
    return 0;
  }

  // The whole file is read first, so that nothing is written into a file found damaged.
  const FileResult<EntryScan> scan = UsedPartScan(header, file, name);
  if (!scan) return scan.Problem();
  const int fileBlocks = scan->blockCount;
  const int blockCount = std::max(fileBlocks, (vocabularyWords - 1) / kEntriesPerBlock + 2);
  std::vector<Block> blocks(static_cast<size_t>(blockCount), Block{});
  blocks[0] = block;
  for (int b = 1; b < fileBlocks; ++b) {
    if (FileResult<> read = ReadBlockAt(file, b, blocks[static_cast<size_t>(b)]); !read) return read.Problem();
  }
  const FileResult<UsedPart> scanned = ReadUsedPart(blocks, header, name);
  if (!scanned) return scanned.Problem();
  const UsedPart& used = *scanned;
  if (used.entries != known)
    return DamagedFile(name,
                       std::to_string(used.entries) + " used entries for a word total of " + std::to_string(known));

  const int added = vocabularyWords - known;
  const int groupSize = std::clamp<int>(header.NewWordsPerLesson, 1, kMaxLessonWords);
  const int groups = (added - 1) / groupSize + 1;
  if (used.highestGroup > INT16_MAX - groups)
    return DamagedFile(name, "New Word group " + std::to_string(used.highestGroup));

  // Every slot after the last word is zero, as in a file built for this vocabulary.
  for (int position = known + 1; position <= (blockCount - 1) * kEntriesPerBlock; ++position) {
    PileEntry entry;
    if (position <= vocabularyWords) {
      entry.Pile = model::kNewWord;
      entry.WordNumber = static_cast<int16_t>(position);
      entry.Due = static_cast<int16_t>(used.highestGroup + (position - known - 1) / groupSize + 1);
    }
    EncodePileEntry(entry, EntryBytes(blocks[static_cast<size_t>(EntryBlock(position))], position));
  }
  header.TotalWords = static_cast<int16_t>(vocabularyWords);
  header.BlockCount = static_cast<int16_t>(blockCount);
  header.PileCount[model::kNewWord] = static_cast<int16_t>(used.newWords + added);
  header.NewWordLessons = static_cast<int16_t>(std::min<int>(header.NewWordLessons + groups, INT16_MAX));
  EncodeLessonFileHeader(header, blocks[0]);

  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  // The grown file reaches the disk as one whole save.
  platform::BlockFile grown;
  if (FileResult<> opened = grown.OpenForSave(name); !opened) return opened.Problem();
  for (int b = 0; b < blockCount; ++b) {
    if (FileResult<> written = WriteBlockAt(grown, b, blocks[static_cast<size_t>(b)]); !written)
      return written.Problem();
  }
  if (FileResult<> closed = grown.Close(); !closed) return closed.Problem();
  return added;
}

}  // namespace storage
