// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and checking a learner's files for the report.
#include "report/learner_files.h"

#include <algorithm>
#include <array>

#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "platform/files/open_checks.h"
#include "platform/files/read_only_file.h"
#include "storage/bytes.h"
#include "storage/history_log.h"
#include "storage/lesson_damage.h"
#include "storage/lesson_file_check.h"

namespace report {
namespace {

std::span<const uint8_t> BlockAt(std::span<const uint8_t> bytes, int block) {
  return bytes.subspan(static_cast<size_t>(block) * storage::kBlockSize, storage::kBlockSize);
}

int WholeBlocks(std::span<const uint8_t> bytes) { return static_cast<int>(bytes.size() / storage::kBlockSize); }

// The trainer's own check of the whole file, in its words: what the trainer
// signs in on, the report reads. A BlockCount the file does not have is not
// damage to either (the trainer's recount sets it); the entries are the file's.
platform::FileResult<> CheckLessonFile(std::span<const uint8_t> bytes, std::string_view name) {
  if (const std::optional<std::string> damage = storage::LessonFileDamage(bytes)) return DamagedFile(name, *damage);
  return {};
}

// The words the entries name that the report can show, those that ever
// failed, each from the block the trainer would read it from: a vocabulary of
// thousands of words is mostly of words never missed, so only the blocks of
// these are read.
platform::FileResult<> DecodeWords(const platform::ReadOnlyFile& file, std::string_view name,
                                   std::span<const storage::PileEntry> entries,
                                   std::map<int, storage::WordRecord>& words) {
  const int64_t wholeBlocks = file.Size() / static_cast<int64_t>(storage::kBlockSize);
  // An empty or cut vocabulary is the vocabulary's damage, in the trainer's words.
  if (const std::optional<std::string> damage = storage::WordFileShapeDamage(file.Size(), -1))
    return DamagedFile(name, *damage);
  std::array<uint8_t, storage::kBlockSize> block{};
  if (platform::FileResult<> read = file.ReadAt(0, block); !read) return read;
  const storage::WordFileHeader header = storage::DecodeWordFileHeader(block);
  if (const std::optional<std::string> damage = storage::WordCountDamage(header.WordCount))
    return DamagedFile(name, *damage);
  // The trainer's rule for the word file's shape, so both refuse a cut vocabulary alike.
  if (const std::optional<std::string> damage = storage::WordFileShapeDamage(file.Size(), header.WordCount))
    return DamagedFile(name, *damage);
  int highest = 0;
  for (const storage::PileEntry& e : entries) highest = std::max<int>(highest, e.WordNumber);
  if (highest > 0 && storage::WordBlock(highest) >= wholeBlocks) return IoProblem(name, platform::kIoReadPastEnd);
  for (const storage::PileEntry& e : entries)
    if (EverFailed(e)) words[e.WordNumber];
  // In the order of the words, their blocks a run at a time: blocks close
  // together in one read, which costs less than a read of each, in room that
  // does not grow with the vocabulary.
  constexpr int kRunBlocks = 128, kGapBlocks = 8;
  std::vector<uint8_t> run;
  for (auto word = words.begin(); word != words.end();) {
    const int first = storage::WordBlock(word->first);
    int last = first;
    auto runEnd = word;
    for (; runEnd != words.end(); ++runEnd) {
      const int b = storage::WordBlock(runEnd->first);
      if (b - last > kGapBlocks || b - first >= kRunBlocks) break;
      last = b;
    }
    run.resize(static_cast<size_t>(last - first + 1) * storage::kBlockSize);
    if (platform::FileResult<> read = file.ReadAt(int64_t{first} * static_cast<int64_t>(storage::kBlockSize), run); !read)
      return read;
    for (; word != runEnd; ++word) {
      const size_t at = static_cast<size_t>(storage::WordBlock(word->first) - first) * storage::kBlockSize +
                        storage::WordOffset(word->first);
      word->second = storage::DecodeWordRecord(std::span<const uint8_t>(run).subspan(at, storage::kWordRecordSize));
    }
  }
  return {};
}

}  // namespace

platform::FileResult<> DecodeLessonFile(std::span<const uint8_t> bytes, std::string_view name,
                                        storage::LessonFileHeader& header, std::vector<storage::PileEntry>& entries) {
  if (platform::FileResult<> sound = CheckLessonFile(bytes, name); !sound) return sound;
  const int blocks = WholeBlocks(bytes);
  header = storage::DecodeLessonFileHeader(BlockAt(bytes, 0));
  entries.clear();
  entries.reserve(static_cast<size_t>(header.TotalWords));  // checked above: 0 up to the largest vocabulary
  platform::FileResult<> problem;
  const auto blockAt = [&](int b) { return BlockAt(bytes, b); };
  storage::WalkUsedEntries(blocks, blockAt, [&](int position, const storage::PileEntry& e) {
    if (const std::optional<std::string> damage = storage::EntryDamage(e, position, storage::kMaxVocabularyWords)) {
      problem = DamagedFile(name, *damage);
      return false;
    }
    entries.push_back(e);
    return true;
  });
  return problem;
}

platform::FileResult<LearnerFiles> ReadLearnerFiles(const LearnerFileNames& names, const HistoryPieceSink& historyPiece) {
  LearnerFiles files;

  // Each file is read only within the largest size its format has.
  if (const int64_t size = platform::DosFileSize(names.lessonFile); size > storage::kMaxLessonFileBytes)
    return platform::DamagedFile(names.lessonFile, *storage::LessonFileSizeDamage(size));
  const platform::FileResult<std::vector<uint8_t>> lesson =
      platform::ReadWholeFile(names.lessonFile, storage::kMaxLessonFileBytes);
  if (!lesson) return lesson.Problem();
  if (platform::FileResult<> decoded = DecodeLessonFile(*lesson, names.lessonFile, files.header, files.entries);
      !decoded)
    return decoded.Problem();

  const platform::FileResult<platform::ReadOnlyFile> vocabulary =
      platform::ReadOnlyFile::Open(names.wordFile, platform::kMaxBlockFileBytes);
  if (!vocabulary) return vocabulary.Problem();
  if (platform::FileResult<> decoded = DecodeWords(*vocabulary, names.wordFile, files.entries, files.failedWords); !decoded)
    return decoded.Problem();

  const platform::FileResult<> history =
      platform::ReadFileInPieces(names.historyFile, storage::kMaxHistoryLogBytes, historyPiece);
  if (!history && history.Problem().number == platform::kIoFileNotFound) return files;
  if (!history) return history.Problem();
  return files;
}

}  // namespace report
