// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out the report's figures in columns of at most 80 characters.
#include "report/text_report.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/learning_model.h"
#include "platform/text/cp437.h"

namespace report {
namespace {

// Builds the whole report in memory as lines of fixed columns. Each section function appends to
// the one TextWriter from the same read-only ProgressReport and leaves nothing behind for the
// next. Sections after the summary write their own leading blank line, so one that returns early
// for lack of data leaves no gap. The writer settles how code page 437 texts and bars appear, and
// the texts are padded before they become UTF-8.
constexpr int kPileBarWidth = 40;
constexpr int kScoreBarWidth = 20;

class TextWriter {
 public:
  explicit TextWriter(ChartGlyphs glyphs) : glyphs_(glyphs) {}

  // A text of the system (code page 437), as the output can show it.
  std::string Shown(std::string_view cp437) const {
    if (glyphs_ == ChartGlyphs::Blocks) return platform::Cp437ToUtf8(cp437);
    // One byte is one character here, so a replaced letter keeps the columns: byte 0x82 becomes a
    // single ?, and so does a control byte.
    std::string ascii(cp437);
    for (char& c : ascii)
      if (static_cast<uint8_t>(c) < 0x20 || static_cast<uint8_t>(c) >= 0x7F) c = '?';
    return ascii;
  }
  // Padded or cut to `width` characters before it is converted, so that the
  // columns hold in UTF-8 too.
  std::string Left(std::string_view cp437, size_t width) const {
    std::string text(cp437.substr(0, width));
    text.resize(width, ' ');
    return Shown(text);
  }
  // Counts bytes, so it suits ASCII text only. A text wider than the column is kept whole, as a
  // cut number would read as another number; the size test also keeps the unsigned subtraction
  // from wrapping.
  static std::string Right(std::string_view text, size_t width) {
    return text.size() >= width ? std::string(text) : std::string(width - text.size(), ' ') + std::string(text);
  }
  static std::string Right(int n, size_t width) { return Right(std::to_string(n), width); }
  // The report:: prefix is needed: inside the class the plain name finds this three-argument
  // member, not the free function.
  std::string Bar(int value, int maximum, int width) const { return report::Bar(glyphs_, value, maximum, width); }

  // Drops the spaces at the end, such as those of padded month labels or of calendar days still to
  // come.
  void Line(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out_ += text;
    out_ += '\n';
  }
  std::string Take() { return std::move(out_); }

