// The benchmarks' scratch folder and their word and lesson files, made with the
// test-support pieces from words and entries computed by number.
#pragma once

#include <cstdlib>
#include <functional>
#include <vector>

#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"

namespace bench {

// A fresh temporary folder made current for the benchmark's lifetime.
class ScratchFolder : public storage_test::ScratchFolder {
 public:
  ScratchFolder() {
    if (!Enter("kelvaron-bench")) std::abort();
  }
};

// KELDATA.KV3 with words 1..count made by `word`.
inline void WriteWordFile(int count, const std::function<storage::WordRecord(int)>& word) {
  std::vector<storage::WordRecord> words;
  for (int w = 1; w <= count; ++w) words.push_back(word(w));
  storage_test::WriteWordFile(storage::kWordFileName, {"Ostrel", static_cast<int16_t>(count), "bench"}, words);
}

// The image of a lesson file for words 1..count: the header (its BlockCount and
// TotalWords set from the entries) and the entry of each word made by `entry`.
inline storage_test::Bytes LessonFileImage(int count, storage::LessonFileHeader header,
                                           const std::function<storage::PileEntry(int)>& entry) {
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= count; ++w) entries.push_back(entry(w));
  header.BlockCount = 0;
  header.TotalWords = 0;
  return storage_test::LessonFileImage(header, entries);
}

}  // namespace bench
