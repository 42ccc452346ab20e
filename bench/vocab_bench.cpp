// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary tool on lists far past its bounds: a million lines, and one line of two million
// tabs, each refused; the time and the tool's own peak memory per build.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/scratch_folder.h"

extern char** environ;

namespace {

// Runs the program once with args; its peak resident memory in KiB, or -1. A
// forked child (not a spawned one, which shares this process's memory until it
// starts) counts only what this process holds at the fork, so the floor of
// /bin/true run the same way is measured beside the builds.
long PeakKib(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  return pid > 0 && wait4(pid, &status, 0, &usage) == pid ? usage.ru_maxrss : -1;
}

long BuildPeakKib(const std::string& source, const std::string& dir) {
  return PeakKib({KELVARON_VOCAB_TOOL, "build", source, "--dir", dir});
}

// The list is written a line at a time: held whole here, it would be counted in every child.
void RunBuilds(benchmark::State& state, const std::string& name, const std::function<void(std::ostream&)>& write) {
  storage_test::ScratchFolder folder;
  if (!folder.Make("kv-vocab-bench")) {
    state.SkipWithError("no scratch folder");
    return;
  }
  {
    std::ofstream out(folder / name, std::ios::binary);
    write(out);
  }
  long peak = 0;
  for (auto _ : state) peak = std::max(peak, BuildPeakKib(folder / name, folder.path().string()));
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
}

void BM_VocabFloorTrue(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) peak = std::max(peak, PeakKib({"/bin/true"}));
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_VocabFloorTrue)->Unit(benchmark::kMillisecond);

void BM_VocabMillionLineList(benchmark::State& state) {
  RunBuilds(state, "million.tsv", [](std::ostream& out) {
    for (int i = 1; i <= 1'000'000; ++i) out << 'w' << i << "\t\te" << i << '\n';
  });
}
BENCHMARK(BM_VocabMillionLineList)->Unit(benchmark::kMillisecond);

void BM_VocabTwoMegabyteLine(benchmark::State& state) {
  RunBuilds(state, "long.tsv", [](std::ostream& out) {
    out << 'x';
    for (int i = 0; i < 2'000'000; ++i) out << '\t';
    out << "y\n";
  });
}
BENCHMARK(BM_VocabTwoMegabyteLine)->Unit(benchmark::kMillisecond);

}  // namespace
