// SPDX-License-Identifier: GPL-3.0-or-later
// The report's figures: piles and due words, scores over time, the words that
// fail most and how long words take to climb.
#include "report/progress_model.h"

#include <algorithm>
#include <map>

#include "model/learning_model.h"

namespace report {
namespace {

using storage::PileEntry;

// Whether the lesson cycle of the session type holds a lesson of the pile
// (New Word Review always passes over Under Control and its errors).
bool InCycle(int type, int pile) {
  if (type == model::kNewWordReview && pile <= 2) return false;
  int q = model::NextLesson(type, 14);  // the cycle starts where 14 leads
  // Fourteen steps bound the walk, since a pile that led to itself would pass the `next < q` test
  // below and loop without end. A lower next number means the cycle has wrapped round without
  // meeting the pile.
  for (int step = 0; step < 14; ++step) {
    if (q == pile) return true;
    const int next = model::NextLesson(type, q);
    if (next < q) return false;
    q = next;
  }
  return false;
}

// Without an entry of the pile the result is 9999, and the caller's count is then zero because no
// entry matches the pile either. `any` lets the first match replace the 9999 whatever its Due.
int EarliestDue(std::span<const PileEntry> entries, int pile) {
  int earliest = 9999;
  bool any = false;
  for (const PileEntry& e : entries)
    if (e.Pile == pile && (!any || e.Due < earliest)) {
      earliest = e.Due;
      any = true;
    }
  return earliest;
}

std::array<PileLine, 14> PileLines(const storage::LessonFileHeader& header, std::span<const PileEntry> entries,
                                   int& setAside) {
  std::array<PileLine, 14> lines{};
  setAside = 0;
  for (int p = 1; p <= 14; ++p) lines[static_cast<size_t>(p - 1)].pile = p;
  for (const PileEntry& e : entries) {
    if (e.Pile == model::kNewWord && e.SetAside != 0) {
      ++setAside;
      continue;
    }
    ++lines[static_cast<size_t>(e.Pile - 1)].words;
  }
  for (PileLine& line : lines) line.due = DueAtNextLesson(header, entries, line.pile);
  return lines;
}

std::vector<FailingWord> HardestWords(const LearnerFiles& files) {
  std::vector<FailingWord> failing;
  for (const PileEntry& e : files.entries)
    if (EverFailed(e)) failing.push_back({e.WordNumber, {}, {}, e.RecogFailures, e.RecallFailures, e.ErrorReleases});
  const size_t kept = std::min(kHardestWords, failing.size());
  // Sorts just the kept front: 200 failing words need no full sort for 15 places. Ties go to the
  // lower word number, so the order does not depend on the sort.
  std::partial_sort(failing.begin(), failing.begin() + static_cast<std::ptrdiff_t>(kept), failing.end(),
                    [](const FailingWord& a, const FailingWord& b) {
                      if (a.Total() != b.Total()) return a.Total() > b.Total();
                      return a.wordNumber < b.wordNumber;
                    });
  failing.resize(kept);
  // Texts are looked up after the cut, for the listed words alone; one without a record stays in
  // the list with empty texts.
  for (FailingWord& word : failing) {
    if (const auto record = files.failedWords.find(word.wordNumber); record != files.failedWords.end()) {
      word.foreign = record->second.Foreign;
      word.english = record->second.English;
    }
  }
  return failing;
}

// Reorders `values` and gives twice the median. For {4, 1, 3, 2} the upper middle is 3, the
// largest before it is 2, and the result 5 stands for 2.5; {5, 1, 3} gives 6 for a median of 3. An
// empty list gives 0.
int MedianTwice(std::vector<int>& values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  const int upper = values[middle];
  if (values.size() % 2 == 1) return 2 * upper;
  const int lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  return lower + upper;
}

std::vector<ClimbStep> Climb(std::span<const PileEntry> entries) {
  struct Step {
    int pile;
    int16_t PileEntry::*first;
  };
  constexpr std::array<Step, 5> kSteps{{
      {model::kRecognized1, &PileEntry::FirstRecognized1Lesson},
      {model::kRecognized2, &PileEntry::FirstRecognized2Lesson},
      {model::kRecognized3, &PileEntry::FirstRecognized3Lesson},
      {model::kRecalled1, &PileEntry::FirstRecalled1Lesson},
      {model::kUnderControl, &PileEntry::FirstUnderControlLesson},
  }};
  std::vector<ClimbStep> climb;
  std::vector<int> sessions;
  for (const Step& step : kSteps) {
    sessions.clear();
    for (const PileEntry& e : entries) {
      const int reached = e.*step.first;
      // A word first met in lesson 5 that reached the step in 12 adds 7. One with no New Word
      // lesson yet, or whose step lesson lies before it, stays out of both the count and the
      // median.
      if (e.FirstNewWordLesson > 0 && reached >= e.FirstNewWordLesson) sessions.push_back(reached - e.FirstNewWordLesson);
    }
    climb.push_back({step.pile, static_cast<int>(sessions.size()), MedianTwice(sessions)});
  }
  return climb;
}

}  // namespace

HistorySummary::HistorySummary(std::optional<LogDate> calendarEnd) {
  if (calendarEnd) {
    // An empty calendar is laid out just for its first Monday, so this window and the calendar
    // drawn later from the kept days follow one rule.
    const StudyCalendar empty = LastWeeksCalendar({}, *calendarEnd);
    calendarDays_ = {DayNumber(empty.firstMonday), DayNumber(*calendarEnd)};
  }
}

void HistorySummary::NewDay(const LogDate& date) {
  const int day = DayNumber(date);
  inCalendar_ = !calendarDays_ || (day >= calendarDays_->first && day <= calendarDays_->second);
  // Most days share the week of the day before: it is looked up once for them.
  if (const int monday = WeekStartDay(day); !lastWeek_ || monday != lastWeekDay_) {
    const LogDate start = DateOfDay(monday);
    lastWeek_ = &weeks_[start];
    lastWeek_->weekStart = start;
    lastWeekDay_ = monday;
  }
  lastDate_ = date;
  // Kept in order, each day once: a day after the last goes on the end; a
  // clock set back brings a day that is found, or put in its place.
  if (studyDayNumbers_.empty() || day > studyDayNumbers_.back()) {
    studyDayNumbers_.push_back(day);
  } else if (const auto at = std::lower_bound(studyDayNumbers_.begin(), studyDayNumbers_.end(), day);
             *at != day) {
    studyDayNumbers_.insert(at, day);
  }
}

void HistorySummary::AddMark(LogEvent event, const LogMark& mark) {
  switch (event) {
    case LogEvent::LessonsStarted:
      lastEventDate_ = mark.date;
      lastEventMinute_ = mark.minute;
      break;
    case LogEvent::ErrorPractice:
      // Counted in the week of the drills before it, which is almost always its own.
      if (lastWeek_ && mark.date == lastDate_) AddTime(mark.date, mark.minute, 0);
      lastEventDate_ = mark.date;
      lastEventMinute_ = mark.minute;
      break;
    case LogEvent::SessionTypeChanged:
    case LogEvent::Restarted:
      moves_.push_back({WeekStart(mark.date), event, mark.fromType, mark.toType, {}, {}});
      movesWeek_ = nullptr;
      break;
    default: break;
  }
}

void HistorySummary::NewMoves() {
  if (moves_.empty() || moves_.back().weekStart != lastWeek_->weekStart)
    moves_.push_back({lastWeek_->weekStart, LogEvent::None, 0, 0, {}, {}});
  movesWeek_ = lastWeek_;
}


std::optional<double> HistorySummary::MedianSecondsPerWord() const {
  const size_t kept = static_cast<size_t>(std::min<uint64_t>(timedDrillsSeen_, timedDrills_.size()));
  if (kept == 0) return std::nullopt;
  std::vector<double> values;
  for (size_t i = 0; i < kept; ++i) values.push_back(timedDrills_[i].minutes * 60.0 / timedDrills_[i].words);
  std::sort(values.begin(), values.end());
  return kept % 2 == 1 ? values[kept / 2] : (values[kept / 2 - 1] + values[kept / 2]) / 2;
}

std::vector<LessonScore> HistorySummary::LastScores() const {
  std::vector<LessonScore> scores;
  const uint64_t kept = std::min<uint64_t>(scoresRead_, lastScores_.size());
  scores.reserve(kept);
  for (uint64_t i = scoresRead_ - kept; i < scoresRead_; ++i) scores.push_back(lastScores_[i % lastScores_.size()]);
  return scores;
}

std::vector<WeekLine> HistorySummary::Weeks() const {
  std::vector<WeekLine> lines;
  lines.reserve(weeks_.size());
  for (const auto& [start, week] : weeks_) lines.push_back(week);
  return lines;
}

// Adding half the divisor rounds halves up: 7 of 8 gives (1400 + 8) / 16 = 88.
int ScoreTotals::Percent() const { return words <= 0 ? 0 : (correct * 200 + words) / (words * 2); }

std::optional<int> DueAtNextLesson(const storage::LessonFileHeader& header, std::span<const PileEntry> entries,
                                   int pile) {
  const int type = header.SessionType;
  if (!InCycle(type, pile)) return std::nullopt;
  // A lesson earlier in the cycle than the most recent one opens the next session.
  const int session = header.Session + (pile < header.LastPile ? 1 : 0);
  int lessonNumber;
  if (pile == model::kNewWord || (type == model::kMaintenance && pile == model::kUnderControl))
    lessonNumber = EarliestDue(entries, pile);
  else if (pile == model::kUnderControl)
    lessonNumber = session - 3;
  else if (!model::IsErrorPile(pile))
    lessonNumber = session - 1;
  else
    lessonNumber = session;
  // These two match a single lesson number, while other piles also take words overdue from earlier
  // lessons. For session 13 that is Due 10 for Under Control outside Maintenance, up to 12 for
  // Recalled 1x and up to 13 for an error pile.
  const bool exact = pile == model::kUnderControl || pile == model::kNewWord;
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const PileEntry& e) {
    return e.Pile == pile && (exact ? e.Due == lessonNumber : e.Due <= lessonNumber);
  }));
}

