// A learner's files as the report reads them, read-only: the lesson file's header
// and pile entries, the words of the vocabulary, and the lines of the history log.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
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
};

// The history log's lines (code page 437, without line ends) as it is read.
using HistoryLineSink = std::function<void(std::string_view line)>;

// Reads all three files; the history log a piece at a time, each of its lines
// given to `historyLine`, so that no log is held whole. A missing history log
// is no problem (the log may be switched off); a missing or damaged lesson or
// word file is.
platform::FileResult<LearnerFiles> ReadLearnerFiles(const LearnerFileNames& names, const HistoryLineSink& historyLine);

// The checks the trainer makes of a lesson file before it trusts it: the header
// fields that steer it through its tables, the block count, and every used
// entry's pile and word number. Fills `header` and `entries` when sound.
platform::FileResult<> DecodeLessonFile(std::span<const uint8_t> bytes, std::string_view fileName,
                                        storage::LessonFileHeader& header, std::vector<storage::PileEntry>& entries);

// Splits text into lines as its pieces arrive: at CR LF, or a bare LF; a last
// line without an end counts too. A line longer than kLongestLine is cut
// there, so that a file without line ends cannot fill memory.
class LineSplitter {
 public:
  static constexpr size_t kLongestLine = 4096;  // history lines are 80 columns
  explicit LineSplitter(const HistoryLineSink& line) : line_(line) {}
  void Add(std::span<const uint8_t> piece);
  void Finish();

 private:
  const HistoryLineSink& line_;
  std::string pending_;
  bool cut_ = false;  // the pending line reached its longest: the rest is dropped
};

}  // namespace report
