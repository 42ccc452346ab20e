// The progress report of a long history log, as the user runs it: the built
// `kelvaron --report` on a learner whose log has 500,000 lines, against
// `wc -l` reading the same log (the floor of reading it at all). Reported are
// both CPU times, their ratio, and the report's peak memory, also above that
// of `kelvaron --version` (the program's own start: its libraries).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

extern char** environ;

namespace {

constexpr int kWords = 2000;
constexpr int kLogLines = 500000;

// One lesson line at the log's columns: 25 lessons a day, sessions of eight
// lessons, the 30 years from 1991 over again (a clock set back).
std::string LogLine(int i) {
  const char* piles[] = {"New Word", "Recognized 1x", "Recognized 2x", "Recalled 1x", "Drop Back"};
  const int words = 5 + i % 40;
  const int day = i / 25;
  return bench::LessonLogLine(1 + day / 28 % 12, 1 + day % 28, 1991 + day / 336 % 30, 1 + i / 8 % 30000, piles[i % 5],
                              words - i % 6, words, i % 2 != 0);
}

class LongLog {
 public:
  LongLog() {
    bench::WriteWordFile(kWords, bench::NumberedWord);
    storage::LessonFileHeader header;
    header.SessionType = 2;
    header.Session = 600;
    storage_test::WriteFileBytes("benchl.kv3", bench::LessonFileImage(kWords, header, [](int w) {
                        storage::PileEntry e;
                        e.WordNumber = static_cast<int16_t>(w);
                        e.Pile = static_cast<int16_t>(1 + w % 14);
                        e.Due = static_cast<int16_t>(w % 600);
                        return e;
                      }));
    std::FILE* log = std::fopen("benchh.kv3", "wb");
    for (int i = 0; i < kLogLines; ++i) std::fprintf(log, "%s\r\n", LogLine(i).c_str());
    std::fclose(log);
  }

 private:
  bench::ScratchFolder folder_;
};

struct ChildRun {
  double cpuMs = -1;
  long peakKib = 0;
};

// Runs a program through kelvaron-peak with its output to /dev/null; its own
// CPU time and peak memory.
ChildRun Run(const std::vector<std::string>& command) {
  std::vector<std::string> args{std::string(KELVARON_BUILD_DIR) + "/bench/kelvaron-peak", "peak.result"};
  args.insert(args.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ChildRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      if (std::FILE* result = std::fopen("peak.result", "r")) {
        if (std::fscanf(result, "%ld %lf", &run.peakKib, &run.cpuMs) != 2) run.cpuMs = -1;
        std::fclose(result);
      }
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void BM_ReportOfALongLog(benchmark::State& state) {
  LongLog learner;
  const std::string kelvaron = std::string(KELVARON_BUILD_DIR) + "/kelvaron";
  double cpu = 0, floor = 0;
  long peak = 0;
  const ChildRun start = Run({kelvaron, "--version"});
  for (auto _ : state) {
    const ChildRun report = Run({kelvaron, "--report", "bench"});
    const ChildRun count = Run({"/usr/bin/wc", "-l", "benchh.kv3"});
    if (report.cpuMs < 0 || count.cpuMs < 0) {
      state.SkipWithError("kelvaron --report or wc -l failed");
      return;
    }
    cpu += report.cpuMs;
    floor += count.cpuMs;
    peak = std::max(peak, report.peakKib);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["report_cpu_ms"] = cpu / runs;
  state.counters["wc_cpu_ms"] = floor / runs;
  state.counters["to_wc"] = floor > 0 ? cpu / floor : 0;
  // The program's start alone (its libraries loaded, nothing read).
  double startCpu = 0;
  for (int run = 0; run < state.iterations(); ++run) startCpu += Run({kelvaron, "--version"}).cpuMs;
  state.counters["start_cpu_ms"] = startCpu / runs;
  state.counters["reading_to_wc"] = floor > 0 ? (cpu - startCpu) / floor : 0;
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
  state.counters["start_rss_kib"] = static_cast<double>(start.peakKib);
  state.counters["above_start_kib"] = static_cast<double>(peak - start.peakKib);
  state.counters["log_lines"] = kLogLines;
}
BENCHMARK(BM_ReportOfALongLog)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