std::vector<PileWeek> PileWeeks(std::span<const PileMoves> moves, int totalWords, int firstType) {
  // The piles but New Word, whose words are all the others: every word starts there.
  std::array<int, kPiles> words{};
  int type = model::IsValidSessionType(firstType) ? firstType : model::kGainingControl;
  const auto toNewWord = [&words] { words.fill(0); };
  std::vector<PileWeek> weeks;
  for (const PileMoves& m : moves) {
    if (m.before == LogEvent::Restarted) {
      toNewWord();
      type = model::kGainingControl;
    } else if (m.before == LogEvent::SessionTypeChanged && model::IsValidSessionType(m.toType)) {
      const int from = model::IsValidSessionType(m.fromType) ? m.fromType : type;
      switch (model::MoveKindTable[static_cast<size_t>(from)][static_cast<size_t>(m.toType)]) {
        case 1: toNewWord(); break;
        case 2:
          for (int pile : {model::kRecalled1, model::kRecognized3, model::kRecognized2}) {
            words[PilePlace(model::kRecognized1)] += words[PilePlace(pile)];
            words[PilePlace(pile)] = 0;
          }
          break;
        case 3:
          words[PilePlace(model::kRecognized2)] += words[PilePlace(model::kRecognized3)];
          words[PilePlace(model::kRecognized3)] = 0;
          break;
        default: break;
      }
      type = m.toType;
    }
    // A drill moves its right answers up and its errors, released at the
    // session's end, to their release pile; New Word is what is left.
    // A lesson moves no more words than its pile holds in this count (a log
    // switched off for a while leaves it short), its right answers in share.
    for (int pile = 1; pile <= 13; pile += 2) {
      int placed = 0;
      for (size_t p = 0; p + 1 < kPiles; ++p) placed += words[p];
      const int held = pile == model::kNewWord ? totalWords - placed : words[PilePlace(pile)];
      const int drilled = m.drilled[PilePlace(pile)];
      const int moved = std::clamp(drilled, 0, std::max(0, held));
      const int correct = drilled > 0 ? static_cast<int>(static_cast<long>(m.correct[PilePlace(pile)]) * moved / drilled) : 0;
      if (pile != model::kNewWord) words[PilePlace(pile)] -= moved;
      words[PilePlace(model::Destination(type, pile))] += correct;
      words[PilePlace(model::Destination(type, pile + 1))] += moved - correct;
    }
    if (weeks.empty() || weeks.back().weekStart != m.weekStart) weeks.push_back({m.weekStart, {}});
    int placed = 0;
    for (size_t p = 0; p + 1 < kPiles; ++p) {
      weeks.back().words[p] = words[p];
      placed += words[p];
    }
    weeks.back().words[PilePlace(model::kNewWord)] = totalWords - placed;
  }
  return weeks;
}

