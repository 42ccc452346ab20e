// SPDX-License-Identifier: GPL-3.0-or-later
// Tab-separated tables of the report's figures.
#include "report/tsv_report.h"

#include <initializer_list>

#include "model/learning_model.h"
#include "platform/text/cp437.h"

namespace report {
namespace {

// A text of the system as one field: UTF-8, with no tab or line end in it.
std::string Field(std::string_view cp437) {
  // A tab or line end inside a text would start a new field or row and shift the rest, so each
  // becomes a space: a word, a tab and a word end up in one field.
  std::string text(cp437);
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r' || c == '\0') c = ' ';
  return platform::Cp437ToUtf8(text);
}

// Appends tables to one string. Row neither quotes its fields nor compares their number with the
// titles, so callers pass free text through Field and give the fields in title order.
class TsvWriter {
 public:
  void Table(std::string_view name, std::initializer_list<std::string_view> titles) {
    // The blank line goes between tables: none before the first and none after the last.
    if (!out_.empty()) out_ += '\n';
    out_ += name;
    out_ += '\n';
    Row(titles);
  }
  template <class... Fields>
  void Row(const Fields&... fields) {
    // Turns literals and std::string temporaries alike into views. The temporaries live until the
    // caller's statement ends, so the views hold while the row is copied.
    Row({std::string_view(fields)...});
  }
  void Row(std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view f : fields) {
      // A flag decides on the tab, not a test for empty text: "a", "" and "b" need two tabs to
      // keep b in the third column.
      if (!first) out_ += '\t';
      out_ += f;
      first = false;
    }
    out_ += '\n';
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

std::string N(int n) { return std::to_string(n); }
std::string DateOrEmpty(const std::optional<LogDate>& date) { return date ? IsoDateText(*date) : ""; }
// With no words there is no percentage, and an empty field keeps that apart from a real 0.
std::string PercentOrEmpty(const ScoreTotals& t) { return t.words > 0 ? N(t.Percent()) : ""; }

}  // namespace

std::string RenderTsvReport(const ProgressReport& r) {
  TsvWriter t;
  t.Table("summary", {"figure", "value"});
  t.Row("learner", Field(r.learner));
  t.Row("vocabulary", Field(r.language));
  t.Row("words", N(r.totalWords));
  t.Row("session type", std::string(model::SessionTypeNames[static_cast<size_t>(r.sessionType)]));
  t.Row("session", N(r.session));
  t.Row("total sessions", N(r.totalSessions));
  t.Row("restarts", N(r.restarts));
  t.Row("first lesson", DateOrEmpty(r.firstLesson));
  t.Row("last lesson", DateOrEmpty(r.lastLesson));
  t.Row("new word groups left", N(r.newWordGroupsLeft));
  t.Row("words set aside", N(r.setAside));
  // Without streaks these four rows are left out and the later ones move up, so a figure is found
  // by its name, not its row number.
  if (r.streaks) {
    t.Row("current streak days", N(r.streaks->current));
    t.Row("longest streak days", N(r.streaks->longest));
    t.Row("days studied of the last 30", N(r.streaks->daysOfLast30));
    t.Row("days studied of the last 365", N(r.streaks->daysOfLast365));
  }
  t.Row("next session", N(r.forecast.session));
  t.Row("next session words", N(r.forecast.words));
  t.Row("median seconds per word", r.forecast.secondsPerWord ? SecondsText(*r.forecast.secondsPerWord) : "");
  // Unlike in the text report, an estimate of 0 minutes stays 0 here.
  t.Row("next session minutes", r.forecast.minutes ? N(*r.forecast.minutes) : "");

  t.Table("next session", {"lesson pile", "lesson", "drill", "words", "expected"});
  for (const ForecastLesson& l : r.forecast.lessons)
    t.Row(N(l.pile), PileTitle(l.pile), l.recall ? "recall" : "recognition", N(l.words), l.expected ? "yes" : "no");

  t.Table("piles", {"lesson pile", "pile", "words", "due"});
  for (const PileLine& p : r.piles) t.Row(N(p.pile), PileTitle(p.pile), N(p.words), p.due ? N(*p.due) : "");

  t.Table("lessons", {"date", "session", "drill", "pile", "correct", "words", "percent"});
  for (const LessonScore& s : r.recentLessons)
    t.Row(IsoDateText(s.date), N(s.session), s.kind == DrillKind::Recall ? "recall" : "recognition",
          PileTitle(s.pile), N(s.correct), N(s.words), N(s.percent));

  t.Table("weeks", {"week of", "recognition lessons", "recognition correct", "recognition words",
                    "recognition percent", "recall lessons", "recall correct", "recall words", "recall percent",
                    "minutes"});
  for (const WeekLine& w : r.weeks)
    t.Row(IsoDateText(w.weekStart), N(w.recognition.lessons), N(w.recognition.correct), N(w.recognition.words),
          PercentOrEmpty(w.recognition), N(w.recall.lessons), N(w.recall.correct), N(w.recall.words),
          PercentOrEmpty(w.recall), N(w.minutes));

  t.Table("words per pile by week", {"week of", "under control", "recalled 1x", "recognized 3x", "recognized 2x",
                                     "recognized 1x", "drop back", "new word"});
  // words[0] is Under Control and words[6] New Word, so the titles above must keep this order.
  for (const PileWeek& w : r.pileWeeks)
    t.Row(IsoDateText(w.weekStart), N(w.words[0]), N(w.words[1]), N(w.words[2]), N(w.words[3]), N(w.words[4]),
          N(w.words[5]), N(w.words[6]));

  // Left out whole without a calendar, while the other tables keep their titles even with no rows.
  if (r.calendar) {
    t.Table("study days", {"date", "lessons", "words"});
    const int first = DayNumber(r.calendar->firstMonday);
    // The index counts days from the first Monday, so day 8 is the Tuesday of the second week.
    // Days without lessons get no row; words is read at the same index and must reach as far as
    // lessons.
    for (size_t day = 0; day < r.calendar->lessons.size(); ++day)
      if (r.calendar->lessons[day] > 0)
        t.Row(IsoDateText(DateOfDay(first + static_cast<int>(day))), N(r.calendar->lessons[day]),
              N(r.calendar->words[day]));
  }

  t.Table("hardest words", {"foreign", "english", "recognition failures", "recall failures", "error releases"});
  for (const FailingWord& w : r.hardestWords)
    t.Row(Field(w.foreign), Field(w.english), N(w.recognitionFailures), N(w.recallFailures), N(w.errorReleases));

  t.Table("climb", {"pile", "words", "median sessions from new word"});
  for (const ClimbStep& c : r.climb) t.Row(PileTitle(c.pile), N(c.words), c.words > 0 ? MedianText(c.medianTwice) : "");
  return t.Take();
}

}  // namespace report
