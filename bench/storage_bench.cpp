// Storage speed: loading a 250-word lesson out of a 2000-word vocabulary, and
// recounting the piles of its lesson file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/program_state.h"
#include "storage/bytes.h"
#include "storage/lesson_file.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace {

constexpr int kWords = 2000;

void WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A scratch folder holding KELDATA.KV3 with 2000 words and a lesson file in
// which every eighth word (250 in all) is due in Recognized 1x.
class Vocabulary {
 public:
  Vocabulary() : start_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaron-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::current_path(folder_);

    std::vector<uint8_t> words(static_cast<size_t>(1 + (kWords + 2) / 3) * storage::kBlockSize, 0);
    storage::EncodeWordFileHeader({"Ostrel", kWords, "bench"}, std::span<uint8_t>(words).first(storage::kBlockSize));
    for (int w = 1; w <= kWords; ++w) {
      const std::string n = std::to_string(w);
      const size_t at = static_cast<size_t>(storage::WordBlock(w)) * storage::kBlockSize + storage::WordOffset(w);
      storage::EncodeWordRecord({"f" + n, "noun", "english " + n, "clue", "first line", "second line", "t"},
                                std::span<uint8_t>(words).subspan(at, storage::kWordRecordSize));
    }
    WriteBytes(storage::kWordFileName, words);

    const int blocks = (kWords - 1) / storage::kEntriesPerBlock + 2;
    std::vector<uint8_t> lesson(static_cast<size_t>(blocks) * storage::kBlockSize, 0);
    storage::LessonFileHeader header;
    header.BlockCount = static_cast<int16_t>(blocks);
    header.TotalWords = kWords;
    header.SessionType = 2;
    storage::EncodeLessonFileHeader(header, std::span<uint8_t>(lesson).first(storage::kBlockSize));
    for (int w = 1; w <= kWords; ++w) {
      storage::PileEntry e;
      e.WordNumber = static_cast<int16_t>(w);
      e.Pile = w % 8 == 0 ? 9 : 13;
      e.Due = 1;
      const size_t at = static_cast<size_t>(storage::EntryBlock(w)) * storage::kBlockSize + storage::EntryOffset(w);
      storage::EncodePileEntry(e, std::span<uint8_t>(lesson).subspan(at, storage::kPileEntrySize));
    }
    WriteBytes("benchl.kv3", lesson);
    app::lessonFileName = "benchl.kv3";
    storage::ReadSettings();
    storage::AllocateLessonWords();
  }
  ~Vocabulary() {
    storage::ReleaseLessonWords();
    std::filesystem::current_path(start_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path start_;
  std::filesystem::path folder_;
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
