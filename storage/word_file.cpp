// Reading the word data file's header and records, and writing back one edited record.
#include "storage/word_file.h"

#include <algorithm>
#include <string>

#include "storage/checked_file.h"
#include "storage/file_errors.h"
#include "storage/lesson_damage.h"

namespace storage {
namespace {

// A word number below 1 has no record; numbers past the end fail on the read.
void CheckWordNumber(int w) {
  if (w < 1) ReportDamagedFile(kWordFileName, "word number " + std::to_string(w) + " asked for");
}

}  // namespace

WordFileHeader ReadWordFileHeader() {
  platform::BlockFile file;
  Block block{};
  OpenChecked(file, kWordFileName, platform::OpenMode::ReadOnly);
  ReadBlockChecked(file, 0, block);
  CloseChecked(file);
  WordFileHeader header = DecodeWordFileHeader(block);
  if (const std::optional<std::string> damage = WordCountDamage(header.WordCount))
    ReportDamagedFile(kWordFileName, *damage);
  return header;
}

void LoadWordRecords(std::span<LessonWord> words) {
  platform::BlockFile file;
  Block block{};
  OpenChecked(file, kWordFileName, platform::OpenMode::ReadOnly);
  for (LessonWord& word : words) {
    const int w = word.entry.WordNumber;
    CheckWordNumber(w);
    ReadBlockChecked(file, WordBlock(w), block);
    word.word = DecodeWordRecord(WordBytes(block, w));
    word.ResultPile = 0;
  }
  CloseChecked(file);
}

void WriteWordRecord(const LessonWord& word) {
  const int w = word.entry.WordNumber;
  CheckWordNumber(w);
  // The whole file is saved, so an interruption leaves the old record or the new one.
  platform::BlockFile file;
  Block block{};
  OpenForSaveChecked(file, kWordFileName);
  ReadBlockChecked(file, WordBlock(w), block);
  // The record goes back as it was read, with only the edited texts in it.
  ReplaceChangedTexts(word.word, WordBytes(block, w));
  WriteBlockChecked(file, WordBlock(w), block);
  CloseChecked(file);
}

}  // namespace storage
