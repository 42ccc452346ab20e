// SPDX-License-Identifier: GPL-3.0-or-later
// What the end-to-end tests do with the trainer: start it in a folder, send it
// keys one at a time, each answered before the next goes, and read rows back trimmed.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/e2e/harness.h"

namespace e2e {

// The built trainer on a pty in `folder`, with `env` over the defaults.
inline std::unique_ptr<PtySession> StartTrainer(const std::filesystem::path& folder, std::vector<std::string> args = {},
                                                std::vector<std::string> env = {}) {
  ProgramOptions options;
  options.path = BuildPath("kelvaron");
  options.args = std::move(args);
  options.env = std::move(env);
  options.workingDir = folder.string();
  auto app = std::make_unique<PtySession>(options);
  EXPECT_TRUE(app->Started());
  return app;
}

// A folder of its own for each test, named by the process and the test so that
// tests may run side by side; removed afterwards.
class ScratchFolderTest : public ::testing::Test {
 protected:
  explicit ScratchFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              (prefix_ + "_" + std::to_string(getpid()) + "_" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string prefix_;
  std::filesystem::path folder_;
};

// A text quoted for the shell.
inline std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A file's whole bytes; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Columns from..from+width-1 of a screen row (ASCII rows only), trimmed.
inline std::string Columns(const PtySession& app, int row, int from, int width = 80) {
  return TrimRight(app.Text(row).substr(static_cast<size_t>(from - 1), static_cast<size_t>(width)));
}

// Each key answered before the next goes; a UTF-8 letter is one key.
inline void Type(PtySession& app, std::string_view keys) {
  for (size_t i = 0; i < keys.size();) {
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(keys[i]);
    if (lead >= 0xC0) length = lead >= 0xE0 ? 3 : 2;
    app.SendKeys(keys.substr(i, length));
    ASSERT_TRUE(app.WaitForReady()) << "after key " << int(lead);
    i += length;
  }
}

// One key that the terminal sends as a sequence.
inline void Press(PtySession& app, std::string_view sequence) {
  app.SendKeys(sequence);
  ASSERT_TRUE(app.WaitForReady());
}

// Keys as xterm sends them, for Press.
inline constexpr const char* kRight = "\x1b[C";
inline constexpr const char* kDown = "\x1b[B";
inline constexpr const char* kShiftTab = "\x1b[Z";
inline constexpr const char* kDelete = "\x1b[3~";
inline constexpr const char* kPageDown = "\x1b[6~";
inline constexpr const char* kCtrlPageUp = "\x1b[5;5~";
inline constexpr const char* kCtrlEnd = "\x1b[1;5F";
inline constexpr const char* kAltH = "\x1bh";
inline constexpr const char* kAltQ = "\x1bq";

}  // namespace e2e
