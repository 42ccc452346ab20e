// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture of the storage tests: a fresh temporary folder as the current
// folder, the recording console of the screen tests, the learner "abc" whose
// files the operations work on, and builders of word and lesson files.
#pragma once

#include <sys/stat.h>  // chmod, for the read-only files some tests make

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "model/random.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/files/dos_files.h"
#include "platform/keys/keys.h"
#include "session/file_failure.h"
#include "session/session.h"
#include "storage/build_lesson_file.h"
#include "storage/file_errors.h"
#include "storage/history_log.h"
#include "storage/lesson_file.h"
#include "storage/lesson_loading.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_console.h"

namespace storage_test {

using screen_test::RowOf;

inline constexpr platform::KeyPair kEnter = platform::keys::kEnter;
inline constexpr platform::KeyPair kTab = platform::keys::kTab;
inline constexpr platform::KeyPair kCtrlEnd = platform::keys::kCtrlEnd;

// The row padded with blanks to 80 columns.
inline std::string Padded(std::string_view text) {
  std::string row(text);
  row.resize(platform::kScreenCols, ' ');
  return row;
}

// The record of word w in the vocabularies the tests build.
inline storage::WordRecord SampleWord(int w) {
  const std::string n = std::to_string(w);
  return storage::WordRecord{"f" + n, "noun", "english " + n, "clue " + n, "first " + n, "second " + n, "t"};
}

// KELDATA.KV3 with the sample words 1..n.
inline void WriteWordFile(int n, std::string_view language = "Ostrel", std::string path = storage::kWordFileName) {
  std::vector<storage::WordRecord> words;
  for (int w = 1; w <= n; ++w) words.push_back(SampleWord(w));
  WriteWordFile(path, {std::string(language), static_cast<int16_t>(n), "sample vocabulary"}, words);
}

inline platform::ClockReading FixedClock() { return {1991, 6, 21, 14, 5, 30, 0}; }

class StorageTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.Enter("kelvaron-storage"));
    ScreenTest::SetUp();
    platform::FailFileCallForTesting(0, 0);
    platform::SetClockForTesting(FixedClock);
    unsetenv("KELVARON_DRIVE_B");
    session = session::Session{};
    session.userName = "abc";
    session.lessonFileName = "abcl.kv3";
    session.historyFileName = "abch.kv3";
    lessonWords.assign(storage::kMaxLessonWords, storage::LessonWord{});
  }

  void TearDown() override {
    ScreenTest::TearDown();
    platform::FailFileCallForTesting(0, 0);
    platform::SetClockForTesting(nullptr);
    unsetenv("KELVARON_DRIVE_B");
    platform::RouteFilesToFolder({}, {});
    platform::SetExitNote({});
    scratch_.Leave();
  }

  const std::filesystem::path& folder() const { return scratch_.path(); }

  // Block 0 of the learner's lesson file into the header in memory.
  // Each failure of these ends the run through the trainer's file-error report.
  void ReadHeader() { session.header = session::Checked(storage::ReadSettings(session.lessonFileName)); }
  // The other operations on the learner's lesson file and the header in memory.
  void Recount() { session::Checked(storage::RecountPiles(session.lessonFileName, session.header)); }
  void Release() { session::Checked(storage::ReleaseErrorPiles(session.lessonFileName, session.header)); }
  int EarliestGroup(int pile) const {
    return session::Checked(storage::EarliestGroupInPile(session.lessonFileName, session.header, pile));
  }
  int MarkWords(int pile, int group, std::span<char> flags) const {
    return session::Checked(storage::MarkPileWords(session.lessonFileName, session.header, pile, group, flags));
  }
  // The due words of a lesson into lessonWords; returns their count.
  int LoadLesson(int pile, int lessonNumber) {
    return session::Checked(storage::LoadLessonWords(session.lessonFileName, session.header, pile, lessonNumber,
                                                 session.random, lessonWords));
  }
  // A lesson's results: the first `count` of lessonWords and the header, as one save.
  void SaveResults(int count) {
    session::Checked(storage::SaveLessonResults(
        session.lessonFileName, session.header,
        std::span<const storage::LessonWord>(lessonWords).first(static_cast<size_t>(count))));
  }
  void Append(std::string_view line) {
    session::Checked(storage::AppendHistory(session.historyFileName, session.userName, line));
  }
  // The first `count` of lessonWords back into their entries.
  void SaveLesson(int count) {
    session::Checked(storage::SaveLessonWords(
        session.lessonFileName, std::span<const storage::LessonWord>(lessonWords).first(static_cast<size_t>(count))));
  }
  // The entries of a listing page into lessonWords; returns their count.
  int LoadPage(std::span<const int16_t> listWords, int perPage, int page, int total) {
    return session::Checked(storage::LoadPageEntries(session.lessonFileName, session.header, listWords, perPage, page,
                                                 total, lessonWords));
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
      EXPECT_EQ(exit.code, session::kFileErrorExitStatus);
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

  // The learner's names and files, header in memory and random generator.
  session::Session session;
  // The words of a lesson or a listing page.
  std::vector<storage::LessonWord> lessonWords;

 private:
  ScratchFolder scratch_;
};

}  // namespace storage_test