 private:
  ChartGlyphs glyphs_;
  std::string out_;
};

std::string Plural(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}


void Summary(TextWriter& w, const ProgressReport& r) {
  w.Line("Progress of " + w.Shown(r.learner));
  w.Line("");
  w.Line("Vocabulary      " + w.Shown(r.language) + ", " + Plural(r.totalWords, "word", "words"));
  w.Line("Session type    " + std::string(model::SessionTypeNames[static_cast<size_t>(r.sessionType)]));
  w.Line("Session         " + std::to_string(r.session) + "; " + std::to_string(r.totalSessions) + " in all; " +
         Plural(r.restarts, "restart", "restarts"));
  w.Line("First lesson    " + DateOrNone(r.firstLesson));
  w.Line("Last lesson     " + DateOrNone(r.lastLesson));
}

void Piles(TextWriter& w, const ProgressReport& r) {
  // The bars are scaled to the largest pile, not to the total. When every pile is empty, Bar gets
  // a maximum of 0.
  int largest = 0;
  for (const PileLine& p : r.piles) largest = std::max(largest, p.words);
  w.Line("");
  w.Line("PILES                Words   Due");
  for (const PileLine& p : r.piles)
    w.Line(w.Left(PileTitle(p.pile), 20) + TextWriter::Right(p.words, 6) +
           TextWriter::Right(p.due ? std::to_string(*p.due) : "-", 6) + "  " + w.Bar(p.words, largest, kPileBarWidth));
  w.Line("New Word groups left: " + std::to_string(r.newWordGroupsLeft) +
         "; words set aside: " + std::to_string(r.setAside));
}

void NextSession(TextWriter& w, const ProgressReport& r) {
  const Forecast& f = r.forecast;
  w.Line("");
  if (f.lessons.empty()) {
    w.Line("NEXT LESSONS: no words are due; the Lesson Menu has nothing to drill");
    return;
  }
  std::string time;
  // An estimate of 0 minutes is shown as 1, since the lessons listed below it take some time.
  if (f.minutes) time = ", about " + Plural(std::max(1, *f.minutes), "minute", "minutes");
  w.Line("NEXT LESSONS, SESSION " + std::to_string(f.session) + ": " + Plural(f.words, "word", "words") + time);
  w.Line("Lesson                 Drill        Words");
  for (const ForecastLesson& l : f.lessons)
    w.Line(w.Left(PileTitle(l.pile), 23) + (l.recall ? "recall       " : "recognition  ") +
           TextWriter::Right((l.expected ? "about " : "") + std::to_string(l.words), 11));
  if (f.secondsPerWord)
    w.Line("At " + SecondsText(*f.secondsPerWord) + " seconds a word, the median of the recent lessons.");
  else
    w.Line("The history log tells no lesson times, so no time is estimated.");
}

void TimeAndStreaks(TextWriter& w, const ProgressReport& r) {
  if (!r.streaks) return;
  const Streaks& s = *r.streaks;
  w.Line("");
  w.Line("STUDY DAYS IN A ROW: " + Plural(s.current, "day", "days") + " now, " + Plural(s.longest, "day", "days") +
         " at most");
  w.Line("Days studied: " + std::to_string(s.daysOfLast30) + " of the last 30, " + std::to_string(s.daysOfLast365) +
         " of the last 365");
}

void RecentLessons(TextWriter& w, const ProgressReport& r) {
  w.Line("");
  if (r.recentLessons.empty()) {
    w.Line("LESSONS: no lesson scores yet; take the first lesson from the Lesson Menu");
    return;
  }
  w.Line("LAST " + Plural(static_cast<int>(r.recentLessons.size()), "LESSON", "LESSONS") + ", PERCENT CORRECT");
  w.Line("Date        Sess  Drill   Pile             Score     %");
  // The bar is measured against 100, not against the best score. A row takes 56 characters for the
  // figures and 20 for the bar, 76 in all.
  for (const LessonScore& s : r.recentLessons)
    w.Line(IsoDateText(s.date) + "  " + TextWriter::Right(s.session, 4) + "  " +
           (s.kind == DrillKind::Recall ? "Recall" : "Recog ") + "  " + w.Left(PileTitle(s.pile), 13) + "  " +
           TextWriter::Right(std::to_string(s.correct) + "/" + std::to_string(s.words), 7) + "  " +
           TextWriter::Right(s.percent, 3) + "%  " + w.Bar(s.percent, 100, kScoreBarWidth));
}

// Fills 17 characters: 45 of 50 gives "45/50" in 11 and "90%" in 6. With no words there is no
// percentage, so Percent is not called and - stands in.
std::string Totals(const ScoreTotals& t) {
  const std::string percent = t.words > 0 ? std::to_string(t.Percent()) + "%" : "-";
  return TextWriter::Right(std::to_string(t.correct) + "/" + std::to_string(t.words), 11) + TextWriter::Right(percent, 6);
}

void WeekTable(TextWriter& w, const ProgressReport& r) {
  if (r.weeks.empty()) return;
  w.Line("");
  w.Line("SCORES BY WEEK  Lessons   Recognition           Recall  Minutes");
  for (const WeekLine& week : r.weeks)
    w.Line(IsoDateText(week.weekStart) + TextWriter::Right(week.recognition.lessons + week.recall.lessons, 13) + "  " +
           Totals(week.recognition) + "  " + Totals(week.recall) + TextWriter::Right(week.minutes, 9));
}

void HardestWords(TextWriter& w, const ProgressReport& r) {
  w.Line("");
  if (r.hardestWords.empty()) {
    w.Line("WORDS THAT FAIL MOST: none has failed yet");
    return;
  }
  w.Line("WORDS THAT FAIL MOST (failed recognition and recall lessons, error releases)");
  w.Line("Foreign    English               Recog  Recall  Releases");
  for (const FailingWord& word : r.hardestWords)
    w.Line(w.Left(word.foreign, 9) + "  " + w.Left(word.english, 20) +
           TextWriter::Right(word.recognitionFailures, 7) + TextWriter::Right(word.recallFailures, 8) +
           TextWriter::Right(word.errorReleases, 10));
}

void Climb(TextWriter& w, const ProgressReport& r) {
  w.Line("");
  w.Line("CLIMB FROM NEW WORD   Words  Median sessions");
  // A step with 0 words has no median to show, so it gets -.
  for (const ClimbStep& step : r.climb)
    w.Line(w.Left(PileTitle(step.pile), 20) + TextWriter::Right(step.words, 6) + "  " +
           (step.words > 0 ? MedianText(step.medianTwice) : "-"));
}

// Three letters each, which MonthLabels relies on when it overwrites exactly 3 spaces.
constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// Five heights of block, lowest for the fewest lessons; a day without lessons is a dot.
constexpr std::array<std::string_view, 6> kDayBlocks{"\u00b7", "\u2581", "\u2582", "\u2583", "\u2585", "\u2587"};
constexpr size_t kWeekColumn = 1;  // a week is one cell, so that a year fits the line

// The month names over the weeks in which each month begins.
std::string MonthLabels(const StudyCalendar& c) {
  // The 3 extra spaces leave room for a name that starts in the last week.
  std::string labels(kCalendarWeeks * kWeekColumn + 3, ' ');
  size_t freeFrom = 0;
  for (int week = 0; week < kCalendarWeeks; ++week) {
    const int monday = DayNumber(c.firstMonday) + 7 * week;
    // Stays 0 when no month begins in this week. A week holds at most one first of a month, so the
    // search stops there.
    int month = 0;
    for (int d = 0; d < 7 && month == 0; ++d)
      if (DateOfDay(monday + d).day == 1) month = DateOfDay(monday + d).month;
    // The leftmost column gets a name even when its month began earlier, so that the row does not
    // start unlabelled.
    if (week == 0 && month == 0) month = c.firstMonday.month;
    const size_t at = static_cast<size_t>(week) * kWeekColumn;
    // A name takes 3 columns and a gap, so the next may start 4 further on. In a calendar from
    // Monday 20 May, May takes column 0; June begins in week 1, and as column 1 is below 4 it goes
    // unnamed.
    if (month == 0 || at < freeFrom) continue;
    labels.replace(at, 3, kMonthNames[static_cast<size_t>(month - 1)]);
    freeFrom = at + 4;
  }
  return labels;
}

void StudyCalendarRows(TextWriter& w, const ProgressReport& r, ChartGlyphs glyphs) {
  if (!r.calendar) return;
  const StudyCalendar& c = *r.calendar;
  w.Line("");
  // A year of dots says nothing a line cannot.
  if (c.studyDays == 0) {
    w.Line(std::string("STUDY DAYS, LAST 53 WEEKS: none; take the ") + (r.weeks.empty() ? "first" : "next") +
           " lesson from the Lesson Menu");
    return;
  }
  w.Line("STUDY DAYS, LAST 53 WEEKS: " + Plural(c.studyDays, "day", "days") + " with lessons" +
         (c.mostWords > 0 ? ", at most " + Plural(c.mostWords, "word", "words") + " a day" : ""));
  w.Line("     " + MonthLabels(c));
  const int today = DayNumber(c.today) - DayNumber(c.firstMonday);
  for (int weekday = 0; weekday < 7; ++weekday) {
    std::string row = std::string(kWeekdayNames[static_cast<size_t>(weekday)]) + "  ";
    for (int week = 0; week < kCalendarWeeks; ++week) {
      // The arrays run day by day, the text weekday by weekday: Thursday (3) of week 2 is day 2 *
      // 7 + 3 = 17.
      const int day = week * 7 + weekday;
      const int words = c.words[static_cast<size_t>(day)];
      const bool studied = c.lessons[static_cast<size_t>(day)] > 0;
      // Days after today stay blank, so that they do not pass for days without lessons. A studied
      // day gets at least level 1, because level 0 is the dot; the level must not exceed 5, the
      // last index of kDayBlocks.
      if (day > today) row += ' ';
      else if (glyphs == ChartGlyphs::Ascii) row += studied ? '#' : '.';
      else row += kDayBlocks[static_cast<size_t>(studied ? std::max(1, CalendarLevel(words, c.mostWords, 5)) : 0)];
    }
    w.Line(row);
  }
  if (glyphs == ChartGlyphs::Ascii)
    w.Line("     # a day with lessons, . a day without");
  else
    w.Line("     fewer \u2581\u2582\u2583\u2585\u2587 more words drilled, \u00b7 none");
}

}  // namespace

// The order of the calls is the order of the sections. The calendar takes glyphs as well, because
// it picks its own day marks instead of calling Bar.
std::string RenderTextReport(const ProgressReport& report, ChartGlyphs glyphs) {
  TextWriter w(glyphs);
  Summary(w, report);
  Piles(w, report);
  NextSession(w, report);
  TimeAndStreaks(w, report);
  RecentLessons(w, report);
  WeekTable(w, report);
  HardestWords(w, report);
  Climb(w, report);
  StudyCalendarRows(w, report, glyphs);
  return w.Take();
}

}  // namespace report
