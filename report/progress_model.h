// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of a learner's progress report, computed from the learner's files;
// the text and the tab-separated renderers only lay them out.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/calendar.h"
#include "report/history_scores.h"
#include "report/learner_files.h"
#include "report/line_splitter.h"
#include "report/study_days.h"

namespace report {

inline constexpr size_t kRecentLessons = 40;
inline constexpr size_t kHardestWords = 15;
// The timed drills whose median gives the seconds a word, the most recent ones.
inline constexpr size_t kTimedDrills = 365;

struct PileLine {
  int pile = 0;              // lesson pile number 1..14
  int words = 0;             // set-aside words are not counted in New Word
  std::optional<int> due;    // none for a pile the session type never drills
};

struct ScoreTotals {
  int lessons = 0, correct = 0, words = 0;
  int Percent() const;  // rounded as the drills round; 0 for no words
  friend bool operator==(const ScoreTotals&, const ScoreTotals&) = default;
};

struct WeekLine {
  LogDate weekStart;  // a Monday
  ScoreTotals recognition, recall;
  int minutes = 0;  // of the lessons whose time the log tells (see LessonMinutes)
  friend bool operator==(const WeekLine&, const WeekLine&) = default;
};

// The seven piles in the order of the lesson pile numbers: Under Control
// first, New Word last; a pile's place is (pile - 1) / 2.
inline constexpr size_t kPiles = 7;
inline constexpr size_t PilePlace(int pile) { return static_cast<size_t>((pile - 1) / 2); }

// The log's moves of words between piles in one week, up to the next change
// of session type or restart: what each pile's lessons drilled and got right.
struct PileMoves {
  LogDate weekStart;
  LogEvent before = LogEvent::None;  // SessionTypeChanged or Restarted, before the drills
  int fromType = 0, toType = 0;
  std::array<int, kPiles> drilled{}, correct{};
  friend bool operator==(const PileMoves&, const PileMoves&) = default;
};

// The words in each pile at the end of a week, as the log's lessons moved them.
struct PileWeek {
  LogDate weekStart;
  std::array<int, kPiles> words{};
};

// A lesson of the next session, with the words it will take.
struct ForecastLesson {
  int pile = 0;
  bool recall = false;
  int words = 0;
  bool expected = false;  // an expectation (the random sample, or the errors a lesson will make)
};

struct Forecast {
  int session = 0;  // the session those lessons belong to
  std::vector<ForecastLesson> lessons;
  int words = 0;
  std::optional<double> secondsPerWord;  // the learner's median, when the log tells lesson times
  std::optional<int> minutes;            // the time estimate, when it does
};

struct FailingWord {
  int wordNumber = 0;
  std::string foreign, english;  // code page 437
  int recognitionFailures = 0, recallFailures = 0, errorReleases = 0;
  int Total() const { return recognitionFailures + recallFailures + errorReleases; }
};

// How long words took from their first New Word lesson to their first lesson in
// a pile further up, in sessions.
struct ClimbStep {
  int pile = 0;  // 9, 7, 5, 3 or 1
  int words = 0;
  int medianTwice = 0;  // twice the median, so that a half stays exact
};

struct ProgressReport {
  std::string learner;                   // code page 437
  std::string language, description;     // code page 437
  int totalWords = 0;
  int sessionType = 1;
  int session = 0, totalSessions = 0, restarts = 0;
  std::optional<LogDate> firstLesson, lastLesson;
  std::array<PileLine, 14> piles{};      // piles[p - 1] is lesson pile number p
  int newWordGroupsLeft = 0;
  int setAside = 0;
  std::vector<LessonScore> recentLessons;  // the last kRecentLessons, oldest first
  std::vector<StudyDay> studyDays;         // oldest first
  std::optional<StudyCalendar> calendar;   // set by the caller, who knows today's date
  std::vector<WeekLine> weeks;             // oldest first
  std::vector<FailingWord> hardestWords;   // most failures first
  std::vector<ClimbStep> climb;            // Recognized 1x up to Under Control
  std::vector<PileWeek> pileWeeks;         // oldest first
  Forecast forecast;
  std::optional<Streaks> streaks;          // set with the calendar
};

// The minutes of a lesson that ended at `minute`, counted from the lesson
// event before it (the Lesson Menu's "Lessons started" or the lesson before)
// on the same day; -1 when either time is missing or more than an hour lies
// between them (the learner was away).
inline int LessonMinutes(const LogDate& lastDate, int lastMinute, const LogDate& date, int minute) {
  if (lastMinute < 0 || minute < 0 || lastDate != date || minute < lastMinute || minute - lastMinute > 60) return -1;
  return minute - lastMinute;
}

// What the report keeps of the history log, gathered line by line as the log
// is read: the last scores it shows, the study days and the weeks, so that its
// memory grows with the days studied, not with the log's lines.
class HistorySummary {
 public:
  // Study days are kept only in the calendar's weeks up to `calendarEnd`,
  // where one is given.
  explicit HistorySummary(std::optional<LogDate> calendarEnd = std::nullopt);
  HistorySummary(const HistorySummary&) = delete;
  HistorySummary& operator=(const HistorySummary&) = delete;

