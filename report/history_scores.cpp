// Reading the fixed columns of a lesson line of the history log.
#include "report/history_scores.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/learning_model.h"

namespace report {
namespace {

enum class LessonLine { None, Drill, ErrorPractice };

// 1-based columns of the event lines.
constexpr size_t kDateColumn = 1, kSessionColumn = 17, kPileColumn = 25, kCorrectColumn = 40, kWordsColumn = 46,
                 kPercentColumn = 52, kNoteColumn = 60;
constexpr size_t kNumberWidth = 6, kPileNameWidth = 15;

std::string_view Columns(std::string_view line, size_t column, size_t width) {
  if (line.size() < column - 1) return {};
  // Built directly: substr's check for a start past the end is the one above.
  return {line.data() + (column - 1), std::min(width, line.size() - (column - 1))};
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

constexpr int kNoNumber = -1;

// A right-aligned number of up to six digits; kNoNumber for anything else:
// blanks, then digits, then blanks only. A log has millions of these: one
// pass, and a plain int back rather than an optional.
int Number(std::string_view field) {
  if (field.size() > kNumberWidth) return kNoNumber;
  const size_t size = field.size();
  size_t i = 0;
  while (i < size && field[i] == ' ') ++i;
  const size_t first = i;
  int n = 0;
  for (; i < size && static_cast<unsigned char>(field[i] - '0') < 10; ++i) n = n * 10 + (field[i] - '0');
  if (i == first) return kNoNumber;
  while (i < size && field[i] == ' ') ++i;
  return i == size ? n : kNoNumber;
}

// Texts compared in place of a library call: a log line makes several of
// these comparisons, most of them of texts that are equal.
bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A comparison of a known length, which the compiler writes out.
template <size_t N>
bool StartsWith(std::string_view text, const char (&start)[N]) {
  return text.size() >= N - 1 && std::memcmp(text.data(), start, N - 1) == 0;
}

// The ten date columns of two lines alike.
bool SameDate(std::string_view a, std::string_view b) {
  if (a.size() != 10 || b.size() != 10) return a == b;
  uint64_t x = 0, y = 0;
  uint16_t u = 0, v = 0;
  std::memcpy(&x, a.data(), 8);
  std::memcpy(&y, b.data(), 8);
  std::memcpy(&u, a.data() + 8, 2);
  std::memcpy(&v, b.data() + 8, 2);
  return x == y && u == v;
}

// The odd lesson pile number of a pile name.
int PileOfName(std::string_view name) {
  for (int pile = 1; pile <= 13; pile += 2)
    if (Same(model::PileNames[static_cast<size_t>(pile)], name)) return pile;
  return 0;
}

LessonLine KindOfLine(std::string_view note, DrillKind& kind) {
  if (StartsWith(note, "Recognition")) {
    kind = DrillKind::Recognition;
    return LessonLine::Drill;
  }
  if (StartsWith(note, "Recall")) {
    kind = DrillKind::Recall;
    return LessonLine::Drill;
  }
  return StartsWith(note, "Error Practice done") ? LessonLine::ErrorPractice : LessonLine::None;
}

}  // namespace

void HistoryLessonReader::AddLine(std::string_view line) {
  LessonScore score;
  const LessonLine kind = KindOfLine(Columns(line, kNoteColumn, std::string_view::npos), score.kind);
  if (kind == LessonLine::None) return;
  // A day's lessons stand together: its date is read once.
  const std::string_view dateText = Columns(line, kDateColumn, 10);
  if (!SameDate(dateText, std::string_view(lastDateText_.data(), lastDateLength_))) {
    lastDate_ = ParseLogDate(dateText);
    lastDateLength_ = dateText.size();
    std::copy(dateText.begin(), dateText.end(), lastDateText_.begin());
  }
  const std::optional<LogDate> date = lastDate_;
  const int session = Number(Columns(line, kSessionColumn, kNumberWidth));
  score.pile = PileOfName(Trim(Columns(line, kPileColumn, kPileNameWidth)));
  if (!date || session == kNoNumber || score.pile == 0) return;
  if (kind == LessonLine::Drill) {
    const int correct = Number(Columns(line, kCorrectColumn, kNumberWidth));
    const int words = Number(Columns(line, kWordsColumn, kNumberWidth));
    const int percent = Number(Columns(line, kPercentColumn, kNumberWidth));
    if (correct == kNoNumber || words == kNoNumber || percent == kNoNumber || correct > words || percent > 100) return;
    score.date = *date;
    score.session = session;
    score.correct = correct;
    score.words = words;
    score.percent = percent;
    score_(score);
  }
  if (!firstLesson || *date < *firstLesson) firstLesson = date;
  if (!lastLesson || *date > *lastLesson) lastLesson = date;
}

HistoryLessons ReadHistoryLessons(std::span<const std::string> lines) {
  HistoryLessons result;
  HistoryLessonReader reader([&result](const LessonScore& score) { result.scores.push_back(score); });
  for (const std::string& line : lines) reader.AddLine(line);
  result.firstLesson = reader.firstLesson;
  result.lastLesson = reader.lastLesson;
  return result;
}

}  // namespace report
