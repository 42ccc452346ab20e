// A learner's files as the report reads them, read-only: the lesson file's header
// and pile entries, the words of the vocabulary, and the lines of the history log.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "report/file_problem.h"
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
  std::vector<storage::WordRecord> words;    // words[w - 1] is word number w
  std::vector<std::string> historyLines;     // code page 437, without line ends; none without a log
};

// Reads all three files. A missing history log is no problem (the log may be
// switched off); a missing or damaged lesson or word file is.
platform::FileResult<LearnerFiles> ReadLearnerFiles(const LearnerFileNames& names);

// The checks the trainer makes of a lesson file before it trusts it: the header
// fields that steer it through its tables, the block count, and every used
// entry's pile and word number. Fills `header` and `entries` when sound.
platform::FileResult<> DecodeLessonFile(std::span<const uint8_t> bytes, std::string_view fileName,
                                        storage::LessonFileHeader& header, std::vector<storage::PileEntry>& entries);

// The history log's lines, split at CR LF (a bare LF too).
std::vector<std::string> SplitLines(std::span<const uint8_t> bytes);

}  // namespace report
