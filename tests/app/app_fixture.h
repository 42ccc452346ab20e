// Test fixture for the start-up and main menu: a scratch folder with a small
// vocabulary, the recording console of the screen tests, and a run of the
// whole program.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "platform/console.h"
#include "storage/bytes.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/screen/screen_console.h"

namespace apptest {

using platform::KeyPair;
using platform::VideoMemory;

inline constexpr uint8_t kAltH = 0x23;
inline constexpr uint8_t kAltQ = 0x10;
inline constexpr char kEnter = '\r';
inline constexpr char kTab = '\t';
inline constexpr char kEsc = 0x1B;

inline std::string Text(const VideoMemory& screen, int row, int col, int width) {
  std::string out;
  for (int c = col; c < col + width && c <= platform::kScreenCols; ++c) out.push_back(static_cast<char>(screen.at(row, c).ch));
  return out;
}
inline uint8_t Attr(const VideoMemory& screen, int row, int col) { return screen.at(row, col).attr; }
inline bool RowBlank(const VideoMemory& screen, int row) {
  return Text(screen, row, 1, 80) == std::string(80, ' ');
}

struct Colors {
  int16_t normal = 0x02, emphasized = 0x0A, entry = 0x20;
};

enum class Ending { Exited, KeysRanOut };

class AppTest : public screen_test::ScreenTest {
 protected:
  static constexpr int kWords = 5;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = std::filesystem::temp_directory_path() / ("kelvaron_app_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    WriteVocabulary();
    ScreenTest::SetUp();
  }

  void TearDown() override {
    unsetenv("KELVARON_DRIVE_B");
    ScreenTest::TearDown();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Runs the program until it ends or the scripted keys run out.
  Ending Run(std::vector<std::string> parameters = {}) {
    try {
      app::RunProgram(parameters);
    } catch (const platform::ProgramExit& exit) {
      exitCode = exit.code;
      keptScreen = exit.keptScreen;
      return Ending::Exited;
    } catch (const platform::KeysExhausted&) {
      return Ending::KeysRanOut;
    }
    return Ending::Exited;  // not reached: the program never returns
  }

  void WriteVocabulary() {
    std::vector<uint8_t> bytes(storage::kBlockSize * (1 + (kWords + 2) / 3), 0);
    storage::WordFileHeader header;
    header.LanguageName = "Ostrel";
    header.WordCount = kWords;
    header.Description = "Test words";
    storage::EncodeWordFileHeader(header, std::span(bytes).first(storage::kBlockSize));
    for (int w = 1; w <= kWords; ++w) {
      storage::WordRecord word;
      word.Foreign = "ostr" + std::to_string(w);
      word.English = "word" + std::to_string(w);
      word.WordClass = "noun";
      const size_t at = storage::kBlockSize * static_cast<size_t>(storage::WordBlock(w)) + storage::WordOffset(w);
      storage::EncodeWordRecord(word, std::span(bytes).subspan(at, storage::kWordRecordSize));
    }
    WriteFile(folder_ / "KELDATA.KV3", bytes);
  }

  // A lesson file of an existing user: every word in the New Word pile, group 1.
  void WriteLessonFile(const std::filesystem::path& path, Colors colors = {}) {
    std::vector<uint8_t> bytes(storage::kBlockSize * 2, 0);
    storage::LessonFileHeader header;
    header.NewWordLessons = 1;
    header.BlockCount = 2;
    header.PileCount[13] = kWords;
    header.LanguageName = "Ostrel";
    header.Description = "Test words";
    header.TotalWords = kWords;
    header.NewWordsPerLesson = 20;
    header.ColorNormal = colors.normal;
    header.ColorEmphasized = colors.emphasized;
    header.ColorEntry = colors.entry;
    storage::EncodeLessonFileHeader(header, std::span(bytes).first(storage::kBlockSize));
    for (int w = 1; w <= kWords; ++w) {
      storage::PileEntry entry;
      entry.Pile = 13;
      entry.WordNumber = static_cast<int16_t>(w);
      entry.Due = 1;
      const size_t at = storage::kBlockSize * static_cast<size_t>(storage::EntryBlock(w)) + storage::EntryOffset(w);
      storage::EncodePileEntry(entry, std::span(bytes).subspan(at, storage::kPileEntrySize));
    }
    WriteFile(path, bytes);
  }

  static void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  const std::filesystem::path& folder() const { return folder_; }

  int exitCode = -1;
  bool keptScreen = false;

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

}  // namespace apptest
