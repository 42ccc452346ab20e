// SPDX-License-Identifier: GPL-3.0-or-later
// The word listing's storage work on a 2000-word vocabulary: the English index
// rebuild after an edit (on made-up words, and on real ones from Debian's
// German-English dictionary where it is installed), and an English-order
// listing's first page and paging.
//
// The rebuild's budget is 2 ms wall for 2000 real words. It reads the word
// file in one bounded read (reading each of its 667 blocks took 1.96-2.20 ms
// wall), decodes only each word's English, and sorts keys held in capitals
// with their first eight bytes as one number, so that nearly every comparison
// is one integer comparison, in the order (equal keys included) of comparing
// in capitals letter by letter; most of what is left is the whole save with
// fsync, measured alone as BM_IndexSaveFloor.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_files.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp437.h"
#include "storage/english_index.h"
#include "storage/index_entry.h"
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

constexpr char kDictionary[] = "/usr/share/dictd/freedict-deu-eng.dict.dz";

// The English of an entry's first translation line: without its leading
// domain in brackets, its word class tags and the other translations.
std::string FirstTranslation(std::string line) {
  line.erase(0, line.find_first_not_of(' '));
  while (line.starts_with("[")) {
    const size_t close = line.find("] ");
    if (close == std::string::npos) return {};
    line.erase(0, close + 2);
  }
  for (const char* end : {" <", " ,", " ;", " [", " {"}) line = line.substr(0, line.find(end));
  return line;
}

// Calls `entry` with each head word and first translation of the dictionary;
// false when it is missing.
bool ForEachEntry(const std::function<void(const std::string&, const std::string&)>& entry) {
  gzFile dict = gzopen(kDictionary, "rb");
  if (!dict) return false;
  std::array<char, 4096> buffer{};
  std::string head;
  while (gzgets(dict, buffer.data(), static_cast<int>(buffer.size()))) {
    std::string line(buffer.data());
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!head.empty()) {
      if (const std::string english = FirstTranslation(line); !english.empty()) entry(head, english);
      head.clear();
    } else if (!line.empty() && line[0] != ' ' && line.find(" /") != std::string::npos) {
      head = line.substr(0, line.find(" /"));
    }
  }
  gzclose(dict);
  return true;
}

// 2000 entries spread evenly over the dictionary, head word and first
// translation as code page 437; none when the dictionary is missing. Read
// twice, so that only the chosen words are held.
std::vector<storage::WordRecord> DictionaryWords() {
  size_t count = 0;
  auto convertible = [](const std::string& head, const std::string& english) {
    size_t bad = 0;
    return platform::Utf8ToCp437(head, bad) && platform::Utf8ToCp437(english, bad);
  };
  if (!ForEachEntry([&](const std::string& head, const std::string& english) { count += convertible(head, english); }))
    return {};
  if (count < static_cast<size_t>(kWords)) return {};
  std::vector<storage::WordRecord> words;
  size_t at = 0;
  ForEachEntry([&](const std::string& head, const std::string& english) {
    if (!convertible(head, english)) return;
    if (words.size() < static_cast<size_t>(kWords) && at++ == words.size() * count / kWords) {
      size_t bad = 0;
      words.push_back({platform::Utf8ToCp437(head, bad)->substr(0, 9), "n",
                       platform::Utf8ToCp437(english, bad)->substr(0, 20), "clue", "first", "second", "t"});
    }
  });
  return words;
}

void BM_RebuildEnglishIndexRealWords(benchmark::State& state) {
  const std::vector<storage::WordRecord> words = DictionaryWords();
  if (words.empty()) {
    state.SkipWithError("no dictionary: install dict-freedict-deu-eng");
    return;
  }
  bench::ScratchFolder folder;
  bench::WriteWordFile(kWords, [&words](int w) { return words[static_cast<size_t>(w - 1)]; });
  bench::Must(storage::RebuildEnglishIndex(kWords));
  for (auto _ : state) bench::Must(storage::RebuildEnglishIndex(kWords));
}
BENCHMARK(BM_RebuildEnglishIndexRealWords)->Unit(benchmark::kMillisecond);

// The floor of any rebuild: the index's bytes (2000 entries, 91 blocks) saved
// whole beside the old file, flushed and renamed over it.
void BM_IndexSaveFloor(benchmark::State& state) {
  bench::ScratchFolder folder;
  const std::vector<uint8_t> bytes(91 * storage::kBlockSize, 'x');
  for (auto _ : state)
    if (platform::WriteWholeFile(storage::kEnglishIndexName, bytes) != 0) state.SkipWithError("cannot save");
}
BENCHMARK(BM_IndexSaveFloor)->Unit(benchmark::kMillisecond);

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
