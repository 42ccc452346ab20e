// SPDX-License-Identifier: GPL-3.0-or-later
// Storage speed: loading a 250-word lesson out of a 2000-word vocabulary, and
// recounting the piles of its lesson file.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_files.h"
#include "model/random.h"
#include "storage/lesson_file.h"
#include "storage/lesson_loading.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace {

constexpr int kWords = 2000;

// A scratch folder holding KELDATA.KV3 with 2000 words and a lesson file in
// which every eighth word (250 in all) is due in Recognized 1x; the header and
// the lesson words in memory.
class Vocabulary {
 public:
  Vocabulary() {
    bench::WriteWordFile(kWords, bench::NumberedWord);
    storage::LessonFileHeader header;
    header.SessionType = 2;
    storage_test::WriteFileBytes("benchl.kv3", bench::LessonFileImage(kWords, header, [](int w) {
                        storage::PileEntry e;
                        e.WordNumber = static_cast<int16_t>(w);
                        e.Pile = w % 8 == 0 ? 9 : 13;
                        e.Due = 1;
                        return e;
                      }));
    header_ = bench::Must(storage::ReadSettings(kLessonFile));
  }

  int LoadLessonWords(int pile, int lessonNumber) {
    return bench::Must(storage::LoadLessonWords(kLessonFile, header_, pile, lessonNumber, random_, words_));
  }
  const storage::LessonWord* Words() const { return words_.data(); }
  void RecountPiles() { bench::Must(storage::RecountPiles(kLessonFile, header_)); }
  const storage::LessonFileHeader& Header() const { return header_; }

 private:
  static constexpr std::string_view kLessonFile = "benchl.kv3";
  bench::ScratchFolder folder_;
  storage::LessonFileHeader header_;
  model::RandomGenerator random_;
  std::vector<storage::LessonWord> words_ = std::vector<storage::LessonWord>(storage::kMaxLessonWords);
};

void BM_LoadLessonWords(benchmark::State& state) {
  Vocabulary vocabulary;
  for (auto _ : state) {
    const int count = vocabulary.LoadLessonWords(9, 1);
    if (count != 250) state.SkipWithError("expected 250 words");
    benchmark::DoNotOptimize(vocabulary.Words());
  }
}
BENCHMARK(BM_LoadLessonWords)->Unit(benchmark::kMicrosecond);

void BM_RecountPiles(benchmark::State& state) {
  Vocabulary vocabulary;
  for (auto _ : state) {
    vocabulary.RecountPiles();
    benchmark::DoNotOptimize(vocabulary.Header().TotalWords);
  }
}
BENCHMARK(BM_RecountPiles)->Unit(benchmark::kMicrosecond);

}  // namespace
