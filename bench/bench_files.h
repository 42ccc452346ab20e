// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' scratch folder and their word and lesson files, made with the
// test-support pieces from words and entries computed by number; and the
// figures they share: a median, and what kelvaron-peak measured of a child.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "platform/files/file_result.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"

namespace bench {

// The value of a file call a benchmark depends on; a failure stops the run.
template <class T>
T Must(platform::FileResult<T> result) {
  if (!result) std::abort();
  return std::move(result).Value();
}
inline void Must(platform::FileResult<> result) {
  if (!result) std::abort();
}

// The median of measured figures (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The peak memory (KiB) and CPU time (ms) kelvaron-peak wrote for the program
// it ran; a CPU time of -1 when it wrote none.
struct PeakResult {
  long peakKib = 0;
  double cpuMs = -1;
};

inline PeakResult ReadPeak(const char* path) {
  PeakResult result;
  if (std::FILE* file = std::fopen(path, "r")) {
    if (std::fscanf(file, "%ld %lf", &result.peakKib, &result.cpuMs) != 2) result.cpuMs = -1;
    std::fclose(file);
  }
  return result;
}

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

// Word n of the benchmarks' plain vocabularies: "f<n>", English "english <n>".
inline storage::WordRecord NumberedWord(int n) {
  const std::string text = std::to_string(n);
  return storage::WordRecord{"f" + text, "noun", "english " + text, "clue", "first line", "second line", "t"};
}

// One lesson line of a history log at the log's columns, as a drill writes it.
inline std::string LessonLogLine(int month, int day, int year, int session, const char* pile, int correct, int words,
                                 bool recall) {
  char line[96];
  std::snprintf(line, sizeof line, "%02d/%02d/%04d 18:30%6d  %-15s%6d%6d%6d  %-21s", month, day, year, session, pile,
                correct, words, (correct * 200 + words) / (words * 2), recall ? "Recall     " : "Recognition");
  return line;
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

// Words 1..count ("f<n>", English "english <n>") written as KELDATA.KV3, all
// of them due as one New Word group of a lesson file whose image is returned.
struct NewWordGroup {
  std::map<std::string, std::string> answers;  // foreign word -> English
  storage_test::Bytes lessonFile;
};

inline NewWordGroup WriteNewWordGroup(int count) {
  NewWordGroup group;
  WriteWordFile(count, [&group](int w) {
    const std::string n = std::to_string(w);
    group.answers["f" + n] = "english " + n;
    return storage::WordRecord{"f" + n, "noun", "english " + n, "clue " + n, "first line", "second line", ""};
  });
  storage::LessonFileHeader header;
  header.PileCount[13] = static_cast<int16_t>(count);
  header.NewWordLessons = 1;
  header.NewWordsPerLesson = static_cast<int16_t>(count);
  header.HistoryOn = 0;
  group.lessonFile = LessonFileImage(count, header, [](int w) {
    storage::PileEntry e;
    e.WordNumber = static_cast<int16_t>(w);
    e.Pile = 13;
    e.Due = 1;
    return e;
  });
  return group;
}

}  // namespace bench