namespace {

// The share of words the learner missed in the recent lessons of a kind, or
// of any kind when there are none of it.
double MissShare(std::span<const LessonScore> recent, bool recall) {
  int words = 0, correct = 0, anyWords = 0, anyCorrect = 0;
  for (const LessonScore& s : recent) {
    anyWords += s.words;
    anyCorrect += s.correct;
    if ((s.kind == DrillKind::Recall) == recall) {
      words += s.words;
      correct += s.correct;
    }
  }
  if (words > 0) return 1.0 - static_cast<double>(correct) / words;
  return anyWords > 0 ? 1.0 - static_cast<double>(anyCorrect) / anyWords : 0.0;
}

int PileWordCount(std::span<const PileEntry> entries, int pile) {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [pile](const PileEntry& e) { return e.Pile == pile; }));
}

}  // namespace

Forecast NextSessionForecast(const storage::LessonFileHeader& h, std::span<const PileEntry> entries,
                             std::span<const LessonScore> recentLessons, std::optional<double> secondsPerWord) {
  Forecast forecast;
  const int type = h.SessionType;
  if (!model::IsValidSessionType(type) || !model::IsValidPile(h.LastPile)) return forecast;
  const bool anyBelowUnderControl = std::any_of(entries.begin(), entries.end(), [](const PileEntry& e) { return e.Pile >= 3; });
  int q = h.LastPile;
  // A lesson cut at 250 words goes on with the same pile.
  int lesson = h.OverflowPile != 0 ? h.LastPile : model::NextLesson(type, q);
  forecast.session = h.Session + (lesson < h.LastPile ? 1 : 0);
  int plannedSession = forecast.session;
  int lastPileWords = -1;  // the words of the pile lesson just listed, whose errors come next
  bool nextSession = false;
  // The rest of this session, or the whole next one when nothing is left of this one.
  for (int step = 0; step < 28; ++step) {
    const bool errors = model::IsErrorPile(lesson);
    // The passes over of the lesson menu: an empty pile, skipped new words,
    // no Under Control lesson in New Word Review nor, while other piles hold
    // words, in the first seven sessions.
    bool passed = (lesson == model::kNewWord || lesson == model::kNewWord + 1) && h.SkipNewWords != 0;
    passed = passed || (lesson <= 2 && (type == model::kNewWordReview || (plannedSession < 8 && anyBelowUnderControl)));
    if (!passed) {
      ForecastLesson f{lesson, model::IsRecallLesson(type, lesson), 0, false};
      if (errors && lastPileWords >= 0) {
        f.words = static_cast<int>(lastPileWords * MissShare(recentLessons, f.recall) + 0.5);
        f.expected = true;
      } else {
        f.words = DueAtNextLesson(h, entries, lesson).value_or(0);
        if (lesson == model::kUnderControl && (type == model::kGainingControl || type == model::kBrushUp) &&
            h.TotalWords > 0) {
          // Each word not due is drawn with a chance of the sample in the vocabulary.
          const int notDue = PileWordCount(entries, lesson) - f.words;
          f.words += static_cast<int>(notDue * std::min(1.0, static_cast<double>(h.UnderControlSample) / h.TotalWords) + 0.5);
          f.expected = h.UnderControlSample > 0;
        }
        if (!errors && lesson != model::kNewWord && h.MaxLessonSize > 0) f.words = std::min<int>(f.words, h.MaxLessonSize);
        f.words = std::min(f.words, storage::kMaxLessonWords);
      }
      lastPileWords = errors ? -1 : f.words;
      if (f.words > 0) {
        forecast.lessons.push_back(f);
        forecast.words += f.words;
      }
    } else {
      lastPileWords = -1;
    }
    q = lesson;
    lesson = model::NextLesson(type, q);
    if (lesson < q) {  // the end of the session's cycle
      if (!forecast.lessons.empty() || nextSession) break;
      nextSession = true;
      forecast.session = ++plannedSession;
    }
  }
  forecast.secondsPerWord = secondsPerWord;
  // A session of a few quick words still takes "about 1 minute", in every report alike.
  if (secondsPerWord)
    forecast.minutes = forecast.words > 0 ? std::max(1, static_cast<int>(forecast.words * *secondsPerWord / 60 + 0.5)) : 0;
  return forecast;
}

