// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: history logs of arbitrary bytes, in pieces of any size, through
// the report's line splitter and summary; each line written as the log's own
// lines are is read alike by the quick reading and by the column rules, and
// the summary that takes such lines in runs sums up as one given the lines
// one at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/history_scores.h"
#include "report/line_splitter.h"
#include "report/progress_model.h"

namespace {

// An 80-column line and the same line with one more blank, which only the
// column rules read, must give the same score.
void CompareReadings(std::string_view line) {
  if (line.size() != 80) return;
  static report::HistoryLessonReader quick, byColumns;
  report::LessonScore a, b;
  const bool readQuickly = quick.Read(line, a);
  const bool readByColumns = byColumns.ReadByColumns(std::string(line) + " ", b);
  if (readQuickly != readByColumns) std::abort();
  if (readQuickly && a != b) std::abort();
  if (quick.firstLesson != byColumns.firstLesson || quick.lastLesson != byColumns.lastLesson) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces, the rest is the log.
  const size_t pieceSize = 1 + data[0] % 97 * 7;
  const std::span<const uint8_t> log(data + 1, size - 1);
  report::HistorySummary history, oneAtATime;
  report::LineSplitter lines([&oneAtATime](std::string_view line) {
    CompareReadings(line);
    oneAtATime.AddLine(line);
  });
  for (size_t at = 0; at < log.size(); at += pieceSize) {
    const std::span<const uint8_t> piece = log.subspan(at, std::min(pieceSize, log.size() - at));
    history.AddPiece(piece);
    lines.Add(piece);
  }
  history.EndOfLog();
  lines.Finish();
  if (history.LastScores().size() > 365) std::abort();
  if (history.LastScores() != oneAtATime.LastScores() || history.Weeks() != oneAtATime.Weeks() ||
      history.Days() != oneAtATime.Days() || history.FirstLesson() != oneAtATime.FirstLesson() ||
      history.LastLesson() != oneAtATime.LastLesson())
    std::abort();
  return 0;
}
