// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes and CPU on the wire for the real screens, side by side with curses:
// the program's screen tour (sign-in, main menu, word listing, option screens,
// colour grid, a lesson's questions and verdicts) replayed through the
// terminal layer's painter and through curses' update, both for
// xterm-256color into counting sinks. Each change is reported with its bytes,
// curses' bytes, the bytes of repainting the same screens from scratch, the CPU
// of both updates and the ratios. Several changes of one name report the one
// that sent the most.
//
// CPU is per change, the median of 200 replays; curses' figure includes its
// own write to the sink. A change that the program flushes on its way (the
// title before the sign-in, the colour grid drawn in halves) is several
// updates, each repainted for the repaint figure. The tour's byte test
// (tour.ScreenTour.EveryChangeCostsNoMoreThanCursesSendsOrItsRepaint) holds
// every change to curses' bytes and every update to its own repaint.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_terminfo.h"
#include "tests/support/curses_peer.h"
#include "tests/support/screen_tour.h"

namespace {

constexpr char kTerminal[] = "xterm-256color";
constexpr int kReplays = 200;

double CpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct ChangeFigures {
  std::string name;
  size_t bytes = 0, cursesBytes = 0, repaint = 0;
  double cpuUs = 0, cursesCpuUs = 0;  // medians over the replays
};

// Replays the tour through both, each replay from a fresh start.
std::vector<ChangeFigures> MeasureTour() {
  std::vector<ChangeFigures> figures;
  const std::optional<platform::TerminalCaps> caps = platform::DescribeTerminalType(kTerminal, true);
  if (!caps) return figures;
  const std::vector<screen_tour::Change> tour = screen_tour::RecordTour();
  std::vector<std::vector<double>> cpu(tour.size()), cursesCpu(tour.size());
  figures.resize(tour.size());
  // One painter, as in the program, starting each replay afresh.
  platform::ScreenPainter painter(*caps);
  for (int replay = 0; replay < kReplays; ++replay) {
    painter.Invalidate();
    screen_tour::CursesPeer curses(kTerminal);
    if (!curses.Ready()) return {};
    std::string out;
    for (size_t c = 0; c < tour.size(); ++c) {
      ChangeFigures& f = figures[c];
      f.name = tour[c].name;
      f.bytes = f.cursesBytes = 0;
      double painterUs = 0, cursesUs = 0;
      for (const platform::VideoMemory& update : tour[c].updates) {
        out.clear();
        const double start = CpuMicroseconds();
        painter.Paint(update, out);
        painterUs += CpuMicroseconds() - start;
        benchmark::DoNotOptimize(out.data());
        f.bytes += out.size();
        curses.Write(update);
        const double cursesStart = CpuMicroseconds();
        curses.Update();
        cursesUs += CpuMicroseconds() - cursesStart;
        f.cursesBytes += curses.TakeSent();
      }
      cpu[c].push_back(painterUs);
      cursesCpu[c].push_back(cursesUs);
    }
  }
  for (size_t c = 0; c < tour.size(); ++c) {
    // A screen flushed on the way is repainted too.
    for (const platform::VideoMemory& update : tour[c].updates) {
      platform::ScreenPainter fresh(*caps);
      std::string repaint;
      fresh.Paint(update, repaint);
      figures[c].repaint += repaint.size();
    }
    figures[c].cpuUs = bench::Median(cpu[c]);
    figures[c].cursesCpuUs = bench::Median(cursesCpu[c]);
  }
  return figures;
}

const std::vector<ChangeFigures>& TourFigures() {
  static const std::vector<ChangeFigures> figures = MeasureTour();
  return figures;
}

// The change of this name that sent the most bytes.
void BM_ScreenChange(benchmark::State& state, const std::string& change) {
  const ChangeFigures* most = nullptr;
  int times = 0;
  for (const ChangeFigures& f : TourFigures()) {
    if (f.name != change) continue;
    ++times;
    if (!most || f.bytes >= most->bytes) most = &f;
  }
  if (!most) {
    state.SkipWithError("the tour did not reach this change");
    return;
  }
  for (auto _ : state) state.SetIterationTime(most->cpuUs / 1e6);
  state.counters["bytes"] = static_cast<double>(most->bytes);
  state.counters["curses_bytes"] = static_cast<double>(most->cursesBytes);
  state.counters["repaint"] = static_cast<double>(most->repaint);
  state.counters["to_curses"] = static_cast<double>(most->bytes) / static_cast<double>(std::max<size_t>(most->cursesBytes, 1));
  state.counters["to_repaint"] = static_cast<double>(most->bytes) / static_cast<double>(std::max<size_t>(most->repaint, 1));
  state.counters["cpu_us"] = most->cpuUs;
  state.counters["curses_cpu_us"] = most->cursesCpuUs;
  state.counters["cpu_to_curses"] = most->cursesCpuUs > 0 ? most->cpuUs / most->cursesCpuUs : 0;
  state.counters["times"] = times;
}

// The whole tour, summed: bytes and CPU against curses.
void BM_ScreenTour(benchmark::State& state) {
  size_t bytes = 0, cursesBytes = 0;
  double cpu = 0, cursesCpu = 0;
  for (const ChangeFigures& f : TourFigures()) {
    bytes += f.bytes;
    cursesBytes += f.cursesBytes;
    cpu += f.cpuUs;
    cursesCpu += f.cursesCpuUs;
  }
  if (TourFigures().empty()) {
    state.SkipWithError("no tour: terminfo entry or curses missing");
    return;
  }
  for (auto _ : state) state.SetIterationTime(cpu / 1e6);
  state.counters["changes"] = static_cast<double>(TourFigures().size());
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["curses_bytes"] = static_cast<double>(cursesBytes);
  state.counters["to_curses"] = static_cast<double>(bytes) / static_cast<double>(std::max<size_t>(cursesBytes, 1));
  state.counters["cpu_us"] = cpu;
  state.counters["curses_cpu_us"] = cursesCpu;
  state.counters["cpu_to_curses"] = cursesCpu > 0 ? cpu / cursesCpu : 0;
}

// One benchmark per change of the tour, in the tour's order, each name once.
const bool kRegistered = [] {
  benchmark::RegisterBenchmark("BM_ScreenTour", BM_ScreenTour)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
  std::vector<std::string> names;
  for (const char* name :
       {"first screen (sign-in)", "sign-in: typed character", "sign-in: character into the field's last place",
        "sign-in: BACKSPACE", "sign-in: LEFT", "sign-in: RIGHT", "sign-in -> main menu", "main menu: typed option",
        "main menu -> DISPLAY MENU", "DISPLAY MENU -> word listing", "word listing: PGDN",
        "word listing: # (four words a screen)", "word listing: PGDN, four words", "word listing -> DISPLAY MENU",
        "main menu -> LESSON CONTROL OPTIONS", "main menu -> CHANGE SESSION TYPE", "main menu -> colour grid",
        "colour grid: DOWN", "colour grid: UP", "colour grid: RIGHT", "colour grid -> main menu",
        "main menu -> lesson status", "lesson status -> review", "review -> drill question",
        "drill question: typed character", "drill question -> verdict", "verdict -> drill question"})
    benchmark::RegisterBenchmark(("BM_ScreenChange/" + std::string(name)).c_str(),
                                 [change = std::string(name)](benchmark::State& s) { BM_ScreenChange(s, change); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