  // Each line of the log, in order.
  void AddLine(std::string_view line) {
    // Read straight into the ring's next place (the oldest score's), which
    // a line that is not a sound drill line leaves as it was.
    LessonScore& score = lastScores_[nextPlace_];
    LogMark mark;
    const LogEvent event = reader_.Read(line, score, mark);
    if (event == LogEvent::None) return;
    if (event != LogEvent::Drill) return AddMark(event, mark);
    nextPlace_ = nextPlace_ + 1 == lastScores_.size() ? 0 : nextPlace_ + 1;
    ++scoresRead_;
    AddScore(score);
  }
  // The log's bytes as they are read; EndOfLog after the last piece.
  void AddPiece(std::span<const uint8_t> piece) { lines_.Add(piece); }
  void EndOfLog() { lines_.Finish(); }
  std::vector<LessonScore> LastScores() const;  // oldest first
  const std::vector<StudyDay>& Days() const { return days_; }
  std::vector<WeekLine> Weeks() const;
  std::optional<LogDate> FirstLesson() const { return reader_.firstLesson; }
  std::optional<LogDate> LastLesson() const { return reader_.lastLesson; }
  // Every study day's number, in order and each once.
  const std::vector<int>& StudyDayNumbers() const { return studyDayNumbers_; }
  const std::vector<PileMoves>& Moves() const { return moves_; }
  // The median seconds per word of the last timed drills; none without times.
  std::optional<double> MedianSecondsPerWord() const;

 private:
  void AddScore(const LessonScore& score) {
    // Most scores share the day of the one before: its calendar place and week stand.
    if (!lastWeek_ || score.date != lastDate_) NewDay(score.date);
    if (inCalendar_) AddStudyDay(days_, score);
    // The score's figures read once: the counts written below could be its own, as far as the compiler knows.
    const int correct = score.correct, words = score.words;
    ScoreTotals& totals = score.kind == DrillKind::Recall ? lastWeek_->recall : lastWeek_->recognition;
    ++totals.lessons;
    totals.correct += correct;
    totals.words += words;
    AddMoves(PilePlace(score.pile), correct, words);
    AddTime(score.date, score.minute, words);
  }
  void NewDay(const LogDate& date);
  void AddMark(LogEvent event, const LogMark& mark);
  void AddMoves(size_t place, int correct, int words) {
    // The moves of a week go on in its last stretch, unless an event or another week came between.
    if (movesWeek_ != lastWeek_) NewMoves();
    PileMoves& moves = moves_.back();
    moves.drilled[place] += words;
    moves.correct[place] += correct;
  }
  void NewMoves();
  void AddTime(const LogDate& date, int minute, int words) {
    if (const int minutes = LessonMinutes(lastEventDate_, lastEventMinute_, date, minute); minutes >= 0) {
      lastWeek_->minutes += minutes;
      if (words > 0) {
        timedDrills_[nextTimedPlace_] = {minutes, words};
        nextTimedPlace_ = nextTimedPlace_ + 1 == timedDrills_.size() ? 0 : nextTimedPlace_ + 1;
        ++timedDrillsSeen_;
      }
    }
    lastEventDate_ = date;
    lastEventMinute_ = minute;
  }

  // The last scores, in a ring: the oldest is overwritten.
  std::array<LessonScore, kRecentLessons> lastScores_{};
  uint64_t scoresRead_ = 0;
  size_t nextPlace_ = 0;  // in the ring, of the next score
  std::vector<StudyDay> days_;
  std::vector<int> studyDayNumbers_;
  std::map<LogDate, WeekLine> weeks_;
  std::vector<PileMoves> moves_;
  const WeekLine* movesWeek_ = nullptr;  // the week the last stretch of moves_ belongs to
  std::optional<std::pair<int, int>> calendarDays_;  // the day numbers of the calendar's first and last day
  WeekLine* lastWeek_ = nullptr;                     // the week of the last score: most scores share it
  int lastWeekDay_ = 0;                              // the day number of its Monday
  LogDate lastDate_;                                 // the last score's day, and whether the calendar shows it
  bool inCalendar_ = false;
  // The last lesson event's day and minute, from which the next one's time is counted.
  LogDate lastEventDate_;
  int lastEventMinute_ = -1;
  struct TimedDrill {
    int minutes = 0, words = 0;
  };
  std::array<TimedDrill, kTimedDrills> timedDrills_{};  // a ring of the last timed drills
  uint64_t timedDrillsSeen_ = 0;
  size_t nextTimedPlace_ = 0;
  HistoryLessonReader reader_;
  struct LineToSummary {
    HistorySummary* summary;
    void operator()(std::string_view line) const { summary->AddLine(line); }
  };
  LineSplitter<LineToSummary> lines_{LineToSummary{this}};
};


// `today` sets the calendar of the last weeks and the streaks.
ProgressReport BuildProgressReport(const LearnerFiles& files, const HistorySummary& history, std::string_view learner,
                                   std::optional<LogDate> today = std::nullopt);

// The words per pile at the end of each week of the moves, for a vocabulary
// of `totalWords` whose session type the log starts in is `firstType`.
std::vector<PileWeek> PileWeeks(std::span<const PileMoves> moves, int totalWords, int firstType);

// The lessons from the next one to the end of its session (or the whole next
// session, when nothing is left of this one), each with the words it will take.
Forecast NextSessionForecast(const storage::LessonFileHeader& header, std::span<const storage::PileEntry> entries,
                             std::span<const LessonScore> recentLessons, std::optional<double> secondsPerWord);


// The words the next lesson of `pile` takes: the selection of that lesson with
// the lesson number it will get (without the random Under Control sample);
// nullopt when the session type's cycle has no lesson of the pile.
std::optional<int> DueAtNextLesson(const storage::LessonFileHeader& header,
                                   std::span<const storage::PileEntry> entries, int pile);

// "4" or "4.5".
std::string MedianText(int medianTwice);

// Seconds to one decimal: "4.5".
std::string SecondsText(double seconds);

// The title of a lesson pile number: "Recalled 1x" or "Recalled 1x errors".
std::string PileTitle(int pile);

}  // namespace report
