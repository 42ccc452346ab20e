// Storage speed: loading a 250-word lesson out of a 2000-word vocabulary, and
// recounting the piles of its lesson file.
#include <benchmark/benchmark.h>

#include <string>

#include "app/program_state.h"
#include "bench/bench_files.h"
#include "storage/lesson_file.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace {

constexpr int kWords = 2000;

// A scratch folder holding KELDATA.KV3 with 2000 words and a lesson file in
// which every eighth word (250 in all) is due in Recognized 1x.
class Vocabulary {
 public:
  Vocabulary() {
    bench::WriteWordFile(kWords, [](int w) {
      const std::string n = std::to_string(w);
      return storage::WordRecord{"f" + n, "noun", "english " + n, "clue", "first line", "second line", "t"};
    });
    storage::LessonFileHeader header;
    header.SessionType = 2;
    bench::WriteBytes("benchl.kv3", bench::LessonFileImage(kWords, header, [](int w) {
                        storage::PileEntry e;
                        e.WordNumber = static_cast<int16_t>(w);
                        e.Pile = w % 8 == 0 ? 9 : 13;
                        e.Due = 1;
                        return e;
                      }));
    app::lessonFileName = "benchl.kv3";
    storage::ReadSettings();
    storage::AllocateLessonWords();
  }
  ~Vocabulary() { storage::ReleaseLessonWords(); }

 private:
  bench::ScratchFolder folder_;
};

void BM_LoadLessonWords(benchmark::State& state) {
  Vocabulary vocabulary;
  for (auto _ : state) {
    const int count = storage::LoadLessonWords(9, 1);
    if (count != 250) state.SkipWithError("expected 250 words");
    benchmark::DoNotOptimize(storage::lessonWords.data());
  }
}
BENCHMARK(BM_LoadLessonWords)->Unit(benchmark::kMicrosecond);

void BM_RecountPiles(benchmark::State& state) {
  Vocabulary vocabulary;
  for (auto _ : state) {
    storage::RecountPiles();
    benchmark::DoNotOptimize(storage::lessonHeader.TotalWords);
  }
}
BENCHMARK(BM_RecountPiles)->Unit(benchmark::kMicrosecond);

}  // namespace
