// Scratch folders and file images shared by the benchmarks.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "storage/bytes.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace bench {

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh temporary folder made current for the benchmark's lifetime.
class ScratchFolder {
 public:
  ScratchFolder() : start_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaron-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(start_);
    std::filesystem::remove_all(folder_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path start_;
  std::filesystem::path folder_;
};

// KELDATA.KV3 with words 1..count made by `word`.
inline void WriteWordFile(int count, const std::function<storage::WordRecord(int)>& word) {
  std::vector<uint8_t> bytes(static_cast<size_t>(1 + (count + 2) / 3) * storage::kBlockSize, 0);
  storage::EncodeWordFileHeader({"Ostrel", static_cast<int16_t>(count), "bench"},
                                std::span<uint8_t>(bytes).first(storage::kBlockSize));
  for (int w = 1; w <= count; ++w) {
    const size_t at = static_cast<size_t>(storage::WordBlock(w)) * storage::kBlockSize + storage::WordOffset(w);
    storage::EncodeWordRecord(word(w), std::span<uint8_t>(bytes).subspan(at, storage::kWordRecordSize));
  }
  WriteBytes(storage::kWordFileName, bytes);
}

// The image of a lesson file for words 1..count: the header (its BlockCount and
// TotalWords set here) and the entry of each word made by `entry`.
inline std::vector<uint8_t> LessonFileImage(int count, storage::LessonFileHeader header,
                                            const std::function<storage::PileEntry(int)>& entry) {
  const int blocks = (count - 1) / storage::kEntriesPerBlock + 2;
  std::vector<uint8_t> bytes(static_cast<size_t>(blocks) * storage::kBlockSize, 0);
  header.BlockCount = static_cast<int16_t>(blocks);
  header.TotalWords = static_cast<int16_t>(count);
  storage::EncodeLessonFileHeader(header, std::span<uint8_t>(bytes).first(storage::kBlockSize));
  for (int w = 1; w <= count; ++w) {
    const size_t at = static_cast<size_t>(storage::EntryBlock(w)) * storage::kBlockSize + storage::EntryOffset(w);
    storage::EncodePileEntry(entry(w), std::span<uint8_t>(bytes).subspan(at, storage::kPileEntrySize));
  }
  return bytes;
}

}  // namespace bench
