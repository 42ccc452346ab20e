// Checks that keep a damaged lesson file from steering the program out of its
// tables, and from being written back.
#include "storage/lesson_scan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/open_checks.h"
#include "storage/lesson_damage.h"
#include "storage/lesson_file_check.h"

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
  if (blocks < 2 || blocks > kMaxLessonFileBlocks)
    ReportDamagedFile(fileName, "size of " + std::to_string(blocks) + " blocks");
  std::vector<uint8_t> bytes(static_cast<size_t>(blocks) * kBlockSize);
  Block block{};
  for (int b = 0; b < blocks; ++b) {
    ReadBlockChecked(file, b, block);
    std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(b) * kBlockSize);
  }
  if (const std::optional<std::string> damage = LessonFileDamage(bytes)) ReportDamagedFile(fileName, *damage);
}

void OpenForRewrite(platform::BlockFile& file, std::string_view fileName) {
  // A file larger than any lesson file is refused by its size, before it is read into memory.
  if (const int64_t size = platform::DosFileSize(fileName); size > kMaxLessonFileBytes)
    ReportDamagedFile(fileName, *LessonFileSizeDamage(size));
  OpenForSaveChecked(file, fileName);
  CheckLessonFileBeforeSave(file, fileName);
}

}  // namespace storage
