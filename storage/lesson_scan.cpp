// Checks that keep a damaged lesson file from steering the program out of its
// tables, and from being written back.
#include "storage/lesson_scan.h"

#include <bitset>
#include <cstdint>

#include "storage/lesson_damage.h"

namespace storage {

void CheckLessonHeader(const LessonFileHeader& header, std::string_view fileName) {
  if (const std::optional<std::string> damage = HeaderDamage(header)) ReportDamagedFile(fileName, *damage);
}

LessonFileHeader AdoptLessonHeader(const Block& block, std::string_view fileName) {
  LessonFileHeader header = DecodeLessonFileHeader(block);
  CheckLessonHeader(header, fileName);
  return header;
}

EntryScan UsedPartScan(const LessonFileHeader& header, int fileBlocks, std::string_view fileName) {
  if (const std::optional<std::string> damage = BlockCountDamage(header, fileBlocks))
    ReportDamagedFile(fileName, *damage);
  return EntryScan{header.BlockCount, true, header.TotalWords};
}

void CheckEntry(const PileEntry& entry, int position, int maxWordNumber, std::string_view fileName) {
  if (const std::optional<std::string> damage = EntryDamage(entry, position, maxWordNumber))
    ReportDamagedFile(fileName, *damage);
}

void CheckLessonFileBeforeSave(platform::BlockFile& file, std::string_view fileName) {
  if (file.EndsInPartBlock()) ReportDamagedFile(fileName, "size not a whole number of blocks");
  const int blocks = SizeInBlocksChecked(file);
  if (blocks < 2 || blocks > INT16_MAX) ReportDamagedFile(fileName, "size of " + std::to_string(blocks) + " blocks");
  Block block{};
  ReadBlockChecked(file, 0, block);
  const LessonFileHeader header = DecodeLessonFileHeader(block);
  CheckLessonHeader(header, fileName);
  std::bitset<kMaxVocabularyWords + 1> seen;
  int used = 0;
  int firstUnused = 0;
  for (int b = 1; b < blocks; ++b) {
    ReadBlockChecked(file, b, block);
    WalkBlockEntries(block, b, [&](int position, const PileEntry& entry) {
      if (entry.WordNumber == 0) {
        if (firstUnused == 0) firstUnused = position;
        return true;
      }
      // The used part is dense: a gap before a used entry would end every scan early.
      if (firstUnused != 0) ReportDamagedFile(fileName, "word number 0 in entry " + std::to_string(firstUnused));
      CheckEntry(entry, position, kMaxVocabularyWords, fileName);
      if (seen[static_cast<size_t>(entry.WordNumber)])
        ReportDamagedFile(fileName, "word number " + std::to_string(entry.WordNumber) + " twice");
      seen.set(static_cast<size_t>(entry.WordNumber));
      ++used;
      return true;
    });
  }
  if (used < header.TotalWords)
    ReportDamagedFile(fileName, "word total " + std::to_string(header.TotalWords) + " for " + std::to_string(used) +
                                    " used entries");
}

void OpenForRewrite(platform::BlockFile& file, std::string_view fileName) {
  OpenForSaveChecked(file, fileName);
  CheckLessonFileBeforeSave(file, fileName);
}

}  // namespace storage
