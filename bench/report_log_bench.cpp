// SPDX-License-Identifier: GPL-3.0-or-later
// The progress report of a long history log, as the user runs it: the built
// `kelvaron --report` on a learner whose log has 500,000 lines, against
// `wc -l` reading the same log (the floor of reading it at all). Reported are
// both CPU times, their ratio, and the report's peak memory, also above that
// of `kelvaron --version` (the program's own start: its libraries).
//
// The log is flushed to the disk before the runs, as a log written over the
// years is, and each program runs once before the runs that count: a file
// just written, or not yet read, costs the first reader more. The two run in
// turns, and the figures are medians: the machine's speed changes from run
// to run, and the median of the pairs' ratios is the figure it changes least;
// the ratio of the two least times is given beside it.
//
// How the page cache holds the log moves both figures: written a little at a
// time, as the trainer writes it, it is held in small pages, which cost every
// reader more (wc -l took 13-15 ms on such a copy, 9-11 ms on an older copy
// the system had since read back), and the report, which spends about as much
// on the lines as on reading them, is further above wc -l the cheaper the
// reading is. Where the report's time goes: its start (kelvaron --version,
// about 1.7 ms), its lesson and word files (the word file read only in the
// blocks of the words that ever failed), reading the 40 MB through read (about
// what wc -l spends) and the lines themselves, about 9 ms in place. Sampled
// (perf record -e cpu-clock), the report's time was a quarter in reading a
// line's columns, a fifth in counting its score, a sixth in memchr finding
// its end and a twelfth in the kernel's copy; callgrind counts 227 million
// instructions against wc -l's 6 million. The report
// reads the log 64 KB at a time and keeps only what it shows, so its memory
// does not grow with the log's lines; the trainer's own start is 4.5 MB (its
// libraries), which is why the peak is also given above it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    std::fflush(log);
    ::fsync(fileno(log));
    std::fclose(log);
  }

 private:
  bench::ScratchFolder folder_;
};

// Runs a program through kelvaron-peak with its output to /dev/null; its own
// CPU time and peak memory.
bench::PeakResult Run(const std::vector<std::string>& command) {
  std::vector<std::string> args{std::string(KELVARON_BUILD_DIR) + "/bench/kelvaron-peak", "peak.result"};
  args.insert(args.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  bench::PeakResult run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      run = bench::ReadPeak("peak.result");
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void BM_ReportOfALongLog(benchmark::State& state) {
  LongLog learner;
  const std::string kelvaron = std::string(KELVARON_BUILD_DIR) + "/kelvaron";
  const std::vector<std::string> report{kelvaron, "--report", "bench"}, count{"/usr/bin/wc", "-l", "benchh.kv3"},
      start{kelvaron, "--version"};
  for (const auto* command : {&report, &count, &start}) Run(*command);  // not counted
  std::vector<double> reportCpu, countCpu, startCpu, ratios;
  long peak = 0, startPeak = 0;
  for (auto _ : state) {
    const bench::PeakResult reportRun = Run(report);
    const bench::PeakResult countRun = Run(count);
    const bench::PeakResult startRun = Run(start);
    if (reportRun.cpuMs <= 0 || countRun.cpuMs <= 0 || startRun.cpuMs < 0) {
      state.SkipWithError("kelvaron --report, wc -l or kelvaron --version failed");
      return;
    }
    reportCpu.push_back(reportRun.cpuMs);
    countCpu.push_back(countRun.cpuMs);
    startCpu.push_back(startRun.cpuMs);
    ratios.push_back(reportRun.cpuMs / countRun.cpuMs);
    peak = std::max(peak, reportRun.peakKib);
    startPeak = std::max(startPeak, startRun.peakKib);
  }
  state.counters["report_cpu_ms"] = bench::Median(reportCpu);
  state.counters["wc_cpu_ms"] = bench::Median(countCpu);
  state.counters["to_wc"] = bench::Median(ratios);
  // The least of each: both at the machine's best, which its noise only slows.
  const double leastReport = *std::min_element(reportCpu.begin(), reportCpu.end());
  const double leastCount = *std::min_element(countCpu.begin(), countCpu.end());
  state.counters["to_wc_of_least"] = leastReport / leastCount;
  state.counters["to_wc_least"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["to_wc_most"] = *std::max_element(ratios.begin(), ratios.end());
  // The program's start alone (its libraries loaded, nothing read).
  state.counters["start_cpu_ms"] = bench::Median(startCpu);
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
  state.counters["start_rss_kib"] = static_cast<double>(startPeak);
  state.counters["above_start_kib"] = static_cast<double>(peak - startPeak);
  state.counters["log_lines"] = kLogLines;
}
BENCHMARK(BM_ReportOfALongLog)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