std::string SecondsText(double seconds) {
  const int tenths = static_cast<int>(seconds * 10 + 0.5);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string MedianText(int medianTwice) {
  std::string text = std::to_string(medianTwice / 2);
  if (medianTwice % 2 != 0) text += ".5";
  return text;
}

ProgressReport BuildProgressReport(const LearnerFiles& files, const HistorySummary& history, std::string_view learner,
                                   std::optional<LogDate> today) {
  const storage::LessonFileHeader& h = files.header;
  ProgressReport report;
  report.learner = std::string(learner);
  report.language = h.LanguageName;
  report.description = h.Description;
  report.totalWords = static_cast<int>(files.entries.size());
  report.sessionType = h.SessionType;
  report.session = h.Session;
  report.totalSessions = h.TotalSessions;
  report.restarts = h.Restarts;
  report.newWordGroupsLeft = h.NewWordLessons;
  report.piles = PileLines(h, files.entries, report.setAside);

  report.firstLesson = history.FirstLesson();
  report.lastLesson = history.LastLesson();
  const std::vector<LessonScore> scores = history.LastScores();
  const size_t recent = std::min(kRecentLessons, scores.size());
  report.recentLessons.assign(scores.end() - static_cast<std::ptrdiff_t>(recent), scores.end());
  report.studyDays = history.Days();
  report.weeks = history.Weeks();
  report.hardestWords = HardestWords(files);
  report.climb = Climb(files.entries);
  // The log starts in the type its first change leaves, or in today's.
  int firstType = h.SessionType;
  for (const PileMoves& m : history.Moves())
    if (m.before == LogEvent::SessionTypeChanged) {
      firstType = m.fromType;
      break;
    } else if (m.before == LogEvent::Restarted) {
      break;
    }
  report.pileWeeks = PileWeeks(history.Moves(), report.totalWords, firstType);
  report.forecast = NextSessionForecast(h, files.entries, report.recentLessons, history.MedianSecondsPerWord());
  if (today) {
    report.calendar = LastWeeksCalendar(report.studyDays, *today);
    report.streaks = StudyStreaks(history.StudyDayNumbers(), *today);
  }
  return report;
}

std::string PileTitle(int pile) {
  std::string name(model::PileNames[static_cast<size_t>(pile)]);
  if (model::IsErrorPile(pile)) name += " errors";
  return name;
}

}  // namespace report
