// Checks that keep a damaged lesson file from steering the program out of its tables.
#include "storage/lesson_scan.h"

#include "model/learning_model.h"

namespace storage {
namespace {

std::string Number(int n) { return std::to_string(n); }

}  // namespace

LessonFileHeader AdoptLessonHeader(const Block& block, std::string_view fileName) {
  LessonFileHeader header = DecodeLessonFileHeader(block);
  if (!model::IsValidSessionType(header.SessionType))
    ReportDamagedFile(fileName, "session type " + Number(header.SessionType));
  if (!model::IsValidPile(header.LastPile)) ReportDamagedFile(fileName, "last pile " + Number(header.LastPile));
  if (header.OverflowPile != 0 && !model::IsValidPile(header.OverflowPile))
    ReportDamagedFile(fileName, "overflow pile " + Number(header.OverflowPile));
  if (header.TotalWords < 0 || header.TotalWords > kMaxVocabularyWords)
    ReportDamagedFile(fileName, "word total " + Number(header.TotalWords));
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

}  // namespace storage
