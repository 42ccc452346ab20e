// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that keep a damaged lesson file from steering the program out of its
// tables, and from being written back.
#include "storage/lesson_scan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/files/file_result.h"
#include "platform/files/open_checks.h"
#include "storage/lesson_damage.h"
#include "storage/lesson_file_check.h"

namespace storage {

using platform::DamagedFile;
using platform::FileResult;

// HeaderDamage gives a description when it finds damage and an empty optional otherwise; the
// description becomes the text of the DamagedFile problem.
FileResult<> CheckLessonHeader(const LessonFileHeader& header, std::string_view fileName) {
  if (const std::optional<std::string> damage = HeaderDamage(header)) return DamagedFile(fileName, *damage);
  return {};
}

FileResult<LessonFileHeader> AdoptLessonHeader(const Block& block, std::string_view fileName) {
  LessonFileHeader header = DecodeLessonFileHeader(block);
  if (FileResult<> sound = CheckLessonHeader(header, fileName); !sound) return sound.Problem();
  return header;
}

// Reads no entries itself; it only sets the bounds that ScanEntries then follows. The header is
// the caller's copy in memory, so this also catches one that does not fit the file now open.
FileResult<EntryScan> UsedPartScan(const LessonFileHeader& header, platform::BlockFile& file,
                                   std::string_view fileName) {
  const FileResult<int> fileBlocks = file.SizeInBlocks();
  if (!fileBlocks) return fileBlocks.Problem();
  if (const std::optional<std::string> damage = BlockCountDamage(header, *fileBlocks))
    return DamagedFile(fileName, *damage);
  // BlockCount includes the header block: a value of 4 means data blocks 1 to 3, at most 51
  // entries. TotalWords becomes the highest word number CheckEntry accepts.
  return EntryScan{header.BlockCount, true, header.TotalWords};
}

FileResult<> WriteLessonHeader(platform::BlockFile& file, const LessonFileHeader& header) {
  Block block{};
  // The header's rawBlock supplies the reserved bytes, so block 0 need not be read again before it
  // is written.
  EncodeLessonFileHeader(header, block);
  return WriteBlockAt(file, 0, block);
}

FileResult<> CheckEntry(const PileEntry& entry, int position, int maxWordNumber, std::string_view fileName) {
  if (const std::optional<std::string> damage = EntryDamage(entry, position, maxWordNumber))
    return DamagedFile(fileName, *damage);
  return {};
}

// Only reads the file. The checks run from cheap to costly: the size first, then the whole
// content.
FileResult<> CheckLessonFileBeforeSave(platform::BlockFile& file, std::string_view fileName) {
  // A count of blocks says nothing about leftover bytes, so this is asked separately.
  if (file.EndsInPartBlock()) return DamagedFile(fileName, "size not a whole number of blocks");
  const FileResult<int> size = file.SizeInBlocks();
  if (!size) return size.Problem();
  const int blocks = *size;
  // Refused by its size before any of it is read into memory.
  const int64_t bytesInFile = int64_t{blocks} * static_cast<int64_t>(kBlockSize);
  if (const std::optional<std::string> damage = LessonFileSizeDamage(bytesInFile))
    return DamagedFile(fileName, *damage);
  std::vector<uint8_t> bytes(static_cast<size_t>(blocks) * kBlockSize);
  Block block{};
  for (int b = 0; b < blocks; ++b) {
    if (FileResult<> read = ReadBlockAt(file, b, block); !read) return read;
    // Block b lands at b * kBlockSize, so offsets in the vector equal offsets in the file.
    std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(b) * kBlockSize);
  }
  // The check gets the whole file at once because a word number used twice may sit in two
  // different blocks, which CheckEntry, seeing one entry at a time, cannot notice.
  if (const std::optional<std::string> damage = LessonFileDamage(bytes)) return DamagedFile(fileName, *damage);
  return {};
}

FileResult<> OpenForRewrite(platform::BlockFile& file, std::string_view fileName) {
  // A file larger than any lesson file is refused by its size, before it is read into memory.
  if (const int64_t size = platform::DosFileSize(fileName); size > kMaxLessonFileBytes)
    return DamagedFile(fileName, *LessonFileSizeDamage(size));
  // The size test is made by name before this open; the content check needs the open file and so
  // comes after it. Callers start writing only when both have passed.
  if (FileResult<> opened = file.OpenForSave(fileName); !opened) return opened;
  return CheckLessonFileBeforeSave(file, fileName);
}

}  // namespace storage
