// SPDX-License-Identifier: GPL-3.0-or-later
// The progress report of a learner with 2000 words and a history log of 5,000
// lines: reading the three files, computing the figures and laying out the text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "bench/bench_files.h"
#include "report/learner_files.h"
#include "report/report_command.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace {

constexpr int kWords = 2000;
constexpr int kLogLines = 5000;

// One lesson line at the log's columns: a day a lesson, sessions of eight lessons.
std::string LogLine(int i) {
  const char* piles[] = {"New Word", "Recognized 1x", "Recognized 2x", "Recalled 1x", "Drop Back"};
  // Runs from 5 to 44; the score takes off at most 5 and never falls below 1 correct: i = 40 gives
  // 5 - 4.
  const int words = 5 + i % 40;
  // Days stop at 28, so every month has them, and 12 * 28 = 336 lines fill a year: the last line,
  // i = 4999, is dated 11/16/2005.
  return bench::LessonLogLine(1 + i / 28 % 12, 1 + i % 28, 1991 + i / 336, 1 + i / 8, piles[i % 5], words - i % 6,
                              words, i % 2 != 0);
}

class Learner {
 public:
  Learner() {
    bench::WriteWordFile(kWords, bench::NumberedWord);
    storage::LessonFileHeader header;
    header.SessionType = 2;
    header.Session = 600;
    // The session of the log's last line, 1 + 4999 / 8.
    header.TotalSessions = 625;
    storage_test::WriteFileBytes("benchl.kv3", bench::LessonFileImage(kWords, header, [](int w) {
                        storage::PileEntry e;
                        e.WordNumber = static_cast<int16_t>(w);
                        e.Pile = static_cast<int16_t>(1 + w % 14);
                        e.Due = static_cast<int16_t>(w % 600);
                        e.FirstNewWordLesson = static_cast<int16_t>(1 + w % 300);
                        e.FirstRecognized1Lesson = static_cast<int16_t>(2 + w % 300);
                        // Every third word gets a lesson number here (w = 3 gives 12); the others
                        // keep 0.
                        e.FirstUnderControlLesson = static_cast<int16_t>(w % 3 == 0 ? 9 + w % 310 : 0);
                        e.RecogFailures = static_cast<int16_t>(w % 7);
                        e.RecallFailures = static_cast<int16_t>(w % 5);
                        e.ErrorReleases = static_cast<int16_t>(w % 3);
                        return e;
                      }));
    std::string log;
    // LessonLogLine returns the line without its end, so CR LF is added here.
    for (int i = 0; i < kLogLines; ++i) log += LogLine(i) + "\r\n";
    storage_test::WriteFileBytes("benchh.kv3", std::vector<uint8_t>(log.begin(), log.end()));
  }

 private:
  // Constructed before the constructor's body runs, so the relative file names there already land
  // in the scratch folder.
  bench::ScratchFolder folder_;
};

void BM_ProgressReport(benchmark::State& state) {
  // Built once, outside the timed loop, so writing the files is not measured.
  Learner learner;
  const report::LearnerFileNames names{"benchl.kv3", "benchh.kv3", storage::kWordFileName};
  for (auto _ : state) {
    // New streams for each run, so no text piles up from the one before.
    std::ostringstream out, err;
    const int status =
        report::PrintReport(names, "bench", report::ReportFormat::Text, report::ChartGlyphs::Blocks, out, err);
    if (status != 0) state.SkipWithError(err.str().c_str());
    // str() copies the whole text, and that copy is timed too.
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_ProgressReport)->Unit(benchmark::kMillisecond);

}  // namespace
