// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: history logs of arbitrary bytes, in pieces of any size, through
// the report's line splitter and summary; the summary of the log in pieces is
// that of the whole log in one piece, every line read alike with blanks after
// it, and the scores kept stay bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "report/history_scores.h"
#include "report/line_splitter.h"
#include "report/progress_model.h"

namespace {

// Blanks after a line's last column change nothing of what it reads as.
void CompareWithBlanksAfter(std::string_view line) {
  static report::HistoryLessonReader plain, padded;
  report::LessonScore a, b;
  report::LogMark x, y;
  const report::LogEvent read = plain.Read(line, a, x);
  if (read != padded.Read(std::string(line) + "  ", b, y)) std::abort();
  if (read == report::LogEvent::Drill && a != b) std::abort();
  if (plain.firstLesson != padded.firstLesson || plain.lastLesson != padded.lastLesson) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces, the rest is the log.
  const size_t pieceSize = 1 + data[0] % 97 * 7;
  const std::span<const uint8_t> log(data + 1, size - 1);
  report::HistorySummary inPieces, whole;
  report::LineSplitter lines([](std::string_view line) { CompareWithBlanksAfter(line); });
  for (size_t at = 0; at < log.size(); at += pieceSize) {
    const std::span<const uint8_t> piece = log.subspan(at, std::min(pieceSize, log.size() - at));
    inPieces.AddPiece(piece);
    lines.Add(piece);
  }
  inPieces.EndOfLog();
  lines.Finish();
  whole.AddPiece(log);
  whole.EndOfLog();
  if (inPieces.LastScores().size() > report::kRecentLessons) std::abort();
  if (inPieces.LastScores() != whole.LastScores() || inPieces.Weeks() != whole.Weeks() ||
      inPieces.Days() != whole.Days() || inPieces.FirstLesson() != whole.FirstLesson() ||
      inPieces.LastLesson() != whole.LastLesson() || inPieces.Moves() != whole.Moves() ||
      inPieces.StudyDayNumbers() != whole.StudyDayNumbers() ||
      inPieces.MedianSecondsPerWord() != whole.MedianSecondsPerWord())
    std::abort();
  return 0;
}
