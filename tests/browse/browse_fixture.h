// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture of the listing tests: a scratch folder holding a vocabulary
// (word file, lesson file, both indexes), a signed-in session, and the
// scripted console with a key poll the tests can answer.
#pragma once

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>

#include "platform/console/console.h"
#include "platform/files/dos_files.h"
#include "platform/text/text.h"
#include "session/file_failure.h"
#include "session/session.h"
#include "session/settings.h"
#include "storage/english_index.h"
#include "storage/index_entry.h"
#include "storage/lesson_file.h"
#include "storage/selection_list.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_console.h"

namespace browse_test {

// The scripted console, with keys "pressed while printing" answered by the
// poll from a queue of their own: polls before the queue's turn find nothing.
class PollingConsole final : public platform::ConsoleBackend {
 public:
  screen_test::ScriptConsole script;
  int pollsWithoutKey = -1;  // -1: the poll never finds a key
  // Or: the key is there once this many milliseconds have passed since the first poll.
  int keyAfterMs = -1;
  int polls = 0;
  std::optional<platform::VideoMemory> shownAtFirstPoll;  // the screen while printing
  std::chrono::steady_clock::time_point firstPoll;

  platform::KeyPair ReadKey(const platform::VideoMemory& screen) override { return script.ReadKey(screen); }
  std::optional<platform::KeyPair> PollKey(const platform::VideoMemory& screen) override {
    if (++polls == 1) {
      shownAtFirstPoll = screen;
      firstPoll = std::chrono::steady_clock::now();
    }
    if (keyAfterMs >= 0 && std::chrono::steady_clock::now() - firstPoll >= std::chrono::milliseconds(keyAfterMs)) {
      keyAfterMs = -1;
      return platform::KeyPair{' ', 0};
    }
    if (pollsWithoutKey < 0 || polls <= pollsWithoutKey) return std::nullopt;
    pollsWithoutKey = -1;
    return platform::KeyPair{' ', 0};
  }
  void Bell() override { script.Bell(); }
  void Delay(int ms, const platform::VideoMemory& screen) override { script.Delay(ms, screen); }
  void Flush(const platform::VideoMemory& screen) override { script.Flush(screen); }
  [[noreturn]] void Exit(int code, bool keep, const platform::VideoMemory& screen) override {
    script.Exit(code, keep, screen);
  }
};

inline storage::WordRecord Word(std::string foreign, std::string english, std::string clue = "clue") {
  return storage::WordRecord{std::move(foreign), "gismu", std::move(english), std::move(clue), "first line",
                             "second line", "t1"};
}

// Words 1..n: foreign "f<n>" and English "e<n>" with the number in three digits,
// so that both orders agree with the word numbers.
inline std::vector<storage::WordRecord> NumberedWords(int n) {
  std::vector<storage::WordRecord> words;
  for (int w = 1; w <= n; ++w) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", w);
    words.push_back(Word(std::string("f") + digits, std::string("e") + digits, std::string("c") + digits));
  }
  return words;
}

class BrowseTest : public ::testing::Test {
 protected:
  PollingConsole console;
  session::Session s;

  void SetUp() override {
    ASSERT_TRUE(scratch_.Enter("kelvaron-browse"));
    platform::InstallBackend(console);
    platform::SetTextAttr(0x07);
    platform::ClearScreen();
    platform::FailFileCallForTesting(0, 0);
    unsetenv("KELVARON_PRINT_COMMAND");
    s.userName = "abc";
    s.lessonFileName = "abcl.kv3";
    s.historyFileName = "abch.kv3";
  }
  void TearDown() override {
    static platform::MemoryConsole idle;
    platform::InstallBackend(idle);
    platform::FailFileCallForTesting(0, 0);
    scratch_.Leave();
  }

  // The vocabulary with every word in `pile` (or the piles given per word),
  // both indexes built from it, and the session signed in on it.
  void WriteVocabulary(const std::vector<storage::WordRecord>& words, std::vector<storage::PileEntry> entries = {}) {
    storage_test::WriteWordFile(storage::kWordFileName, {"Ostrel", static_cast<int16_t>(words.size()), "test"},
                                words);
    if (entries.empty()) {
      for (size_t w = 1; w <= words.size(); ++w) entries.push_back(storage_test::Entry(static_cast<int>(w), 13, 1));
    }
    storage_test::WriteLessonFile(s.lessonFileName, storage::LessonFileHeader{}, entries);
    session::Checked(storage::RebuildEnglishIndex(static_cast<int>(words.size())));
    WriteForeignIndex(words);
    session::ReadSettings(s);
  }

  static void WriteForeignIndex(const std::vector<storage::WordRecord>& words) {
    auto list = std::make_unique<storage::SelectionList>();
    std::vector<int> order(words.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i + 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return storage::CompareCapitals(words[static_cast<size_t>(a - 1)].Foreign,
                                      words[static_cast<size_t>(b - 1)].Foreign) < 0;
    });
    for (size_t p = 0; p < order.size(); ++p) {
      list->ListWord[p] = static_cast<int16_t>(order[p]);
      list->ListKey[p] = words[static_cast<size_t>(order[p] - 1)].Foreign;
    }
    storage_test::WriteFileBytes(storage::kForeignIndexName,
                                 storage::EncodeIndexBlocks(*list, static_cast<int>(words.size())));
  }

  void Script(std::string_view keys) { console.script.Script(keys); }

  // Runs until the operation returns (true) or waits for a key no script gave (false).
  template <class Operation>
  bool Run(Operation&& operation) {
    try {
      operation();
      return true;
    } catch (const platform::KeysExhausted&) {
      return false;
    }
  }

  // The screens shown at key reads, as text rows.
  std::string ShownRow(size_t read, int row) const { return screen_test::RowOf(console.script.shownAtRead.at(read), row); }
  std::string LastRow(int row) const { return ShownRow(console.script.shownAtRead.size() - 1, row); }
  static std::string Trimmed(std::string_view text) { return platform::TrimTrailing(text); }

 private:
  storage_test::ScratchFolder scratch_;
};

}  // namespace browse_test
