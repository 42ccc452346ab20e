// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson as a user gets it: the built program in a pseudo-terminal
// (xterm-256color, 80x25) signs in, runs a 250-word New Word lesson from the
// review to the score screen and quits; reported are the program's own CPU
// time (user and system, from its exit), its peak memory and the bytes it
// sent per question. The CPU is also given as a ratio to a replay of the same
// bytes in the same steps (kelvaron-replay), which the machine's speed and
// load change alike: the two run in turns, and the figures are the medians of
// the runs and of the pairs' ratios (a ratio of sums, as this gave before,
// moved with one slow run: 1.17-1.38 in one hour).
//
// What the trainer spends above the replay: its one extra call per key, the
// check for waiting input before the ready marker (poll with no wait: 2-3 ms
// over the lesson's 3,156 keys); its start (signing in to the main menu and
// leaving: 5.6 ms CPU, where the replay starts and ends in 2.6 ms); its saves
// (8, flushed with fsync); the painter (about 7 ms in place, measured as what
// painting every screen twice adds) and the rest of the lesson. Pricing the
// ways of a change before building them took the trainer from 130 to 62
// million instructions over the lesson (the painter from 105 to 42 million;
// valgrind --tool=callgrind on the trainer in the pseudo-terminal), every
// byte unchanged.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_files.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/e2e/harness.h"

namespace {

constexpr int kWords = 250;

// A program run in the pseudo-terminal through kelvaron-peak, which measures
// it apart from the benchmark.
e2e::ProgramOptions Measured(const std::string& program, std::vector<std::string> args) {
  e2e::ProgramOptions options;
  options.path = e2e::BuildPath("bench/kelvaron-peak");
  options.args = {"program.peak", program};
  options.args.insert(options.args.end(), args.begin(), args.end());
  return options;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// What the program sent at each step: its first screen, then its answer to
// each key; the last chunk is what it sent on its way out.
std::vector<std::string>* recording = nullptr;

bool Ready(e2e::PtySession& app) {
  if (!app.WaitForReady()) return false;
  if (recording) recording->push_back(app.LastOutput());
  return true;
}

// Each key answered (the screen complete) before the next goes.
bool Type(e2e::PtySession& app, std::string_view keys) {
  for (char key : keys) {
    app.SendKeys(std::string_view(&key, 1));
    if (!Ready(app)) return false;
  }
  return true;
}

void WriteRecording(const std::vector<std::string>& chunks, const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  for (const std::string& chunk : chunks) {
    const auto n = static_cast<uint32_t>(chunk.size());
    const uint8_t size[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                             static_cast<uint8_t>(n >> 24)};
    std::fwrite(size, 1, 4, file);
    std::fwrite(chunk.data(), 1, chunk.size(), file);
  }
  std::fclose(file);
}

// A scratch folder with 250 words, all due as one New Word group.
class PtyLesson {
 public:
  PtyLesson() {
    bench::NewWordGroup group = bench::WriteNewWordGroup(kWords);
    answers = std::move(group.answers);
    lessonFile_ = std::move(group.lessonFile);
  }
  void Reset() const { storage_test::WriteFileBytes("benchl.kv3", lessonFile_); }

  std::map<std::string, std::string> answers;

 private:
  bench::ScratchFolder folder_;
  std::vector<uint8_t> lessonFile_;
};

// Signs in, runs the lesson with every answer right and leaves; the number of
// questions asked, or -1 when the program went another way.
int RunLesson(e2e::PtySession& app, const std::map<std::string, std::string>& answers) {
  if (!Ready(app) || !Type(app, "bench\r")) return -1;
  if (app.Text(1).find("MAIN MENU") == std::string::npos || !Type(app, "A\r")) return -1;
  if (!Type(app, "1\r") || app.Text(1).find("REVIEW") == std::string::npos || !Type(app, "*")) return -1;
  int questions = 0;
  while (Trimmed(app.Text(23)).starts_with("Move with ARROWs")) {
    const auto answer = answers.find(Trimmed(app.Text(5).substr(0, 20)));
    if (answer == answers.end() || !Type(app, answer->second + "\r") || !Type(app, " ")) return -1;
    ++questions;
  }
  // The score screen, the lesson menu, the main menu.
  if (!Type(app, " ") || !Type(app, "*")) return -1;
  app.SendKeys("*");
  if (app.WaitForExit() != 0) return -1;
  if (recording) recording->push_back(app.OutputSinceReady());
  return questions;
}

void BM_NewWordLesson250ThroughPty(benchmark::State& state) {
  PtyLesson lesson;
  long peakKib = 0;
  size_t bytes = 0;
  int questions = 0;
  // One run of the program records what it sends; each run after it goes
  // beside a replay of those bytes, so a change of the machine's load falls
  // on both alike.
  std::vector<std::string> chunks;
  std::vector<double> cpuMs, replayMs, ratios;
  recording = &chunks;
  {
    lesson.Reset();
    e2e::PtySession first(Measured(e2e::BuildPath("kelvaron"), {}));
    if (RunLesson(first, lesson.answers) != kWords) {
      state.SkipWithError("the lesson did not run to its end");
      return;
    }
  }
  recording = nullptr;
  WriteRecording(chunks, "lesson.replay");
  for (auto _ : state) {
    lesson.Reset();
    int asked = -1;
    {
      e2e::PtySession app(Measured(e2e::BuildPath("kelvaron"), {}));
      asked = RunLesson(app, lesson.answers);
      bytes += app.AllOutput().size();
    }
    const bench::PeakResult run = bench::ReadPeak("program.peak");
    lesson.Reset();
    int replayedQuestions = -1;
    {
      e2e::PtySession replay(Measured(e2e::BuildPath("bench/kelvaron-replay"), {"lesson.replay"}));
      replayedQuestions = RunLesson(replay, lesson.answers);
    }
    const bench::PeakResult replayed = bench::ReadPeak("program.peak");
    if (asked != kWords || run.cpuMs < 0 || replayedQuestions != kWords || replayed.cpuMs < 0) {
      state.SkipWithError("the lesson or its replay did not run to its end");
      return;
    }
    cpuMs.push_back(run.cpuMs);
    replayMs.push_back(replayed.cpuMs);
    ratios.push_back(run.cpuMs / replayed.cpuMs);
    peakKib = std::max(peakKib, run.peakKib);
    questions += asked;
  }
  // Medians, as a run that a busy moment of the machine slowed moves them least.
  state.counters["process_cpu_ms"] = bench::Median(cpuMs);
  state.counters["replay_cpu_ms"] = bench::Median(replayMs);
  state.counters["to_replay"] = bench::Median(ratios);
  state.counters["to_replay_least"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["to_replay_most"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["bytes_per_question"] = static_cast<double>(bytes) / questions;
  state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
}
BENCHMARK(BM_NewWordLesson250ThroughPty)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
