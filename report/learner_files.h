// SPDX-License-Identifier: GPL-3.0-or-later
// A learner's files as the report reads them, read-only: the lesson file's header
// and pile entries, the words of the vocabulary, and the lines of the history log.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_result_fwd.h"
#include "report/file_problem_text.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace report {

struct LearnerFileNames {
  std::string lessonFile;   // e.g. "b:annal.kv3"
  std::string historyFile;  // e.g. "b:annah.kv3"
  std::string wordFile = storage::kWordFileName;
};

struct LearnerFiles {
  storage::LessonFileHeader header;
  std::vector<storage::PileEntry> entries;   // the used part, in file order
  std::map<int, storage::WordRecord> failedWords;  // by word number: the words that ever failed
};

// Whether a word ever failed: only such words are among the hardest.
inline bool EverFailed(const storage::PileEntry& e) { return e.RecogFailures + e.RecallFailures + e.ErrorReleases > 0; }

// The history log's bytes as they are read, a piece at a time.
using HistoryPieceSink = std::function<void(std::span<const uint8_t> piece)>;

// Reads all three files; the history log a piece at a time, each piece given
// to `historyPiece`, so that no log is held whole. A missing history log
// is no problem (the log may be switched off); a missing or damaged lesson or
// word file is.
platform::FileResult<LearnerFiles> ReadLearnerFiles(const LearnerFileNames& names, const HistoryPieceSink& historyPiece);

// The checks the trainer makes of a lesson file before it trusts it: the header
// fields that steer it through its tables, the block count, and every used
// entry's pile and word number. Fills `header` and `entries` when sound.
platform::FileResult<> DecodeLessonFile(std::span<const uint8_t> bytes, std::string_view fileName,
                                        storage::LessonFileHeader& header, std::vector<storage::PileEntry>& entries);

}  // namespace report
