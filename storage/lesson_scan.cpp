// Checks that keep a damaged lesson file from steering the program out of its
// tables, and from being written back.
#include "storage/lesson_scan.h"

#include <array>
#include <bitset>
#include <cstdint>

#include "model/learning_model.h"

namespace storage {
namespace {

std::string Number(int n) { return std::to_string(n); }

// A header field with the range of values the program's screens and counters
// can leave in it.
struct HeaderLimit {
  std::string_view field;
  int (*value)(const LessonFileHeader&);
  int low;
  int high;
};

constexpr std::array<HeaderLimit, 14> kHeaderLimits{{
    {"session", [](const LessonFileHeader& h) -> int { return h.Session; }, 1, INT16_MAX},
    {"total sessions", [](const LessonFileHeader& h) -> int { return h.TotalSessions; }, 1, INT16_MAX},
    {"maximum lesson size", [](const LessonFileHeader& h) -> int { return h.MaxLessonSize; }, 0, 999},
    {"practice errors", [](const LessonFileHeader& h) -> int { return h.PracticeErrors; }, 1, 99},
    {"new words per lesson", [](const LessonFileHeader& h) -> int { return h.NewWordsPerLesson; }, 1, 250},
    {"under control sample", [](const LessonFileHeader& h) -> int { return h.UnderControlSample; }, 0, kMaxVocabularyWords},
    {"normal colour", [](const LessonFileHeader& h) -> int { return h.ColorNormal; }, 0, 255},
    {"emphasized colour", [](const LessonFileHeader& h) -> int { return h.ColorEmphasized; }, 0, 255},
    {"entry colour", [](const LessonFileHeader& h) -> int { return h.ColorEntry; }, 0, 255},
    {"recognition typo retry", [](const LessonFileHeader& h) -> int { return h.RecogTypoRetry; }, 0, 1},
    {"recall typo retry", [](const LessonFileHeader& h) -> int { return h.RecallTypoRetry; }, 0, 1},
    {"skip new words", [](const LessonFileHeader& h) -> int { return h.SkipNewWords; }, 0, 1},
    {"drop back errors", [](const LessonFileHeader& h) -> int { return h.DropBackErrors; }, 0, 1},
    {"history log", [](const LessonFileHeader& h) -> int { return h.HistoryOn; }, 0, 1},
}};

}  // namespace

void CheckLessonHeader(const LessonFileHeader& header, std::string_view fileName) {
  if (!model::IsValidSessionType(header.SessionType))
    ReportDamagedFile(fileName, "session type " + Number(header.SessionType));
  if (!model::IsValidPile(header.LastPile)) ReportDamagedFile(fileName, "last pile " + Number(header.LastPile));
  if (header.OverflowPile != 0 && !model::IsValidPile(header.OverflowPile))
    ReportDamagedFile(fileName, "overflow pile " + Number(header.OverflowPile));
  if (header.TotalWords < 0 || header.TotalWords > kMaxVocabularyWords)
    ReportDamagedFile(fileName, "word total " + Number(header.TotalWords));
  for (const HeaderLimit& limit : kHeaderLimits) {
    const int value = limit.value(header);
    if (value < limit.low || value > limit.high) ReportDamagedFile(fileName, std::string(limit.field) + " " + Number(value));
  }
  if (header.NewWordOrder != 0 && header.NewWordOrder != 'R' && header.NewWordOrder != 'O')
    ReportDamagedFile(fileName, "new word order " + Number(header.NewWordOrder));
}

LessonFileHeader AdoptLessonHeader(const Block& block, std::string_view fileName) {
  LessonFileHeader header = DecodeLessonFileHeader(block);
  CheckLessonHeader(header, fileName);
  return header;
}

EntryScan UsedPartScan(const LessonFileHeader& header, int fileBlocks, std::string_view fileName) {
  if (header.BlockCount != fileBlocks)
    ReportDamagedFile(fileName, "block count " + Number(header.BlockCount) + " for " + Number(fileBlocks) + " blocks");
  return EntryScan{header.BlockCount, true, header.TotalWords};
}

void CheckEntry(const PileEntry& entry, int position, int maxWordNumber, std::string_view fileName) {
  if (!model::IsValidPile(entry.Pile))
    ReportDamagedFile(fileName, "pile " + Number(entry.Pile) + " in entry " + Number(position));
  if (entry.WordNumber < 1 || entry.WordNumber > maxWordNumber)
    ReportDamagedFile(fileName, "word number " + Number(entry.WordNumber) + " in entry " + Number(position));
}

void CheckLessonFileBeforeSave(platform::BlockFile& file, std::string_view fileName) {
  if (file.EndsInPartBlock()) ReportDamagedFile(fileName, "size not a whole number of blocks");
  const int blocks = SizeInBlocksChecked(file);
  if (blocks < 2 || blocks > INT16_MAX) ReportDamagedFile(fileName, "size of " + Number(blocks) + " blocks");
  Block block{};
  ReadBlockChecked(file, 0, block);
  const LessonFileHeader header = DecodeLessonFileHeader(block);
  CheckLessonHeader(header, fileName);
  std::bitset<kMaxVocabularyWords + 1> seen;
  int used = 0;
  int firstUnused = 0;
  for (int b = 1; b < blocks; ++b) {
    ReadBlockChecked(file, b, block);
    for (int slot = 0; slot < kEntriesPerBlock; ++slot) {
      const int position = (b - 1) * kEntriesPerBlock + slot + 1;
      const PileEntry entry = DecodePileEntry(EntryBytes(block, position));
      if (entry.WordNumber == 0) {
        if (firstUnused == 0) firstUnused = position;
        continue;
      }
      // The used part is dense: a gap before a used entry would end every scan early.
      if (firstUnused != 0) ReportDamagedFile(fileName, "word number 0 in entry " + Number(firstUnused));
      CheckEntry(entry, position, kMaxVocabularyWords, fileName);
      if (seen[static_cast<size_t>(entry.WordNumber)])
        ReportDamagedFile(fileName, "word number " + Number(entry.WordNumber) + " twice");
      seen.set(static_cast<size_t>(entry.WordNumber));
      ++used;
    }
  }
  if (used < header.TotalWords)
    ReportDamagedFile(fileName, "word total " + Number(header.TotalWords) + " for " + Number(used) + " used entries");
}

}  // namespace storage
