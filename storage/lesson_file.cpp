// SPDX-License-Identifier: GPL-3.0-or-later
// The operations that read, write, recount and release a lesson file's piles,
// and save a lesson's entries. Every rewrite checks the whole file first and
// reaches the disk as one whole save.
#include "storage/lesson_file.h"

#include <algorithm>

#include "model/learning_model.h"
#include "platform/files/file_result.h"
#include "storage/lesson_scan.h"

namespace storage {
namespace {

using platform::DamagedFile;
using platform::FileResult;

// The pile entries of the words into their slots.
FileResult<> WriteLessonEntries(platform::BlockFile& file, std::string_view name, std::span<const LessonWord> words) {
  Block block{};
  const FileResult<int> blocks = file.SizeInBlocks();
  if (!blocks) return blocks.Problem();
  // An entry is only ever written into a slot the file already has.
  const int slots = (*blocks - 1) * kEntriesPerBlock;
  for (const LessonWord& word : words) {
    const int w = word.entry.WordNumber;
    // The word number itself selects the block and the slot, so it is tested before EntryBlock and
    // EntryBytes use it.
    if (w < 1 || w > slots) return DamagedFile(name, "no entry for word number " + std::to_string(w));
    // The block also holds other words' entries, so it is read, changed in one slot and written
    // back. Reading afresh for each word keeps the earlier change when two words share a block.
    if (FileResult<> read = ReadBlockAt(file, EntryBlock(w), block); !read) return read;
    EncodePileEntry(word.entry, EntryBytes(block, w));
    if (FileResult<> written = WriteBlockAt(file, EntryBlock(w), block); !written) return written;
  }
  return {};
}

}  // namespace

FileResult<LessonFileHeader> ReadSettings(std::string_view fileName) {
  platform::BlockFile file;
  Block block{};
  if (FileResult<> opened = file.Open(fileName); !opened) return opened.Problem();
  if (FileResult<> read = ReadBlockAt(file, 0, block); !read) return read.Problem();
  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  return AdoptLessonHeader(block, fileName);
}

FileResult<> WriteSettings(std::string_view fileName, const LessonFileHeader& header) {
  platform::BlockFile file;
  if (FileResult<> opened = OpenForRewrite(file, fileName); !opened) return opened;
  if (FileResult<> written = WriteLessonHeader(file, header); !written) return written;
  return file.Close();
}

FileResult<> RecountPiles(std::string_view name, LessonFileHeader& lessonHeader) {
  platform::BlockFile file;
  if (FileResult<> opened = OpenForRewrite(file, name); !opened) return opened;
  const FileResult<int> size = file.SizeInBlocks();
  if (!size) return size.Problem();
  const int blocks = *size;
  // Tested before the cast below: BlockCount has 16 bits, and 32768 would turn into -32768.
  if (blocks > INT16_MAX) return DamagedFile(name, "size of " + std::to_string(blocks) + " blocks");
  lessonHeader.BlockCount = static_cast<int16_t>(blocks);
  // Cleared because the scan only adds. The caller's header is already changed here, so after a
  // failure it can hold partial counts.
  lessonHeader.PileCount.fill(0);
  int total = 0;
  const EntryScan scan{blocks, false, std::min(kMaxVocabularyWords, (blocks - 1) * kEntriesPerBlock)};
  FileResult<> counted = ScanEntries(file, name, scan, [&](PileEntry& entry) -> FileResult<bool> {
    if (++total > kMaxVocabularyWords)
      return DamagedFile(name, "more than " + std::to_string(kMaxVocabularyWords) + " words");
    // A New Word entry that is set aside counts in the total but in no pile, so the pile counts
    // can add up to less than TotalWords: 10 words with 2 such entries give 8.
    if (!(entry.Pile == model::kNewWord && entry.SetAside != 0))
      ++lessonHeader.PileCount[static_cast<size_t>(entry.Pile)];
    return true;
  });
  if (!counted) return counted;
  // The cast loses nothing: the scan has ended with a problem if total passed kMaxVocabularyWords.
  lessonHeader.TotalWords = static_cast<int16_t>(total);
  if (FileResult<> written = WriteLessonHeader(file, lessonHeader); !written) return written;
  return file.Close();
}

// Leaves the header alone, so the pile counts in the file stay as they were even when an entry's
// Pile has changed.
FileResult<> SaveLessonWords(std::string_view name, std::span<const LessonWord> words) {
  platform::BlockFile file;
  if (FileResult<> opened = OpenForRewrite(file, name); !opened) return opened;
  if (FileResult<> written = WriteLessonEntries(file, name, words); !written) return written;
  return file.Close();
}

FileResult<> SaveLessonResults(std::string_view name, const LessonFileHeader& header,
                               std::span<const LessonWord> words) {
  platform::BlockFile file;
  if (FileResult<> opened = OpenForRewrite(file, name); !opened) return opened;
  if (FileResult<> written = WriteLessonEntries(file, name, words); !written) return written;
  if (FileResult<> written = WriteLessonHeader(file, header); !written) return written;
  return file.Close();
}

FileResult<> ReleaseErrorPiles(std::string_view name, LessonFileHeader& lessonHeader) {
  platform::BlockFile file;
  Block block{};
  if (FileResult<> opened = OpenForRewrite(file, name); !opened) return opened;
  if (FileResult<> read = ReadBlockAt(file, 0, block); !read) return read;
  FileResult<LessonFileHeader> adopted = AdoptLessonHeader(block, name);
  if (!adopted) return adopted.Problem();
  // The caller's header is replaced by the file's, so changes not yet saved in it are lost;
  // everything below works on the fresh values.
  lessonHeader = std::move(*adopted);
  const FileResult<EntryScan> scan = UsedPartScan(lessonHeader, file, name);
  if (!scan) return scan.Problem();
  LessonFileHeader& h = lessonHeader;
  const int type = h.SessionType;
  FileResult<> released = ScanEntries(file, name, *scan, [&](PileEntry& entry) {
    if (!model::IsErrorPile(entry.Pile)) return true;
    CountUp(entry.ErrorReleases);
    // Taken off the old pile before entry.Pile changes and added to the new one after, so the sum
    // of the counts stays the same.
    --h.PileCount[static_cast<size_t>(entry.Pile)];
    // With DropBackErrors set, error words go to the one drop-back pile, except in a New Word
    // review, where the model's destination for the session type and pile holds whatever the
    // setting.
    const int release = (type != model::kNewWordReview && h.DropBackErrors != 0) ? model::kDropBack
                                                                                : model::Destination(type, entry.Pile);
    entry.Pile = static_cast<int16_t>(release);
    ++h.PileCount[static_cast<size_t>(release)];
    return true;
  });
  if (!released) return released;
  // Encoded after the scan, since the pile counts are final only now. The block still holds block
  // 0 as read above, because the scan was not given it.
  EncodeLessonFileHeader(h, block);
  if (FileResult<> written = WriteBlockAt(file, 0, block); !written) return written;
  return file.Close();
}

}  // namespace storage
