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
#include <tuple>
#include <utility>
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
  if (readQuickly && std::tie(a.date, a.session, a.pile, a.kind, a.correct, a.words, a.percent) !=
                         std::tie(b.date, b.session, b.pile, b.kind, b.correct, b.words, b.percent))
    std::abort();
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
  const auto scores = [](const report::HistorySummary& h) {
    std::vector<std::tuple<report::LogDate, int, int, report::DrillKind, int, int, int>> fields;
    for (const report::LessonScore& s : h.LastScores())
      fields.emplace_back(s.date, s.session, s.pile, s.kind, s.correct, s.words, s.percent);
    return fields;
  };
  const auto weeks = [](const report::HistorySummary& h) {
    std::vector<std::tuple<report::LogDate, int, int, int, int, int, int>> fields;
    for (const report::WeekLine& w : h.Weeks())
      fields.emplace_back(w.weekStart, w.recognition.lessons, w.recognition.correct, w.recognition.words,
                          w.recall.lessons, w.recall.correct, w.recall.words);
    return fields;
  };
  const auto days = [](const report::HistorySummary& h) {
    std::vector<std::pair<report::LogDate, int>> fields;
    for (const report::StudyDay& d : h.Days()) fields.emplace_back(d.date, d.lessons);
    return fields;
  };
  if (scores(history) != scores(oneAtATime) || weeks(history) != weeks(oneAtATime) || days(history) != days(oneAtATime) ||
      history.FirstLesson() != oneAtATime.FirstLesson() || history.LastLesson() != oneAtATime.LastLesson())
    std::abort();
  return 0;
}
