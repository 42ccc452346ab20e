// Reading the fixed columns of a lesson line of the history log.
#include "report/history_scores.h"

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
  return line.substr(column - 1, width);
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// A right-aligned number of up to six digits; nullopt for anything else. One
// pass: blanks, then digits, then blanks only.
std::optional<int> Number(std::string_view field) {
  if (field.size() > kNumberWidth) return std::nullopt;
  int n = 0;
  size_t digits = 0;
  bool ended = false;
  for (const char c : field) {
    if (c == ' ') {
      ended = digits > 0;
      continue;
    }
    if (ended || c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return n;
}

// The odd lesson pile number of a pile name.
int PileOfName(std::string_view name) {
  for (int pile = 1; pile <= 13; pile += 2)
    if (model::PileNames[static_cast<size_t>(pile)] == name) return pile;
  return 0;
}

LessonLine KindOfLine(std::string_view note, DrillKind& kind) {
  if (note.starts_with("Recognition")) {
    kind = DrillKind::Recognition;
    return LessonLine::Drill;
  }
  if (note.starts_with("Recall")) {
    kind = DrillKind::Recall;
    return LessonLine::Drill;
  }
  return note.starts_with("Error Practice done") ? LessonLine::ErrorPractice : LessonLine::None;
}

}  // namespace

void HistoryLessonReader::AddLine(std::string_view line) {
  LessonScore score;
  const LessonLine kind = KindOfLine(Columns(line, kNoteColumn, std::string_view::npos), score.kind);
  if (kind == LessonLine::None) return;
  // A day's lessons stand together: its date is read once.
  const std::string_view dateText = Columns(line, kDateColumn, 10);
  if (dateText != std::string_view(lastDateText_.data(), lastDateLength_)) {
    lastDate_ = ParseLogDate(dateText);
    lastDateLength_ = dateText.size();
    std::copy(dateText.begin(), dateText.end(), lastDateText_.begin());
  }
  const std::optional<LogDate> date = lastDate_;
  const std::optional<int> session = Number(Columns(line, kSessionColumn, kNumberWidth));
  score.pile = PileOfName(Trim(Columns(line, kPileColumn, kPileNameWidth)));
  if (!date || !session || score.pile == 0) return;
  if (kind == LessonLine::Drill) {
    const std::optional<int> correct = Number(Columns(line, kCorrectColumn, kNumberWidth));
    const std::optional<int> words = Number(Columns(line, kWordsColumn, kNumberWidth));
    const std::optional<int> percent = Number(Columns(line, kPercentColumn, kNumberWidth));
    if (!correct || !words || !percent || *correct > *words || *percent > 100) return;
    score.date = *date;
    score.session = *session;
    score.correct = *correct;
    score.words = *words;
    score.percent = *percent;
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
