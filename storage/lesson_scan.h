// SPDX-License-Identifier: GPL-3.0-or-later
// Shared steps of the lesson file operations: the header checks, and the scan of
// pile entries that refuses damaged entries and writes back changed blocks.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "storage/block_io.h"
#include "storage/lesson_records.h"

namespace storage {

// Decodes block 0 and refuses a damaged header.
platform::FileResult<LessonFileHeader> AdoptLessonHeader(const Block& block, std::string_view fileName);

// Refuses a header holding a value no screen of the program stores.
platform::FileResult<> CheckLessonHeader(const LessonFileHeader& header, std::string_view fileName);

// The whole-file check made before a lesson file is rewritten, so that damage
// is reported instead of written back: a size of whole blocks (2 at least), a
// sound header, entries in piles 1..14 with word numbers of 1..2000 each at most
// once, no unused entry before a used one, and no fewer used entries than the
// header's TotalWords.
platform::FileResult<> CheckLessonFileBeforeSave(platform::BlockFile& file, std::string_view fileName);
// Opens a lesson file for a whole save after that check, so that damage is
// reported before any of it could be written back.
platform::FileResult<> OpenForRewrite(platform::BlockFile& file, std::string_view fileName);

// Encodes the header into block 0 of the open file.
platform::FileResult<> WriteLessonHeader(platform::BlockFile& file, const LessonFileHeader& header);

// A used entry (WordNumber > 0 is checked by the caller) with a pile outside
// 1..14 or a word number above maxWordNumber is damage. `position` counts from 1.
platform::FileResult<> CheckEntry(const PileEntry& entry, int position, int maxWordNumber, std::string_view fileName);

struct EntryScan {
  int blockCount = 0;       // blocks 1 .. blockCount-1 are scanned
  bool stopAtUnused = true;  // the first WordNumber 0 ends the used part
  int maxWordNumber = 0;
};

// The scan of the used part that the header describes. It trusts BlockCount
// only when that matches the open file's size in blocks.
platform::FileResult<EntryScan> UsedPartScan(const LessonFileHeader& header, platform::BlockFile& file,
                                             std::string_view fileName);

// Visits the used entries in file order; visit(entry) returns false to end the
// scan (or a problem, which ends it too and is returned). An entry the visitor
// changed is written back with its block.
template <class Visit>
platform::FileResult<> ScanEntries(platform::BlockFile& file, std::string_view fileName, const EntryScan& scan,
                                   Visit&& visit) {
  Block block{};
  for (int b = 1; b < scan.blockCount; ++b) {
    if (platform::FileResult<> read = ReadBlockAt(file, b, block); !read) return read;
    bool changed = false;
    platform::FileResult<> stopped;
    const bool more = WalkBlockEntries(block, b, [&](int position, PileEntry entry) {
      if (entry.WordNumber == 0) return !scan.stopAtUnused;
      stopped = CheckEntry(entry, position, scan.maxWordNumber, fileName);
      if (!stopped) return false;
      const PileEntry before = entry;
      platform::FileResult<bool> step = visit(entry);
      if (!step) {
        stopped = step.Problem();
        return false;
      }
      if (!(entry == before)) {
        EncodePileEntry(entry, EntryBytes(block, position));
        changed = true;
      }
      return *step;
    });
    if (!stopped) return stopped;
    if (changed) {
      if (platform::FileResult<> written = WriteBlockAt(file, b, block); !written) return written;
    }
    if (!more) return {};
  }
  return {};
}

}  // namespace storage
