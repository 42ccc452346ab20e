// The operations that read, write, recount and release a lesson file's piles,
// and save a lesson's entries. Every rewrite checks the whole file first and
// reaches the disk as one whole save.
#include "storage/lesson_file.h"

#include <algorithm>

#include "model/learning_model.h"
#include "storage/lesson_scan.h"

namespace storage {
namespace {

// The pile entries of the words into their slots.
void WriteLessonEntries(platform::BlockFile& file, std::string_view name, std::span<const LessonWord> words) {
  Block block{};
  // An entry is only ever written into a slot the file already has.
  const int slots = (SizeInBlocksChecked(file) - 1) * kEntriesPerBlock;
  for (const LessonWord& word : words) {
    const int w = word.entry.WordNumber;
    if (w < 1 || w > slots) ReportDamagedFile(name, "no entry for word number " + std::to_string(w));
    ReadBlockChecked(file, EntryBlock(w), block);
    EncodePileEntry(word.entry, EntryBytes(block, w));
    WriteBlockChecked(file, EntryBlock(w), block);
  }
}

void WriteHeader(platform::BlockFile& file, const LessonFileHeader& header) {
  Block block{};
  EncodeLessonFileHeader(header, block);
  WriteBlockChecked(file, 0, block);
}

}  // namespace

LessonFileHeader ReadSettings(std::string_view fileName) {
  platform::BlockFile file;
  Block block{};
  OpenChecked(file, fileName);
  ReadBlockChecked(file, 0, block);
  CloseChecked(file);
  return AdoptLessonHeader(block, fileName);
}

void WriteSettings(std::string_view fileName, const LessonFileHeader& header) {
  platform::BlockFile file;
  OpenForRewrite(file, fileName);
  WriteHeader(file, header);
  CloseChecked(file);
}

void RecountPiles(std::string_view name, LessonFileHeader& lessonHeader) {
  platform::BlockFile file;
  OpenForRewrite(file, name);
  const int blocks = SizeInBlocksChecked(file);
  if (blocks > INT16_MAX) ReportDamagedFile(name, "size of " + std::to_string(blocks) + " blocks");
  lessonHeader.BlockCount = static_cast<int16_t>(blocks);
  lessonHeader.PileCount.fill(0);
  int total = 0;
  const EntryScan scan{blocks, false, std::min(kMaxVocabularyWords, (blocks - 1) * kEntriesPerBlock)};
  ScanEntries(file, name, scan, [&](PileEntry& entry) {
    if (++total > kMaxVocabularyWords) ReportDamagedFile(name, "more than " + std::to_string(kMaxVocabularyWords) + " words");
    if (!(entry.Pile == model::kNewWord && entry.SetAside != 0)) ++lessonHeader.PileCount[static_cast<size_t>(entry.Pile)];
    return true;
  });
  lessonHeader.TotalWords = static_cast<int16_t>(total);
  WriteHeader(file, lessonHeader);
  CloseChecked(file);
}

void SaveLessonWords(std::string_view name, std::span<const LessonWord> words) {
  platform::BlockFile file;
  OpenForRewrite(file, name);
  WriteLessonEntries(file, name, words);
  CloseChecked(file);
}

void SaveLessonResults(std::string_view name, const LessonFileHeader& header, std::span<const LessonWord> words) {
  platform::BlockFile file;
  OpenForRewrite(file, name);
  WriteLessonEntries(file, name, words);
  WriteHeader(file, header);
  CloseChecked(file);
}

void ReleaseErrorPiles(std::string_view name, LessonFileHeader& lessonHeader) {
  platform::BlockFile file;
  Block block{};
  OpenForRewrite(file, name);
  ReadBlockChecked(file, 0, block);
  lessonHeader = AdoptLessonHeader(block, name);
  const EntryScan scan = UsedPartScan(lessonHeader, SizeInBlocksChecked(file), name);
  LessonFileHeader& h = lessonHeader;
  const int type = h.SessionType;
  ScanEntries(file, name, scan, [&](PileEntry& entry) {
    if (!model::IsErrorPile(entry.Pile)) return true;
    CountUp(entry.ErrorReleases);
    --h.PileCount[static_cast<size_t>(entry.Pile)];
    const int release = (type != model::kNewWordReview && h.DropBackErrors != 0) ? model::kDropBack
                                                                                : model::Destination(type, entry.Pile);
    entry.Pile = static_cast<int16_t>(release);
    ++h.PileCount[static_cast<size_t>(release)];
    return true;
  });
  EncodeLessonFileHeader(h, block);
  WriteBlockChecked(file, 0, block);
  CloseChecked(file);
}

}  // namespace storage
