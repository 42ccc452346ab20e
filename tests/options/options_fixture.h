// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture of the option screens and pile moves: a scratch folder with the
// lesson file of a signed-in learner "abc", the scripted console, and readers
// of the file and the history log as they were left.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "session/session.h"
#include "session/settings.h"
#include "storage/lesson_records.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_console.h"
#include "tests/support/screen_rows.h"

namespace options_test {

using platform::VideoMemory;
using storage::LessonFileHeader;
using storage::PileEntry;
using storage_test::Entry;

using screen_test::Attr;
using screen_test::RowText;
using screen_test::TrimmedRow;

// A header for `entries`, its pile counts from them (set-aside New Words not counted).
inline LessonFileHeader HeaderFor(const std::vector<PileEntry>& entries, int sessionType) {
  LessonFileHeader h;
  h.SessionType = static_cast<uint8_t>(sessionType);
  h.LanguageName = "Ostrel";
  for (const PileEntry& e : entries)
    if (!(e.Pile == 13 && e.SetAside != 0)) ++h.PileCount[static_cast<size_t>(e.Pile)];
  return h;
}

class OptionsTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.Enter("kelvaron-options"));
    ScreenTest::SetUp();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    scratch_.Leave();
  }

  // Writes the learner's file and signs the learner in on it, as the main menu
  // leaves the session: the header read, its colours in force.
  void StartWith(const LessonFileHeader& header, const std::vector<PileEntry>& entries) {
    storage_test::WriteLessonFile(LessonPath(), header, entries);
    s = session::Session{};
    s.userName = "abc";
    s.lessonFileName = "abcl.kv3";
    s.historyFileName = "abch.kv3";
    session::ReadSettings(s);
    s.screen.colors = session::HeaderColors(s.header);
    before = storage_test::ReadFileBytes(LessonPath());
  }

  using Screen = std::function<void(session::Session&)>;

  // Runs a screen on the scripted keys; false when the keys ran out first.
  bool Run(const Screen& screenToRun) {
    try {
      screenToRun(s);
    } catch (const platform::KeysExhausted&) {
      return false;
    }
    return true;
  }

  // Runs a screen on the scripted keys until it ends the program; the exit
  // status, or -1 when the screen returned or the keys ran out.
  int EndingStatus(const Screen& screenToRun) {
    try {
      screenToRun(s);
    } catch (const platform::ProgramExit& exit) {
      return exit.code;
    } catch (const platform::KeysExhausted&) {
    }
    return -1;
  }

  std::filesystem::path LessonPath() const { return scratch_.path() / "abcl.kv3"; }
  std::filesystem::path HistoryPath() const { return scratch_.path() / "abch.kv3"; }
  bool FileUnchanged() const { return storage_test::ReadFileBytes(LessonPath()) == before; }
  LessonFileHeader Stored() const { return storage_test::StoredHeader(LessonPath()); }
  std::vector<PileEntry> StoredEntries() const { return storage_test::StoredEntries(LessonPath()); }

  // The event lines of the history log (its five header lines left out).
  std::vector<std::string> HistoryLines() const {
    std::vector<std::string> lines;
    std::ifstream in(HistoryPath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    if (lines.size() >= 5) lines.erase(lines.begin(), lines.begin() + 5);
    return lines;
  }
  const VideoMemory& LastShown() const { return console.shownAtRead.back(); }

  // What one case left: whether the screen returned before the keys ran out,
  // and the lesson file's header and entries and the log's event lines after it.
  struct Outcome {
    bool returned = false;
    LessonFileHeader stored;
    std::vector<PileEntry> entries;
    std::vector<std::string> log;
  };
  // One case of a screen: the screens shown so far forgotten, the learner
  // signed in on a lesson file of `header` and `entries` (the history log as
  // it is), `keys` scripted as ScriptConsole::Script reads them, the screen run.
  Outcome Play(const LessonFileHeader& header, const std::vector<PileEntry>& entries, std::string_view keys,
               const Screen& screen) {
    console.shownAtRead.clear();
    StartWith(header, entries);
    console.Script(keys);
    Outcome outcome;
    outcome.returned = Run(screen);
    outcome.stored = Stored();
    outcome.entries = StoredEntries();
    outcome.log = HistoryLines();
    return outcome;
  }

  session::Session s;
  storage_test::Bytes before;

 private:
  storage_test::ScratchFolder scratch_;
};

// The text of a history line from a column on, blanks at the end removed.
inline std::string From(const std::string& line, int column) {
  std::string text = line.size() >= static_cast<size_t>(column) ? line.substr(static_cast<size_t>(column - 1)) : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace options_test
