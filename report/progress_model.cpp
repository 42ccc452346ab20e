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
  for (int step = 0; step < 14; ++step) {
    if (q == pile) return true;
    const int next = model::NextLesson(type, q);
    if (next < q) return false;
    q = next;
  }
  return false;
}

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
  std::partial_sort(failing.begin(), failing.begin() + static_cast<std::ptrdiff_t>(kept), failing.end(),
                    [](const FailingWord& a, const FailingWord& b) {
                      if (a.Total() != b.Total()) return a.Total() > b.Total();
                      return a.wordNumber < b.wordNumber;
                    });
  failing.resize(kept);
  for (FailingWord& word : failing) {
    if (const auto record = files.failedWords.find(word.wordNumber); record != files.failedWords.end()) {
      word.foreign = record->second.Foreign;
      word.english = record->second.English;
    }
  }
  return failing;
}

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
      if (e.FirstNewWordLesson > 0 && reached >= e.FirstNewWordLesson) sessions.push_back(reached - e.FirstNewWordLesson);
    }
    climb.push_back({step.pile, static_cast<int>(sessions.size()), MedianTwice(sessions)});
  }
  return climb;
}

}  // namespace

HistorySummary::HistorySummary(std::optional<LogDate> calendarEnd) {
  if (calendarEnd) {
    const StudyCalendar empty = LastWeeksCalendar({}, *calendarEnd);
    calendarDays_ = {DayNumber(empty.firstMonday), DayNumber(*calendarEnd)};
  }
}

void HistorySummary::NewDay(const LogDate& date) {
  const int day = DayNumber(date);
  inCalendar_ = !calendarDays_ || (day >= calendarDays_->first && day <= calendarDays_->second);
  const LogDate start = WeekStart(date);
  lastWeek_ = &weeks_[start];
  lastWeek_->weekStart = start;
  lastDate_ = date;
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
  const bool exact = pile == model::kUnderControl || pile == model::kNewWord;
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const PileEntry& e) {
    return e.Pile == pile && (exact ? e.Due == lessonNumber : e.Due <= lessonNumber);
  }));
}

std::string MedianText(int medianTwice) {
  std::string text = std::to_string(medianTwice / 2);
  if (medianTwice % 2 != 0) text += ".5";
  return text;
}

ProgressReport BuildProgressReport(const LearnerFiles& files, const HistorySummary& history, std::string_view learner) {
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
  const size_t charted = std::min(kChartedLessons, scores.size());
  report.chartedLessons.assign(scores.end() - static_cast<std::ptrdiff_t>(charted), scores.end());
  report.studyDays = history.Days();
  report.weeks = history.Weeks();
  report.hardestWords = HardestWords(files);
  report.climb = Climb(files.entries);
  return report;
}

std::string PileTitle(int pile) {
  std::string name(model::PileNames[static_cast<size_t>(pile)]);
  if (model::IsErrorPile(pile)) name += " errors";
  return name;
}

}  // namespace report
