// Test fixture of the storage tests: a fresh temporary folder as the current
// folder, the recording console of the screen tests, and builders of word and
// lesson files.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_state.h"
#include "lessons/random.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "storage/bytes.h"
#include "storage/lesson_file.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/screen/screen_console.h"

namespace storage_test {

using Bytes = std::vector<uint8_t>;

using screen_test::RowOf;

inline constexpr platform::KeyPair kEnter{0x0D, 0};
inline constexpr platform::KeyPair kTab{0x09, 0};
inline constexpr platform::KeyPair kCtrlEnd{0, 0x75};

// The row padded with blanks to 80 columns.
inline std::string Padded(std::string_view text) {
  std::string row(text);
  row.resize(platform::kScreenCols, ' ');
  return row;
}

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The record of word w in the vocabularies the tests build.
inline storage::WordRecord SampleWord(int w) {
  const std::string n = std::to_string(w);
  return storage::WordRecord{"f" + n, "noun", "english " + n, "clue " + n, "first " + n, "second " + n, "t"};
}

// KELDATA.KV3 with words 1..n (three records to a block).
inline void WriteWordFile(int n, std::string_view language = "Ostrel", std::string path = storage::kWordFileName) {
  const int blocks = 1 + (n + 2) / 3;
  Bytes file(static_cast<size_t>(blocks) * storage::kBlockSize, 0);
  storage::EncodeWordFileHeader({std::string(language), static_cast<int16_t>(n), "sample vocabulary"},
                                std::span<uint8_t>(file).first(storage::kBlockSize));
  for (int w = 1; w <= n; ++w) {
    const size_t at = static_cast<size_t>(storage::WordBlock(w)) * storage::kBlockSize + storage::WordOffset(w);
    storage::EncodeWordRecord(SampleWord(w), std::span<uint8_t>(file).subspan(at, storage::kWordRecordSize));
  }
  WriteFileBytes(path, file);
}

// A lesson file with the given entries (entry k at position k) and header.
inline void WriteLessonFile(const std::string& path, storage::LessonFileHeader header,
                            const std::vector<storage::PileEntry>& entries, int extraBlocks = 0) {
  const int n = static_cast<int>(entries.size());
  const int blocks = (n - 1) / storage::kEntriesPerBlock + 2 + extraBlocks;
  if (header.BlockCount == 0) header.BlockCount = static_cast<int16_t>(blocks);
  if (header.TotalWords == 0) header.TotalWords = static_cast<int16_t>(n);
  Bytes file(static_cast<size_t>(blocks) * storage::kBlockSize, 0);
  storage::EncodeLessonFileHeader(header, std::span<uint8_t>(file).first(storage::kBlockSize));
  for (int k = 1; k <= n; ++k) {
    const size_t at = static_cast<size_t>(storage::EntryBlock(k)) * storage::kBlockSize + storage::EntryOffset(k);
    storage::EncodePileEntry(entries[static_cast<size_t>(k - 1)],
                             std::span<uint8_t>(file).subspan(at, storage::kPileEntrySize));
  }
  WriteFileBytes(path, file);
}

inline storage::PileEntry Entry(int w, int pile, int due) {
  storage::PileEntry e;
  e.WordNumber = static_cast<int16_t>(w);
  e.Pile = static_cast<int16_t>(pile);
  e.Due = static_cast<int16_t>(due);
  return e;
}

// The entries of a lesson file as stored, up to the first unused slot.
inline std::vector<storage::PileEntry> StoredEntries(const std::string& path) {
  const Bytes file = ReadFileBytes(path);
  std::vector<storage::PileEntry> entries;
  for (int k = 1;; ++k) {
    const size_t at = static_cast<size_t>(storage::EntryBlock(k)) * storage::kBlockSize + storage::EntryOffset(k);
    if (at + storage::kPileEntrySize > file.size()) break;
    const storage::PileEntry e = storage::DecodePileEntry(std::span<const uint8_t>(file).subspan(at, storage::kPileEntrySize));
    if (e.WordNumber == 0) break;
    entries.push_back(e);
  }
  return entries;
}

inline storage::LessonFileHeader StoredHeader(const std::string& path) {
  const Bytes file = ReadFileBytes(path);
  return storage::DecodeLessonFileHeader(std::span<const uint8_t>(file).first(storage::kBlockSize));
}

inline platform::ClockReading FixedClock() { return {1991, 6, 21, 14, 5, 30, 0}; }

class StorageTest : public screen_test::ScreenTest {
 protected:
  std::filesystem::path startFolder;
  std::filesystem::path folder;

  void SetUp() override {
    startFolder = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaron-storage-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
    ScreenTest::SetUp();
    platform::TakeIoResult();
    platform::FailFileCallForTesting(0, 0);
    platform::SetClockForTesting(FixedClock);
    unsetenv("KELVARON_DRIVE_B");
    app::userName = "abc";
    app::lessonFileName = "abcl.kv3";
    app::historyFileName = "abch.kv3";
    app::quitRequested = false;
    storage::lessonHeader = storage::LessonFileHeader{};
    storage::AllocateLessonWords();
    lessons::randomSeed = 0;
  }

  void TearDown() override {
    ScreenTest::TearDown();
    platform::TakeIoResult();
    platform::FailFileCallForTesting(0, 0);
    platform::SetClockForTesting(nullptr);
    unsetenv("KELVARON_DRIVE_B");
    storage::ReleaseLessonWords();
    std::filesystem::current_path(startFolder);
    std::filesystem::remove_all(folder);
  }

  // Runs the step, which must end the program through the file-error report,
  // and returns the text the report wrote on row 2 (the screen was cleared, the
  // cursor at home, so the report's first line end leads there).
  std::string FatalReport(const std::function<void()>& step) {
    platform::ClearScreen();
    console.delays.clear();
    try {
      step();
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0);
      EXPECT_TRUE(exit.keptScreen) << "the message stays visible after the end";
      EXPECT_EQ(console.delays, std::vector<int>{3000});
      EXPECT_EQ(platform::CursorRow(), 4) << "two line ends follow the message";
      EXPECT_EQ(platform::CursorCol(), 1);
      std::string row = RowOf(platform::Video(), 2);
      row.erase(row.find_last_not_of(' ') + 1);
      return row;
    }
    ADD_FAILURE() << "the program did not end";
    return {};
  }
};

}  // namespace storage_test
