// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the fixed columns of a lesson line of the history log.
#include "report/history_scores.h"

#include <algorithm>
#include <array>

#include "model/learning_model.h"

namespace report {
namespace {

// 1-based columns of the event lines.
constexpr size_t kDateColumn = 1, kSessionColumn = 17, kPileColumn = 25, kCorrectColumn = 40, kWordsColumn = 46,
                 kPercentColumn = 52, kNoteColumn = 60;
constexpr size_t kNumberWidth = 6, kPileNameWidth = 15;

// The `width` columns from `column` of a line that goes on past them.
template <size_t width>
std::span<const char, width> Field(std::string_view line, size_t column) {
  return std::span<const char, width>(line.data() + column - 1, width);
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

constexpr int kNoNumber = -1;

// A right-aligned number of up to six digits: blanks, then digits, then
// blanks only; kNoNumber for anything else (a plain int back rather than an
// optional, which the compiler returns through memory).
int Number(std::span<const char, kNumberWidth> field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  const size_t first = i;
  int n = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) n = n * 10 + (field[i] - '0');
  if (i == first) return kNoNumber;
  while (i < field.size() && field[i] == ' ') ++i;
  return i == field.size() ? n : kNoNumber;
}

// The names of the piles (the odd lesson pile numbers), each padded with
// blanks to the width of its column, as the drills write them.
constexpr std::array<std::array<char, kPileNameWidth>, 7> kPaddedPileNames = [] {
  std::array<std::array<char, kPileNameWidth>, 7> names{};
  for (size_t i = 0; i < names.size(); ++i) {
    names[i].fill(' ');
    std::ranges::copy(model::PileNames[2 * i + 1], names[i].begin());
  }
  return names;
}();

// The odd lesson pile number of a pile name column; blanks around the name do
// not count. 0 for any other text. The column is first compared whole with
// the names as the drills write them, which is a comparison of fixed length.
int PileOfName(std::span<const char, kPileNameWidth> column) {
  for (size_t i = 0; i < kPaddedPileNames.size(); ++i)
    if (std::ranges::equal(column, kPaddedPileNames[i])) return static_cast<int>(2 * i + 1);
  const std::string_view name = Trim(std::string_view(column.data(), column.size()));
  for (int pile = 1; pile <= 13; pile += 2)
    if (model::PileNames[static_cast<size_t>(pile)] == name) return pile;
  return 0;
}

enum class LessonLine { None, Drill, ErrorPractice };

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

const std::optional<LogDate>& HistoryLessonReader::DateOf(std::span<const char, kDateWidth> dateText) {
  // A day's lessons stand together: its date is read once.
  if (!std::ranges::equal(dateText, lastDateText_)) {
    std::ranges::copy(dateText, lastDateText_.begin());
    lastDate_ = ParseLogDate(std::string_view(dateText.data(), dateText.size()));
  }
  return lastDate_;
}

bool HistoryLessonReader::Read(std::string_view line, LessonScore& score) {
  if (line.size() < kNoteColumn - 1) return false;
  DrillKind kind = DrillKind::Recognition;
  const LessonLine lesson = KindOfLine(line.substr(kNoteColumn - 1), kind);
  if (lesson == LessonLine::None) return false;
  // A line with a note holds every column before it in full.
  const std::optional<LogDate>& date = DateOf(Field<kDateWidth>(line, kDateColumn));
  const int session = Number(Field<kNumberWidth>(line, kSessionColumn));
  const int pile = PileOfName(Field<kPileNameWidth>(line, kPileColumn));
  if (!date || session == kNoNumber || pile == 0) return false;
  if (lesson == LessonLine::Drill) {
    const int correct = Number(Field<kNumberWidth>(line, kCorrectColumn));
    const int words = Number(Field<kNumberWidth>(line, kWordsColumn));
    const int percent = Number(Field<kNumberWidth>(line, kPercentColumn));
    if (correct == kNoNumber || words == kNoNumber || percent == kNoNumber || correct > words || percent > 100)
      return false;
    score = {*date, session, pile, kind, correct, words, percent};
  }
  if (!firstLesson || *date < *firstLesson) firstLesson = date;
  if (!lastLesson || *date > *lastLesson) lastLesson = date;
  return lesson == LessonLine::Drill;
}

HistoryLessons ReadHistoryLessons(std::span<const std::string> lines) {
  HistoryLessons result;
  HistoryLessonReader reader;
  for (const std::string& line : lines)
    if (LessonScore score; reader.Read(line, score)) result.scores.push_back(score);
  result.firstLesson = reader.firstLesson;
  result.lastLesson = reader.lastLesson;
  return result;
}

}  // namespace report
