// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal receives: the bytes of a first full drawing of a sign-in-like
// screen and of each character typed into its entry field, painted for
// xterm-256color exactly as the terminal backend paints before each key read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_terminfo.h"
#include "screen/field_editor.h"
#include "screen/form.h"

namespace {

constexpr std::string_view kTypedWord = "ostrel";

// Reads the terminal description once, as the backend does at start-up.
const platform::TerminalCaps& XtermCaps() {
  static const platform::TerminalCaps caps =
      platform::DescribeTerminalType("xterm-256color", true).value_or(platform::TerminalCaps{});
  return caps;
}

// The terminal backend's output path with scripted keys: every key read first
// paints the screen and records how many bytes that took.
class PaintingConsole final : public platform::ConsoleBackend {
 public:
  explicit PaintingConsole(const platform::TerminalCaps& caps) : painter_(caps) {}

  std::deque<platform::KeyPair> keys;
  std::vector<size_t> bytesPerRead;

  platform::KeyPair ReadKey(const platform::VideoMemory& screen) override {
    Paint(screen);
    if (keys.empty()) return {0x0D, 0};
    const platform::KeyPair key = keys.front();
    keys.pop_front();
    return key;
  }
  void Bell() override {}
  void Delay(int, const platform::VideoMemory& screen) override { Paint(screen); }
  void Flush(const platform::VideoMemory& screen) override { Paint(screen); }
  [[noreturn]] void Exit(int code, bool, const platform::VideoMemory&) override { std::exit(code); }

 private:
  void Paint(const platform::VideoMemory& screen) {
    out_.clear();
    painter_.Paint(screen, out_);
    bytesPerRead.push_back(out_.size());
    benchmark::DoNotOptimize(out_.data());
  }
  platform::ScreenPainter painter_;
  std::string out_;
};

// A banner of asterisk rows above the sign-in prompts, in the default colours.
void FillSignInLikeScreen(screen::ScreenForm& form) {
  platform::SetTextAttr(0x02);
  platform::ClearScreen();
  const std::string stars(80, '*');
  for (int row : {2, 3, 11, 12}) {
    platform::MoveCursor(row, 1);
    platform::PutChars(stars);
  }
  for (int row = 4; row <= 10; ++row) {
    platform::MoveCursor(row, 1);
    platform::PutChars("***");
    platform::MoveCursor(row, 78);
    platform::PutChars("***");
  }
  platform::SetTextAttr(0x0A);
  platform::MoveCursor(6, 30);
  platform::PutChars("O S T R E L   V O C A B U L A R Y");
  platform::MoveCursor(8, 34);
  platform::PutChars("Version 3.0");
  form = screen::ScreenForm{};
  screen::SetItem(form, 1, 16, 1, 40, 0x02, "Enter your name (7 characters maximum): ");
  screen::SetItem(form, 2, 16, 41, 7, 0x20, "", true);
  screen::SetItem(form, 3, 18, 1, 61, 0x02, "What drive for your lesson data (blank for default drive)? : ");
  screen::SetItem(form, 4, 18, 62, 1, 0x20, "", true);
  screen::SetItem(form, 5, 20, 1, 80, 0x02, "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done.");
  form.itemCount = 5;
  form.screenAttr = 0x02;
  form.keySet = {screen::KeyWord::Aster};
}

// Signs in as "ostrel": read 0 draws the screen, read k answers typed letter k.
std::vector<size_t> TypeTheName() {
  PaintingConsole console(XtermCaps());
  platform::InstallBackend(console);
  for (char c : kTypedWord) console.keys.push_back({static_cast<uint8_t>(c), 0});
  screen::ScreenForm form;
  FillSignInLikeScreen(form);
  screen::EditForm(form, false);
  return console.bytesPerRead;
}

void BM_FirstFullDrawing(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) bytes = TypeTheName().front();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstFullDrawing);

void BM_TypedCharacter(benchmark::State& state) {
  double perCharacter = 0;
  size_t most = 0;
  for (auto _ : state) {
    const std::vector<size_t> reads = TypeTheName();
    size_t sum = 0;
    most = 0;
    for (size_t k = 1; k <= kTypedWord.size(); ++k) {
      sum += reads[k];
      most = std::max(most, reads[k]);
    }
    perCharacter = static_cast<double>(sum) / static_cast<double>(kTypedWord.size());
  }
  state.counters["bytes_per_char"] = perCharacter;
  state.counters["most_bytes_for_a_char"] = static_cast<double>(most);
}
BENCHMARK(BM_TypedCharacter);

}  // namespace
