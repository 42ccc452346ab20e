// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary tool on sources far past its bounds: a million lines, one line of two million
// tabs, a KVTML file of one 100 KB entity used 20,000 times and one of nested entities, 200 MB
// without a line break, a 3 GB sparse list and /dev/zero, each refused; the time and the tool's
// own peak memory per build (held to 64 MB above its start by the tests' MemoryCeiling).
//
// The limits are stated at the tool's input (vocab/sources/source.h). Before
// them the KVTML file of one entity used 20,000 times took 10.5 GB, 200 MB
// without a line break 2.0 GB, build /dev/zero 16.8 GB. A row keeps its first
// 1000 cells and only counts the rest: the line of two million tabs took 96 MB
// and 0.17 s when each cell was kept. BM_VocabFloorTrue is /bin/true run the
// same way, the floor of a process's peak memory.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/peak_memory.h"
#include "tests/support/scratch_folder.h"

namespace {

using storage_test::PeakKib;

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

// The KVTML document of one entry whose English is `english`, under `doctype`.
void WriteKvtml(std::ostream& out, const std::string& doctype, const std::string& english) {
  out << "<?xml version=\"1.0\"?>\n" << doctype
      << "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><locale>de</locale></identifier>"
         "<identifier id=\"1\"><locale>en</locale></identifier></identifiers><entries><entry id=\"0\">"
         "<translation id=\"0\"><text>Katze</text></translation><translation id=\"1\"><text>"
      << english << "</text></translation></entry></entries></kvtml>\n";
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += text;
  return out;
}

void BM_VocabLargeEntityKvtml(benchmark::State& state) {
  RunBuilds(state, "large.kvtml", [](std::ostream& out) {
    WriteKvtml(out, "<!DOCTYPE kvtml [<!ENTITY big \"" + std::string(100'000, 'a') + "\">]>\n",
               Repeated("&big;", 20'000));
  });
}
BENCHMARK(BM_VocabLargeEntityKvtml)->Unit(benchmark::kMillisecond);

void BM_VocabNestedEntityKvtml(benchmark::State& state) {
  RunBuilds(state, "nested.kvtml", [](std::ostream& out) {
    WriteKvtml(out,
               "<!DOCTYPE kvtml [<!ENTITY a \"" + std::string(1000, 'a') + "\"><!ENTITY b \"" + Repeated("&a;", 100) +
                   "\"><!ENTITY c \"" + Repeated("&b;", 100) + "\">]>\n",
               Repeated("&c;", 50));
  });
}
BENCHMARK(BM_VocabNestedEntityKvtml)->Unit(benchmark::kMillisecond);

void BM_VocabUnbrokenList(benchmark::State& state) {
  RunBuilds(state, "unbroken.tsv", [](std::ostream& out) {
    const std::string piece(1 << 20, 'x');
    for (int k = 0; k < 200; ++k) out << piece;
  });
}
BENCHMARK(BM_VocabUnbrokenList)->Unit(benchmark::kMillisecond);

void BM_VocabSparseGiantList(benchmark::State& state) {
  storage_test::ScratchFolder folder;
  if (folder.Make("kv-vocab-bench")) std::ofstream(folder / "sparse.tsv").put('\0');
  if (truncate((folder / "sparse.tsv").c_str(), int64_t{3} << 30) != 0) {
    state.SkipWithError("no sparse file");
    return;
  }
  long peak = 0;
  for (auto _ : state) peak = std::max(peak, BuildPeakKib(folder / "sparse.tsv", folder.path().string()));
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_VocabSparseGiantList)->Unit(benchmark::kMillisecond);

void BM_VocabDevZero(benchmark::State& state) {
  storage_test::ScratchFolder folder;
  if (!folder.Make("kv-vocab-bench")) {
    state.SkipWithError("no scratch folder");
    return;
  }
  long peak = 0;
  for (auto _ : state) peak = std::max(peak, BuildPeakKib("/dev/zero", folder.path().string()));
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_VocabDevZero)->Unit(benchmark::kMillisecond);

}  // namespace
