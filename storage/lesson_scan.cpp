// Checks that keep a damaged lesson file from steering the program out of its
// tables, and from being written back.
#include "storage/lesson_scan.h"

#include <bitset>
#include <cstdint>

#include "storage/lesson_damage.h"

namespace storage {

using platform::DamagedFile;
using platform::FileResult;

FileResult<> CheckLessonHeader(const LessonFileHeader& header, std::string_view fileName) {
  if (const std::optional<std::string> damage = HeaderDamage(header)) return DamagedFile(fileName, *damage);
  return {};
}

FileResult<LessonFileHeader> AdoptLessonHeader(const Block& block, std::string_view fileName) {
  LessonFileHeader header = DecodeLessonFileHeader(block);
  if (FileResult<> sound = CheckLessonHeader(header, fileName); !sound) return sound.Problem();
  return header;
}

FileResult<EntryScan> UsedPartScan(const LessonFileHeader& header, int fileBlocks, std::string_view fileName) {
  if (const std::optional<std::string> damage = BlockCountDamage(header, fileBlocks))
    return DamagedFile(fileName, *damage);
  return EntryScan{header.BlockCount, true, header.TotalWords};
}

FileResult<> CheckEntry(const PileEntry& entry, int position, int maxWordNumber, std::string_view fileName) {
  if (const std::optional<std::string> damage = EntryDamage(entry, position, maxWordNumber))
    return DamagedFile(fileName, *damage);
  return {};
}

FileResult<> CheckLessonFileBeforeSave(platform::BlockFile& file, std::string_view fileName) {
  if (file.EndsInPartBlock()) return DamagedFile(fileName, "size not a whole number of blocks");
  const FileResult<int> size = file.SizeInBlocks();
  if (!size) return size.Problem();
  const int blocks = *size;
  if (blocks < 2 || blocks > INT16_MAX) return DamagedFile(fileName, "size of " + std::to_string(blocks) + " blocks");
  Block block{};
  if (FileResult<> read = ReadBlockAt(file, 0, block); !read) return read;
  const LessonFileHeader header = DecodeLessonFileHeader(block);
  if (FileResult<> sound = CheckLessonHeader(header, fileName); !sound) return sound;
  std::bitset<kMaxVocabularyWords + 1> seen;
  int used = 0;
  int firstUnused = 0;
  for (int b = 1; b < blocks; ++b) {
    if (FileResult<> read = ReadBlockAt(file, b, block); !read) return read;
    FileResult<> damage;
    WalkBlockEntries(block, b, [&](int position, const PileEntry& entry) {
      if (entry.WordNumber == 0) {
        if (firstUnused == 0) firstUnused = position;
        return true;
      }
      // The used part is dense: a gap before a used entry would end every scan early.
      if (firstUnused != 0) {
        damage = DamagedFile(fileName, "word number 0 in entry " + std::to_string(firstUnused));
      } else if (FileResult<> sound = CheckEntry(entry, position, kMaxVocabularyWords, fileName); !sound) {
        damage = sound;
      } else if (seen[static_cast<size_t>(entry.WordNumber)]) {
        damage = DamagedFile(fileName, "word number " + std::to_string(entry.WordNumber) + " twice");
      }
      if (!damage) return false;
      seen.set(static_cast<size_t>(entry.WordNumber));
      ++used;
      return true;
    });
    if (!damage) return damage;
  }
  if (used < header.TotalWords)
    return DamagedFile(fileName, "word total " + std::to_string(header.TotalWords) + " for " + std::to_string(used) +
                                     " used entries");
  return {};
}

FileResult<> OpenForRewrite(platform::BlockFile& file, std::string_view fileName) {
  if (FileResult<> opened = file.OpenForSave(fileName); !opened) return opened;
  return CheckLessonFileBeforeSave(file, fileName);
}

}  // namespace storage
