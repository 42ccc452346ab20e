// The lesson as a user gets it: the built program in a pseudo-terminal
// (xterm-256color, 80x25) signs in, runs a 250-word New Word lesson from the
// review to the score screen and quits; reported are the program's own CPU
// time (user and system, from its exit), its peak memory and the bytes it
// sent per question.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

// Each key answered (the screen complete) before the next goes.
bool Type(e2e::PtySession& app, std::string_view keys) {
  for (char key : keys) {
    app.SendKeys(std::string_view(&key, 1));
    if (!app.WaitForReady()) return false;
  }
  return true;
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
  if (!app.WaitForReady() || !Type(app, "bench\r")) return -1;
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
  return app.WaitForExit() == 0 ? questions : -1;
}

void BM_NewWordLesson250ThroughPty(benchmark::State& state) {
  PtyLesson lesson;
  double cpuMs = 0;
  size_t bytes = 0;
  int questions = 0;
  for (auto _ : state) {
    lesson.Reset();
    e2e::ProgramOptions options;
    options.path = e2e::BuildPath("kelvaron");
    const double before = ChildrenCpuMs();
    e2e::PtySession app(options);
    const int asked = RunLesson(app, lesson.answers);
    cpuMs += ChildrenCpuMs() - before;
    if (asked != kWords) {
      state.SkipWithError("the lesson did not run to its end");
      return;
    }
    bytes += app.AllOutput().size();
    questions += asked;
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["process_cpu_ms"] = cpuMs / runs;
  state.counters["bytes_per_question"] = static_cast<double>(bytes) / questions;
  // The largest resident set of any child so far: these runs of the program.
  state.counters["peak_rss_kib"] = static_cast<double>(Children().ru_maxrss);
}
BENCHMARK(BM_NewWordLesson250ThroughPty)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
