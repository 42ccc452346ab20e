// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-file check of a lesson file's bytes.
#include "storage/lesson_file_check.h"

#include <bitset>

#include "platform/files/file_result.h"
#include "platform/files/read_only_file.h"
#include "storage/bytes.h"
#include "storage/lesson_damage.h"
#include "storage/lesson_records.h"

namespace storage {

// Judges a whole lesson file held in memory: its size, its header, then its entries in file order,
// and last the number of used entries against the header's total. The first fault found ends the
// check and is returned as text. ReadSoundLessonFile puts a size test before the read and the full
// check after it, so its callers receive only bytes that passed.
std::optional<std::string> LessonFileSizeDamage(int64_t bytes) {
  if (bytes % static_cast<int64_t>(kBlockSize) != 0) return "size not a whole number of blocks";
  const int64_t blocks = bytes / static_cast<int64_t>(kBlockSize);
  if (blocks < 2 || blocks > kMaxLessonFileBlocks) return "size of " + std::to_string(blocks) + " blocks";
  return std::nullopt;
}

std::optional<std::string> LessonFileDamage(std::span<const uint8_t> bytes) {
  if (std::optional<std::string> damage = LessonFileSizeDamage(static_cast<int64_t>(bytes.size()))) return damage;
  const auto blocks = static_cast<int64_t>(bytes.size() / kBlockSize);
  const LessonFileHeader header = DecodeLessonFileHeader(bytes.first(kBlockSize));
  if (std::optional<std::string> damage = HeaderDamage(header)) return damage;
  // One bit per word number, indexed by the number itself, so bit 0 stays unused.
  std::bitset<kMaxVocabularyWords + 1> seen;
  int used = 0;
  int firstUnused = 0;
  // What is wrong with one entry of the walk, or nothing.
  auto entryDamage = [&](int position, const PileEntry& entry) -> std::optional<std::string> {
    if (entry.WordNumber == 0) {
      if (firstUnused == 0) firstUnused = position;
      return std::nullopt;
    }
    // The used part is dense: a gap before a used entry would end every scan early.
    if (firstUnused != 0) return "word number 0 in entry " + std::to_string(firstUnused);
    if (std::optional<std::string> damage = EntryDamage(entry, position, kMaxVocabularyWords)) return damage;
    // The bitset is indexed only after EntryDamage has held the number to 1..2000.
    if (seen[static_cast<size_t>(entry.WordNumber)]) return "word number " + std::to_string(entry.WordNumber) + " twice";
    seen.set(static_cast<size_t>(entry.WordNumber));
    ++used;
    return std::nullopt;
  };
  std::optional<std::string> damage;
  for (int64_t b = 1; b < blocks && !damage; ++b)
    WalkBlockEntries(bytes.subspan(static_cast<size_t>(b) * kBlockSize, kBlockSize), static_cast<int>(b),
                     [&](int position, const PileEntry& entry) {
                       damage = entryDamage(position, entry);
                       // False asks the walk to stop at the first damage, and the loop condition
                       // then passes over the remaining blocks, so a later sound entry cannot
                       // overwrite it.
                       return !damage;
                     });
  if (damage) return damage;
  // More used entries than the total pass: with a total of 5, 4 used are damage and 6 are not.
  if (used < header.TotalWords)
    return "word total " + std::to_string(header.TotalWords) + " for " + std::to_string(used) + " used entries";
  return std::nullopt;
}

platform::FileResult<std::vector<uint8_t>> ReadSoundLessonFile(std::string_view fileName) {
  // A size above the limit also fails LessonFileSizeDamage, by its remainder or its block count,
  // so the text dereferenced here exists.
  if (const int64_t size = platform::DosFileSize(fileName); size > kMaxLessonFileBytes)
    return platform::DamagedFile(fileName, *LessonFileSizeDamage(size));
  platform::FileResult<std::vector<uint8_t>> bytes = platform::ReadWholeFile(fileName, kMaxLessonFileBytes);
  if (!bytes) return bytes;
  if (const std::optional<std::string> damage = LessonFileDamage(*bytes)) return platform::DamagedFile(fileName, *damage);
  return bytes;
}

}  // namespace storage
