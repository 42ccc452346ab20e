// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson speed: a scripted 250-word New Word lesson, review to score screen, on
// a console that paints every screen as the terminal backend would and counts
// the bytes it would send.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_files.h"
#include "lessons/lesson.h"
#include "lessons/lesson_menu.h"
#include "lessons/next_lesson.h"
#include "lessons/run_lesson.h"
#include "platform/console/console.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_terminfo.h"
#include "session/session.h"
#include "session/settings.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace {

constexpr int kWords = 250;

// Answers every question right; passes the review, the verdicts and the score screen.
class ScriptedTerminal final : public platform::ConsoleBackend {
 public:
  explicit ScriptedTerminal(platform::TerminalCaps caps) : painter_(std::move(caps)) {}

  platform::KeyPair ReadKey(const platform::VideoMemory& screen) override {
    Paint(screen);
    if (keys_.empty()) Respond();
    const platform::KeyPair key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Bell() override { bytes += 1; }
  void Delay(int, const platform::VideoMemory& screen) override { Paint(screen); }
  void Flush(const platform::VideoMemory& screen) override { Paint(screen); }
  [[noreturn]] void Exit(int, bool, const platform::VideoMemory&) override { std::abort(); }

  std::map<std::string, std::string> answers;
  size_t bytes = 0;
  int questions = 0;

 private:
  void Paint(const platform::VideoMemory& screen) {
    out_.clear();
    painter_.Paint(screen, out_);
    bytes += out_.size();
  }
  void Respond() {
    if (platform::RowText(23, 1, 40).starts_with("Move with ARROWs")) {
      ++questions;
      std::string asked = platform::RowText(5, 1, 20);
      asked.erase(asked.find_last_not_of(' ') + 1);
      for (char c : answers[asked]) keys_.push_back({static_cast<uint8_t>(c), 0});
      keys_.push_back({0x0D, 0});
    } else if (platform::RowText(23, 3, 20).starts_with("Scroll with PGUP")) {
      keys_.push_back({'*', 0});  // leave the review
    } else {
      keys_.push_back({' ', 0});  // verdict and score screens
    }
  }

  platform::ScreenPainter painter_;
  std::string out_;
  std::deque<platform::KeyPair> keys_;
};

// A scratch folder with 250 new words in one New Word group.
class NewWordLesson {
 public:
  NewWordLesson() {
    bench::NewWordGroup group = bench::WriteNewWordGroup(kWords);
    answers = std::move(group.answers);
    lessonFile_ = std::move(group.lessonFile);
    session.lessonFileName = "benchl.kv3";
    session.historyFileName = "benchh.kv3";
    Reset();
  }
  // The lesson file as before the lesson.
  void Reset() {
    storage_test::WriteFileBytes(session.lessonFileName, lessonFile_);
    session::ReadSettings(session);
    lesson.currentLesson = 13;
    session.random.seed = 0x1E320E05;
  }

  std::map<std::string, std::string> answers;
  session::Session session;
  lessons::Lesson lesson;

 private:
  bench::ScratchFolder folder_;
  std::vector<uint8_t> lessonFile_;
};

void BM_NewWordLesson250(benchmark::State& state) {
  const std::optional<platform::TerminalCaps> caps = platform::DescribeTerminalType("xterm-256color", true);
  if (!caps) {
    state.SkipWithError("no terminfo entry for xterm-256color");
    return;
  }
  ScriptedTerminal terminal(*caps);
  platform::InstallBackend(terminal);
  NewWordLesson scenario;
  terminal.answers = scenario.answers;
  size_t bytes = 0;
  int questions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scenario.Reset();
    terminal.bytes = 0;
    terminal.questions = 0;
    state.ResumeTiming();

    lessons::RunLesson(scenario.session, scenario.lesson);

    bytes += terminal.bytes;
    questions += terminal.questions;
    if (terminal.questions != kWords || scenario.session.header.PileCount[9] != kWords)
      state.SkipWithError("the lesson did not run to its end");
  }
  if (questions > 0) state.counters["bytes_per_question"] = static_cast<double>(bytes) / questions;
  state.counters["questions"] = kWords;
  // The whole process's peak, the benchmark library included: an upper bound.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_NewWordLesson250)->Unit(benchmark::kMillisecond);

}  // namespace
