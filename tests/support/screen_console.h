// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted console for the tests that run screens on the in-memory console:
// keys in, and a snapshot of the screen at every key read, every pause and the
// end, so a test can see what was shown while the program waited.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/keys/keys.h"
#include "screen/input.h"
#include "tests/support/screen_rows.h"

namespace screen_test {

class ScriptConsole final : public platform::ConsoleBackend {
 public:
  std::deque<platform::KeyPair> keys;
  // The screen at each key read, the last one included when no key was left for it.
  std::vector<platform::VideoMemory> shownAtRead;
  std::vector<int> delays;
  std::vector<platform::VideoMemory> delayScreens;
  platform::VideoMemory finalScreen;
  int bells = 0;
  std::function<void()> beforeEachRead;  // e.g. to change a file while the program waits
  // The screen each time it was brought to the display without a key read.
  std::vector<platform::VideoMemory> flushedScreens;
  std::function<void()> onFlush;  // e.g. to see which step has not run yet

  platform::KeyPair ReadKey(const platform::VideoMemory& screen) override {
    shownAtRead.push_back(screen);
    if (beforeEachRead) beforeEachRead();
    if (keys.empty()) throw platform::KeysExhausted{};
    const platform::KeyPair key = keys.front();
    keys.pop_front();
    return key;
  }
  void Bell() override { ++bells; }
  void Delay(int milliseconds, const platform::VideoMemory& screen) override {
    delays.push_back(milliseconds);
    delayScreens.push_back(screen);
  }
  void Flush(const platform::VideoMemory& screen) override {
    flushedScreens.push_back(screen);
    if (onFlush) onFlush();
  }
  [[noreturn]] void Exit(int code, bool keepScreen, const platform::VideoMemory& screen) override {
    finalScreen = screen;
    throw platform::ProgramExit{code, keepScreen};
  }

  // Keys written as text: plain characters, and <NAME> for the named keys below.
  void Script(std::string_view script);
  // Every character an ordinary key, "<" included.
  void Type(std::string_view text) {
    for (char c : text) keys.push_back({static_cast<uint8_t>(c), 0});
  }
  void PressExtended(uint8_t ext) { keys.push_back({0, ext}); }
};

inline constexpr platform::KeyPair Extended(uint8_t code) { return {0, code}; }

inline void ScriptConsole::Script(std::string_view script) {
  for (size_t i = 0; i < script.size(); ++i) {
    const size_t close = script.find('>', i);
    if (script[i] == '<' && close != std::string_view::npos) {
      const std::string_view name = script.substr(i + 1, close - i - 1);
      const std::optional<platform::KeyPair> key = platform::KeyNamed(name);
      if (key) keys.push_back(*key);
      EXPECT_TRUE(key.has_value()) << "unknown key <" << name << ">";
      i = close;
    } else {
      keys.push_back({static_cast<uint8_t>(script[i]), 0});
    }
  }
}

// Installs a fresh scripted console around every test.
class ScreenTest : public ::testing::Test {
 protected:
  ScriptConsole console;
  // What the screens under test share, and the key word the last input ended with.
  screen::ScreenSettings settings;
  screen::KeyWord result = screen::KeyWord::None;

  void SetUp() override {
    platform::InstallBackend(console);
    platform::SetTextAttr(0x07);
    platform::ClearScreen();
  }
  void TearDown() override {
    static platform::MemoryConsole idle;
    platform::InstallBackend(idle);
  }
};

}  // namespace screen_test
