// The word listing's storage work on a 2000-word vocabulary: the English index
// rebuild after an edit, and an English-order listing's first page and paging.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "storage/english_index.h"
#include "storage/lesson_file.h"
#include "storage/lesson_loading.h"
#include "storage/selection_list.h"
#include "storage/word_file.h"

namespace {

constexpr int kWords = 2000;

// English renderings in no useful order, so the sort has work to do.
storage::WordRecord ScatteredWord(int w) {
  const int key = (w * 7919) % 10007;
  return storage::WordRecord{"f" + std::to_string(w), "gismu", "word " + std::to_string(key),
                             "clue", "first", "second", "t"};
}

void WriteVocabulary() {
  bench::WriteWordFile(kWords, ScatteredWord);
  storage::LessonFileHeader header;
  header.TotalWords = kWords;
  storage_test::WriteFileBytes("abcl.kv3", bench::LessonFileImage(kWords, header, [](int w) {
                      storage::PileEntry e;
                      e.WordNumber = static_cast<int16_t>(w);
                      e.Pile = 13;
                      e.Due = 1;
                      return e;
                    }));
  bench::Must(storage::RebuildEnglishIndex(kWords));
}

void BM_RebuildEnglishIndex(benchmark::State& state) {
  bench::ScratchFolder folder;
  WriteVocabulary();
  for (auto _ : state) bench::Must(storage::RebuildEnglishIndex(kWords));
}
BENCHMARK(BM_RebuildEnglishIndex)->Unit(benchmark::kMillisecond);

// Marks all words, orders them by the index and loads the first batch of four.
void BM_EnglishListingFirstScreen(benchmark::State& state) {
  bench::ScratchFolder folder;
  WriteVocabulary();
  const storage::LessonFileHeader header = bench::Must(storage::ReadSettings("abcl.kv3"));
  auto list = std::make_unique<storage::SelectionList>();
  std::vector<storage::LessonWord> words(4);
  for (auto _ : state) {
    storage::ClearSelection(*list, kWords);
    const int count = bench::Must(storage::MarkPileWords("abcl.kv3", header, 0, 0, list->Selected));
    bench::Must(storage::BuildOrderedList(storage::ListSource::EnglishIndex, kWords, *list));
    const int loaded = bench::Must(storage::LoadPageEntries("abcl.kv3", header, list->ListWord, 4, 1, count, words));
    bench::Must(storage::LoadWordRecords(std::span(words).first(static_cast<size_t>(loaded))));
  }
}
BENCHMARK(BM_EnglishListingFirstScreen)->Unit(benchmark::kMillisecond);

// Every batch of four loaded in turn, as PGDN to the end does.
void BM_EnglishListingPagingToTheEnd(benchmark::State& state) {
  bench::ScratchFolder folder;
  WriteVocabulary();
  const storage::LessonFileHeader header = bench::Must(storage::ReadSettings("abcl.kv3"));
  auto list = std::make_unique<storage::SelectionList>();
  storage::ClearSelection(*list, kWords);
  const int count = bench::Must(storage::MarkPileWords("abcl.kv3", header, 0, 0, list->Selected));
  bench::Must(storage::BuildOrderedList(storage::ListSource::EnglishIndex, kWords, *list));
  std::vector<storage::LessonWord> words(4);
  for (auto _ : state) {
    for (int batch = 1; batch <= kWords / 4; ++batch) {
      const int loaded =
          bench::Must(storage::LoadPageEntries("abcl.kv3", header, list->ListWord, 4, batch, count, words));
      bench::Must(storage::LoadWordRecords(std::span(words).first(static_cast<size_t>(loaded))));
    }
  }
}
BENCHMARK(BM_EnglishListingPagingToTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
