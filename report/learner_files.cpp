// Reading and checking a learner's files for the report.
#include "report/learner_files.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/read_only_file.h"
#include "storage/bytes.h"
#include "storage/lesson_damage.h"

namespace report {
namespace {

std::span<const uint8_t> BlockAt(std::span<const uint8_t> bytes, int block) {
  return bytes.subspan(static_cast<size_t>(block) * storage::kBlockSize, storage::kBlockSize);
}

int WholeBlocks(std::span<const uint8_t> bytes) { return static_cast<int>(bytes.size() / storage::kBlockSize); }

// The trainer's own checks, in its words.
std::optional<FileProblem> CheckHeader(const storage::LessonFileHeader& h, int fileBlocks, std::string_view name) {
  if (const std::optional<std::string> damage = storage::HeaderDamage(h)) return DamagedFile(name, *damage);
  if (const std::optional<std::string> damage = storage::BlockCountDamage(h, fileBlocks))
    return DamagedFile(name, *damage);
  return std::nullopt;
}

// The words the entries name, each from the block the trainer would read it from.
std::optional<FileProblem> DecodeWords(std::span<const uint8_t> bytes, std::string_view name,
                                       std::span<const storage::PileEntry> entries,
                                       std::vector<storage::WordRecord>& words) {
  if (WholeBlocks(bytes) < 1) return IoProblem(name, platform::kIoReadPastEnd);
  const storage::WordFileHeader header = storage::DecodeWordFileHeader(BlockAt(bytes, 0));
  if (const std::optional<std::string> damage = storage::WordCountDamage(header.WordCount))
    return DamagedFile(name, *damage);
  int highest = 0;
  for (const storage::PileEntry& e : entries) highest = std::max<int>(highest, e.WordNumber);
  if (highest > 0 && storage::WordBlock(highest) >= WholeBlocks(bytes)) return IoProblem(name, platform::kIoReadPastEnd);
  words.resize(static_cast<size_t>(highest));
  for (int w = 1; w <= highest; ++w)
    words[static_cast<size_t>(w - 1)] = storage::DecodeWordRecord(
        BlockAt(bytes, storage::WordBlock(w)).subspan(storage::WordOffset(w), storage::kWordRecordSize));
  return std::nullopt;
}

}  // namespace

std::optional<FileProblem> DecodeLessonFile(std::span<const uint8_t> bytes, std::string_view name,
                                            storage::LessonFileHeader& header,
                                            std::vector<storage::PileEntry>& entries) {
  const int blocks = WholeBlocks(bytes);
  if (blocks < 1) return IoProblem(name, platform::kIoReadPastEnd);
  header = storage::DecodeLessonFileHeader(BlockAt(bytes, 0));
  if (std::optional<FileProblem> problem = CheckHeader(header, blocks, name)) return problem;
  entries.clear();
  for (int b = 1; b < blocks; ++b) {
    const std::span<const uint8_t> block = BlockAt(bytes, b);
    for (int slot = 0; slot < storage::kEntriesPerBlock; ++slot) {
      const int position = (b - 1) * storage::kEntriesPerBlock + slot + 1;
      const storage::PileEntry e =
          storage::DecodePileEntry(block.subspan(storage::EntryOffset(position), storage::kPileEntrySize));
      if (e.WordNumber == 0) return std::nullopt;  // the end of the used part
      if (const std::optional<std::string> damage = storage::EntryDamage(e, position, header.TotalWords))
        return DamagedFile(name, *damage);
      entries.push_back(e);
    }
  }
  return std::nullopt;
}

std::vector<std::string> SplitLines(std::span<const uint8_t> bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const uint8_t byte : bytes) {
    if (byte == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(byte));
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

LearnerFilesRead ReadLearnerFiles(const LearnerFileNames& names) {
  LearnerFilesRead result;
  LearnerFiles& files = result.files;

  const platform::FileRead lesson = platform::ReadWholeFile(names.lessonFile);
  if (lesson.error != 0) {
    result.problem = IoProblem(names.lessonFile, lesson.error);
    return result;
  }
  result.problem = DecodeLessonFile(lesson.bytes, names.lessonFile, files.header, files.entries);
  if (result.problem) return result;

  const platform::FileRead vocabulary = platform::ReadWholeFile(names.wordFile);
  if (vocabulary.error != 0) {
    result.problem = IoProblem(names.wordFile, vocabulary.error);
    return result;
  }
  result.problem = DecodeWords(vocabulary.bytes, names.wordFile, files.entries, files.words);
  if (result.problem) return result;

  const platform::FileRead history = platform::ReadWholeFile(names.historyFile);
  if (history.error == platform::kIoFileNotFound) return result;
  if (history.error != 0) {
    result.problem = IoProblem(names.historyFile, history.error);
    return result;
  }
  files.historyLines = SplitLines(history.bytes);
  return result;
}

}  // namespace report
