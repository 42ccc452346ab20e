// Adding a grown vocabulary's new words to a lesson file in one whole rewrite.
#include "storage/grow_lesson_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/learning_model.h"
#include "storage/checked_file.h"
#include "storage/file_errors.h"
#include "storage/lesson_damage.h"
#include "storage/lesson_scan.h"
#include "storage/word_record.h"

namespace storage {
namespace {

// What the used part of the file holds, as far as the new words depend on it.
struct UsedPart {
  int entries = 0;
  int newWords = 0;       // in the New Word pile and not set aside
  int highestGroup = 0;   // the highest Due in the New Word pile; 0 when it is empty
};

UsedPart ReadUsedPart(const std::vector<Block>& blocks, const LessonFileHeader& header, std::string_view name) {
  UsedPart used;
  const auto blockAt = [&](int b) -> const Block& { return blocks[static_cast<size_t>(b)]; };
  WalkUsedEntries(static_cast<int>(blocks.size()), blockAt, [&](int position, const PileEntry& entry) {
    CheckEntry(entry, position, header.TotalWords, name);
    ++used.entries;
    if (entry.Pile != model::kNewWord) return true;
    if (entry.SetAside == 0) ++used.newWords;
    used.highestGroup = std::max<int>(used.highestGroup, entry.Due);
    return true;
  });
  return used;
}

}  // namespace

int AddNewWords(std::string_view name, LessonFileHeader& header, int vocabularyWords) {
  if (const std::optional<std::string> damage = WordCountDamage(vocabularyWords))
    ReportDamagedFile(kWordFileName, *damage);
  platform::BlockFile file;
  Block block{};
  OpenChecked(file, name);
  ReadBlockChecked(file, 0, block);
  header = AdoptLessonHeader(block, name);
  const int known = header.TotalWords;
  if (vocabularyWords < known)
    ReportDamagedFile(name, "made for a longer word list (" + std::to_string(known) + " words; the vocabulary has " +
                                std::to_string(vocabularyWords) + "): start the learner again");
  if (vocabularyWords == known) {
    CloseChecked(file);
    return 0;
  }

  // The whole file is read first, so that nothing is written into a file found damaged.
  const int fileBlocks = UsedPartScan(header, SizeInBlocksChecked(file), name).blockCount;
  const int blockCount = std::max(fileBlocks, (vocabularyWords - 1) / kEntriesPerBlock + 2);
  std::vector<Block> blocks(static_cast<size_t>(blockCount), Block{});
  blocks[0] = block;
  for (int b = 1; b < fileBlocks; ++b) ReadBlockChecked(file, b, blocks[static_cast<size_t>(b)]);
  const UsedPart used = ReadUsedPart(blocks, header, name);
  if (used.entries != known)
    ReportDamagedFile(name,
                      std::to_string(used.entries) + " used entries for a word total of " + std::to_string(known));

  const int added = vocabularyWords - known;
  const int groupSize = std::clamp<int>(header.NewWordsPerLesson, 1, kMaxLessonWords);
  const int groups = (added - 1) / groupSize + 1;
  if (used.highestGroup > INT16_MAX - groups)
    ReportDamagedFile(name, "New Word group " + std::to_string(used.highestGroup));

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

  CloseChecked(file);
  // The grown file reaches the disk as one whole save.
  platform::BlockFile grown;
  OpenForSaveChecked(grown, name);
  for (int b = 0; b < blockCount; ++b) WriteBlockChecked(grown, b, blocks[static_cast<size_t>(b)]);
  CloseChecked(grown);
  return added;
}

}  // namespace storage
