// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the fixed columns of a lesson line of the history log.
#include "report/history_scores.h"

#include <algorithm>
#include <array>

#include "model/learning_model.h"

namespace report {
namespace {

// 1-based columns of the event lines.
constexpr size_t kDateColumn = 1, kTimeColumn = 12, kChangeColumn = 19, kRestartColumn = 20, kSessionColumn = 17, kPileColumn = 25, kCorrectColumn = 40, kWordsColumn = 46,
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

constexpr int kNoNumber = -1;  // as HistoryLessonReader's lastSession_ starts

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

LogEvent KindOfLine(std::string_view note, DrillKind& kind) {
  if (note.starts_with("Recognition")) {
    kind = DrillKind::Recognition;
    return LogEvent::Drill;
  }
  if (note.starts_with("Recall")) {
    kind = DrillKind::Recall;
    return LogEvent::Drill;
  }
  if (note.starts_with("Error Practice done")) return LogEvent::ErrorPractice;
  return note.starts_with("Lessons started") ? LogEvent::LessonsStarted : LogEvent::None;
}

// HH:MM as minutes of the day; -1 for anything else. Inline, as the column
// readers below: every lesson line calls them, and a call costs about what
// their work does.
inline int MinuteOfDay(std::span<const char, 5> time) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(time[0]) || !digit(time[1]) || time[2] != ':' || !digit(time[3]) || !digit(time[4])) return -1;
  const int hour = (time[0] - '0') * 10 + (time[1] - '0'), minute = (time[3] - '0') * 10 + (time[4] - '0');
  return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}

// The session type of a name of the log's change line; 0 for none.
int SessionTypeNamed(std::string_view name) {
  for (int type = 1; type <= 4; ++type)
    if (model::SessionTypeNames[static_cast<size_t>(type)] == name) return type;
  return 0;
}

// "Session mode changed from OLD to NEW." at its column: the two types.
bool ReadTypeChange(std::string_view text, LogMark& mark) {
  constexpr std::string_view kStart = "Session mode changed from ", kTo = " to ";
  if (!text.starts_with(kStart)) return false;
  text.remove_prefix(kStart.size());
  text = text.substr(0, text.find('.'));
  const size_t to = text.find(kTo);
  if (to == std::string_view::npos) return false;
  mark.fromType = SessionTypeNamed(text.substr(0, to));
  mark.toType = SessionTypeNamed(text.substr(to + kTo.size()));
  return mark.fromType != 0 && mark.toType != 0;
}

}  // namespace

inline const std::optional<LogDate>& HistoryLessonReader::DateOf(std::span<const char, kDateWidth> dateText) {
  // A day's lessons stand together: its date is read once.
  if (!std::ranges::equal(dateText, lastDateText_)) {
    std::ranges::copy(dateText, lastDateText_.begin());
    lastDate_ = ParseLogDate(std::string_view(dateText.data(), dateText.size()));
    lastDateCounted_ = false;
  }
  return lastDate_;
}

inline int HistoryLessonReader::SessionOf(std::span<const char, kSessionWidth> sessionText) {
  // A session's lessons stand together too: its number is read once.
  if (!std::ranges::equal(sessionText, lastSessionText_)) {
    std::ranges::copy(sessionText, lastSessionText_.begin());
    lastSession_ = Number(sessionText);
  }
  return lastSession_;
}

LogEvent HistoryLessonReader::Read(std::string_view line, LessonScore& score, LogMark& mark) {
  if (line.size() < kRestartColumn + 24) return LogEvent::None;
  DrillKind kind = DrillKind::Recognition;
  const LogEvent event = line.size() < kNoteColumn - 1 ? LogEvent::None : KindOfLine(line.substr(kNoteColumn - 1), kind);
  if (event == LogEvent::None) {
    // The changes of session type and the restarts, which move words between piles.
    const std::optional<LogDate> date = ParseLogDate(line.substr(kDateColumn - 1, kDateWidth));
    if (!date) return LogEvent::None;
    mark = {*date, MinuteOfDay(Field<5>(line, kTimeColumn))};
    if (ReadTypeChange(line.substr(kChangeColumn - 1), mark)) return LogEvent::SessionTypeChanged;
    return line.substr(kRestartColumn - 1).starts_with("Restarting from session 1") ? LogEvent::Restarted
                                                                                    : LogEvent::None;
  }
  // A line with a note holds every column before it in full.
  const std::optional<LogDate>& date = DateOf(Field<kDateWidth>(line, kDateColumn));
  const int session = SessionOf(Field<kSessionWidth>(line, kSessionColumn));
  if (!date || session == kNoNumber) return LogEvent::None;
  const int minute = MinuteOfDay(Field<5>(line, kTimeColumn));
  if (event == LogEvent::LessonsStarted) {
    mark = {*date, minute};
    return event;
  }
  const int pile = PileOfName(Field<kPileNameWidth>(line, kPileColumn));
  if (pile == 0) return LogEvent::None;
  if (event == LogEvent::Drill) {
    const int correct = Number(Field<kNumberWidth>(line, kCorrectColumn));
    const int words = Number(Field<kNumberWidth>(line, kWordsColumn));
    const int percent = Number(Field<kNumberWidth>(line, kPercentColumn));
    if (correct == kNoNumber || words == kNoNumber || percent == kNoNumber || correct > words || percent > 100)
      return LogEvent::None;
    score = {*date, session, pile, kind, correct, words, percent, minute};
  } else {
    mark = {*date, minute};
  }
  // A day's first sound lesson line counts its date.
  if (!lastDateCounted_) {
    if (!firstLesson || *date < *firstLesson) firstLesson = date;
    if (!lastLesson || *date > *lastLesson) lastLesson = date;
    lastDateCounted_ = true;
  }
  return event;
}

HistoryLessons ReadHistoryLessons(std::span<const std::string> lines) {
  HistoryLessons result;
  HistoryLessonReader reader;
  for (const std::string& line : lines) {
    LessonScore score;
    LogMark mark;
    if (reader.Read(line, score, mark) == LogEvent::Drill) result.scores.push_back(score);
  }
  result.firstLesson = reader.firstLesson;
  result.lastLesson = reader.lastLesson;
  return result;
}

}  // namespace report
