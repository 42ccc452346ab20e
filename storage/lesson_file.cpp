// The personal lesson file's header in memory and the operations that read,
// write, recount and release its piles, and save a lesson's entries. Every
// rewrite checks the whole file first and reaches the disk as one whole save.
#include "storage/lesson_file.h"

#include <algorithm>

#include "app/program_state.h"
#include "lessons/learning_model.h"
#include "storage/lesson_scan.h"

namespace storage {

LessonFileHeader lessonHeader;
std::vector<LessonWord> lessonWords;

void AllocateLessonWords() { lessonWords.assign(kMaxLessonWords, LessonWord{}); }

void ReleaseLessonWords() {
  lessonWords.clear();
  lessonWords.shrink_to_fit();
}

namespace {

// Damage is reported here, before any of it could be written back.
void OpenForRewrite(platform::BlockFile& file, const std::string& name) {
  OpenForSaveChecked(file, name);
  CheckLessonFileBeforeSave(file, name);
}

// The pile entries of lessonWords[0..count) into their slots.
void WriteLessonEntries(platform::BlockFile& file, const std::string& name, int count) {
  count = std::clamp(count, 0, static_cast<int>(lessonWords.size()));
  Block block{};
  // An entry is only ever written into a slot the file already has.
  const int slots = (SizeInBlocksChecked(file) - 1) * kEntriesPerBlock;
  for (const LessonWord& word : std::span(lessonWords).first(static_cast<size_t>(count))) {
    const int w = word.entry.WordNumber;
    if (w < 1 || w > slots) ReportDamagedFile(name, "no entry for word number " + std::to_string(w));
    ReadBlockChecked(file, EntryBlock(w), block);
    EncodePileEntry(word.entry, EntryBytes(block, w));
    WriteBlockChecked(file, EntryBlock(w), block);
  }
}

void WriteHeader(platform::BlockFile& file) {
  Block block{};
  EncodeLessonFileHeader(lessonHeader, block);
  WriteBlockChecked(file, 0, block);
}

}  // namespace

void ReadSettings() {
  platform::BlockFile file;
  Block block{};
  OpenChecked(file, app::lessonFileName);
  ReadBlockChecked(file, 0, block);
  CloseChecked(file);
  lessonHeader = AdoptLessonHeader(block, app::lessonFileName);
}

void WriteSettings() {
  platform::BlockFile file;
  OpenForRewrite(file, app::lessonFileName);
  WriteHeader(file);
  CloseChecked(file);
}

void RecountPiles() {
  const std::string& name = app::lessonFileName;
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
    if (!(entry.Pile == lessons::kNewWord && entry.SetAside != 0)) ++lessonHeader.PileCount[static_cast<size_t>(entry.Pile)];
    return true;
  });
  lessonHeader.TotalWords = static_cast<int16_t>(total);
  WriteHeader(file);
  CloseChecked(file);
}

void SaveLessonWords(int count) {
  platform::BlockFile file;
  OpenForRewrite(file, app::lessonFileName);
  WriteLessonEntries(file, app::lessonFileName, count);
  CloseChecked(file);
}

void SaveLessonResults(int count) {
  platform::BlockFile file;
  OpenForRewrite(file, app::lessonFileName);
  WriteLessonEntries(file, app::lessonFileName, count);
  WriteHeader(file);
  CloseChecked(file);
}

void ReleaseErrorPiles() {
  const std::string& name = app::lessonFileName;
  platform::BlockFile file;
  Block block{};
  OpenForRewrite(file, name);
  ReadBlockChecked(file, 0, block);
  lessonHeader = AdoptLessonHeader(block, name);
  const EntryScan scan = UsedPartScan(lessonHeader, SizeInBlocksChecked(file), name);
  LessonFileHeader& h = lessonHeader;
  const int type = h.SessionType;
  ScanEntries(file, name, scan, [&](PileEntry& entry) {
    if (!lessons::IsErrorPile(entry.Pile)) return true;
    CountUp(entry.ErrorReleases);
    --h.PileCount[static_cast<size_t>(entry.Pile)];
    const int release = (type != lessons::kNewWordReview && h.DropBackErrors != 0) ? lessons::kDropBack
                                                                                  : lessons::Destination(type, entry.Pile);
    entry.Pile = static_cast<int16_t>(release);
    ++h.PileCount[static_cast<size_t>(release)];
    return true;
  });
  EncodeLessonFileHeader(h, block);
  WriteBlockChecked(file, 0, block);
  CloseChecked(file);
}

}  // namespace storage
