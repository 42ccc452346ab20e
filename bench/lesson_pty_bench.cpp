// The lesson as a user gets it: the built program in a pseudo-terminal
// (xterm-256color, 80x25) signs in, runs a 250-word New Word lesson from the
// review to the score screen and quits; reported are the program's own CPU
// time (user and system, from its exit), its peak memory and the bytes it
// sent per question. The CPU is also given as a ratio to a replay of the same
// bytes in the same steps (kelvaron-replay), which the machine's speed and
// load change alike.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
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

rusage Children() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage;
}

double ChildrenCpuMs() {
  const rusage usage = Children();
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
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
  double cpuMs = 0;
  size_t bytes = 0;
  int questions = 0;
  std::vector<std::string> chunks;
  for (auto _ : state) {
    lesson.Reset();
    e2e::ProgramOptions options;
    options.path = e2e::BuildPath("kelvaron");
    chunks.clear();
    recording = &chunks;
    const double before = ChildrenCpuMs();
    e2e::PtySession app(options);
    const int asked = RunLesson(app, lesson.answers);
    cpuMs += ChildrenCpuMs() - before;
    recording = nullptr;
    if (asked != kWords) {
      state.SkipWithError("the lesson did not run to its end");
      return;
    }
    bytes += app.AllOutput().size();
    questions += asked;
  }
  const auto runs = static_cast<double>(state.iterations());
  // The same bytes in the same steps, sent by a program that does nothing else.
  WriteRecording(chunks, "lesson.replay");
  double replayMs = 0;
  for (int run = 0; run < state.iterations(); ++run) {
    lesson.Reset();
    e2e::ProgramOptions options;
    options.path = e2e::BuildPath("bench/kelvaron-replay");
    options.args = {"lesson.replay"};
    const double before = ChildrenCpuMs();
    e2e::PtySession replay(options);
    if (RunLesson(replay, lesson.answers) != kWords) {
      state.SkipWithError("the replay did not run to its end");
      return;
    }
    replayMs += ChildrenCpuMs() - before;
  }
  state.counters["process_cpu_ms"] = cpuMs / runs;
  state.counters["replay_cpu_ms"] = replayMs / runs;
  state.counters["to_replay"] = replayMs > 0 ? cpuMs / replayMs : 0;
  state.counters["bytes_per_question"] = static_cast<double>(bytes) / questions;
  // The largest resident set of any child so far: these runs of the program.
  state.counters["peak_rss_kib"] = static_cast<double>(Children().ru_maxrss);
}
BENCHMARK(BM_NewWordLesson250ThroughPty)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
