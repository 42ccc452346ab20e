// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture for the start-up and main menu: a scratch folder with a small
// vocabulary, the recording console of the screen tests, and a run of the
// whole program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "platform/console/console.h"
#include "platform/keys/keys.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_console.h"

namespace apptest {

using platform::KeyPair;
using platform::VideoMemory;

inline constexpr uint8_t kAltH = platform::keys::kAltH.ext;
inline constexpr uint8_t kAltQ = platform::keys::kAltQ.ext;
inline constexpr char kEnter = '\r';
inline constexpr char kTab = '\t';
inline constexpr char kEsc = 0x1B;

using screen_test::RowText;
using screen_test::Attr;
inline bool RowBlank(const VideoMemory& screen, int row) {
  return RowText(screen, row, 1, 80) == std::string(80, ' ');
}

struct Colors {
  int16_t normal = 0x02, emphasized = 0x0A, entry = 0x20;
};

enum class Ending { Exited, KeysRanOut };

class AppTest : public screen_test::ScreenTest {
 protected:
  static constexpr int kWords = 5;

  void SetUp() override {
    ASSERT_TRUE(scratch_.Enter("kelvaron-app"));
    ScreenTest::SetUp();
    WriteVocabulary();
  }

  void TearDown() override {
    unsetenv("KELVARON_DRIVE_B");
    ScreenTest::TearDown();
    scratch_.Leave();
  }

  // Runs the program until it ends or the scripted keys run out.
  Ending Run(std::vector<std::string> parameters = {}, std::string signInMessage = {}) {
    session = session::Session{};
    try {
      app::RunProgram(session, {.parameters = std::move(parameters), .signInMessage = std::move(signInMessage),
                                .learnerHome = {}, .learnerBeside = {}, .courseShown = {}});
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
    std::vector<storage::WordRecord> words;
    for (int w = 1; w <= kWords; ++w) {
      storage::WordRecord word;
      word.Foreign = "ostr" + std::to_string(w);
      word.English = "word" + std::to_string(w);
      word.WordClass = "noun";
      words.push_back(word);
    }
    storage_test::WriteWordFile(folder() / "KELDATA.KV3", {"Ostrel", kWords, "Test words"}, words);
  }

  // A lesson file of an existing user: every word in the New Word pile, group 1.
  void WriteLessonFile(const std::filesystem::path& path, Colors colors = {}) {
    storage::LessonFileHeader header;
    header.NewWordLessons = 1;
    header.PileCount[13] = kWords;
    header.LanguageName = "Ostrel";
    header.Description = "Test words";
    header.NewWordsPerLesson = 20;
    header.ColorNormal = colors.normal;
    header.ColorEmphasized = colors.emphasized;
    header.ColorEntry = colors.entry;
    std::vector<storage::PileEntry> entries;
    for (int w = 1; w <= kWords; ++w) entries.push_back(storage_test::Entry(w, 13, 1));
    storage_test::WriteLessonFile(path, header, entries);  // BlockCount and TotalWords from the entries
  }

  const std::filesystem::path& folder() const { return scratch_.path(); }

  session::Session session;  // the program's session, looked at after the run
  int exitCode = -1;
  bool keptScreen = false;

 private:
  storage_test::ScratchFolder scratch_;
};

}  // namespace apptest
