// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the progress page's charts as SVG, in whole units so that the page is
// the same bytes for the same files. Colours come from the page's style sheet
// (classes and variables), so that its dark style recolours them.
#include "report/svg_charts.h"

#include <algorithm>
#include <array>

#include "model/learning_model.h"
#include "report/html_text.h"
#include "report/page_palette.h"

namespace report {
namespace {

// Draws a ProgressReport as strings of SVG, one function a chart. Each chart starts with Open,
// appends its marks and closes its own element. The charts by week take their range from
// WeeksToChart, so that they cover the same weeks, and match each week's figures by its Monday.
// Pile and failure marks are filled with patterns by id, which SvgPatternDefinitions must have put
// on the same page. No state is kept between calls.
std::string N(long n) { return std::to_string(n); }

// The width of every chart's viewBox: at a phone's 360 pixels its 13-unit
// text is about 11 pixels high.
constexpr int kWidth = 420;

struct Pattern {
  std::string_view id;
  std::string_view color;  // a variable of the style sheet
  std::string_view hatch;  // the path of the pattern's 8x8 tile, empty for none
};

// The order is the bar's order from left to right. The error piles must stay last, with pile 0:
// PileBarChart takes the last entry for them, and PartWords sums all error piles for pile 0.
// PileWeeksChart looks up each odd pile number from 1 to 13 and counts on finding it here.
constexpr std::array<PilePart, 8> kPileParts{{
    {model::kNewWord, "New Word", "fill-new"},
    {model::kDropBack, "Drop Back", "fill-drop"},
    {model::kRecognized1, "Recognized 1x", "fill-rec1"},
    {model::kRecognized2, "Recognized 2x", "fill-rec2"},
    {model::kRecognized3, "Recognized 3x", "fill-rec3"},
    {model::kRecalled1, "Recalled 1x", "fill-recalled"},
    {model::kUnderControl, "Under Control", "fill-control"},
    {0, "In error piles", "fill-errors"},
}};

// Each `fill` of kPileParts and of HardestWordsChart needs its id here, or its marks are drawn
// without a fill. Both failure fills share a color, so only the hatch tells recognition from
// recall.
constexpr std::array<Pattern, 11> kPatterns{{
    {"fill-new", "pile-13", ""},
    {"fill-drop", "pile-11", "M0 8L8 0"},
    {"fill-rec1", "pile-9", "M0 4H8"},
    {"fill-rec2", "pile-7", "M4 0V8"},
    {"fill-rec3", "pile-5", "M0 0L8 8"},
    {"fill-recalled", "pile-3", "M0 4H8M4 0V8"},
    {"fill-control", "pile-1", ""},
    {"fill-errors", "pile-errors", "M0 0L8 8M0 8L8 0"},
    {"fill-recog-fail", "failures", ""},
    {"fill-recall-fail", "failures", "M0 4H8"},
    {"fill-release", "releases", "M0 8L8 0"},
}};

constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Title and description are escaped here, so callers pass plain text. The id goes in as it is and
// also names the description ("score-chart-desc"), so it must be unique on the page. The caller
// closes the element.
std::string Open(std::string_view id, int height, std::string_view title, std::string_view desc) {
  const std::string i(id);
  return "<svg id=\"" + i + "\" class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + N(kWidth) + " " +
         N(height) + "\" role=\"img\" aria-label=\"" + HtmlEscaped(title) + "\" aria-describedby=\"" + i +
         "-desc\"><title>" + HtmlEscaped(title) + "</title><desc id=\"" + i + "-desc\">" + HtmlEscaped(desc) + "</desc>";
}

std::string Text(int x, int y, std::string_view escaped, std::string_view anchor = "start") {
  return "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" text-anchor=\"" + std::string(anchor) + "\">" +
         std::string(escaped) + "</text>";
}

// The tag is left open: `extra` starts with a space and must close it, either as an empty element,
// as in Swatch, or so that a title can follow.
std::string Rect(int x, int y, int width, int height, std::string_view fill, std::string_view extra) {
  return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(width) + "\" height=\"" + N(height) +
         "\" fill=\"" + std::string(fill) + "\"" + std::string(extra);
}

std::string Url(std::string_view id) { return "url(#" + std::string(id) + ")"; }

std::string Plural(int n, std::string_view one, std::string_view many) {
  return N(n) + " " + std::string(n == 1 ? one : many);
}

std::string IsoOfDay(int day) { return IsoDateText(DateOfDay(day)); }

// The month names under the weeks in which a month begins; `xOf` places a week.
template <class XOf>
std::string MonthLabels(const ChartWeeks& w, int y, XOf xOf) {
  std::string svg;
  // Far to the left of every x, so the first name is not held back.
  int freeFrom = -1000;
  for (int week = 0; week < w.count; ++week) {
    int month = 0;
    // The name is that of the month that begins, not of the Monday's: from a Monday the 29th of a
    // 31-day month, the 1st is found at d = 3.
    for (int d = 0; d < 7 && month == 0; ++d)
      if (DateOfDay(w.firstMonday + week * 7 + d).day == 1) month = DateOfDay(w.firstMonday + week * 7 + d).month;
    const int x = xOf(week);
    // A name that would reach past the chart's right edge is left out.
    if (month == 0 || x < freeFrom || x + 26 > kWidth) continue;
    svg += Text(x, y, kMonthNames[static_cast<size_t>(month - 1)]);
    // Names start at least 30 units apart. At the column charts' 6 units a week, a month that
    // begins 4 weeks after the last one named (24 units) goes without a name; one 5 weeks after
    // (30 units) gets it.
    freeFrom = x + 30;
  }
  return svg;
}

// The week line of a Monday, if the log has one.
const WeekLine* WeekOf(const ProgressReport& r, int monday) {
  const LogDate date = DateOfDay(monday);
  // The search relies on the weeks standing oldest first. When the log has no lessons in the week
  // asked for, it stops at a later one, hence the check for the same Monday.
  const auto it = std::lower_bound(r.weeks.begin(), r.weeks.end(), date,
                                   [](const WeekLine& w, const LogDate& d) { return w.weekStart < d; });
  return it != r.weeks.end() && it->weekStart == date ? &*it : nullptr;
}

}  // namespace

std::span<const PilePart> PileParts() { return kPileParts; }

int PartWords(const ProgressReport& r, const PilePart& part) {
  if (part.pile != 0) return r.piles[static_cast<size_t>(part.pile - 1)].words;
  int words = 0;
  for (const PileLine& p : r.piles)
    if (model::IsErrorPile(p.pile)) words += p.words;
  return words;
}

// Ends with the week of today when the calendar is set, else with the log's last week, and begins
// 52 weeks (364 days) before it. Older weeks are not charted, and a week without lessons keeps its
// place.
ChartWeeks WeeksToChart(const ProgressReport& r) {
  if (r.weeks.empty()) return {};
  const int last = r.calendar ? DayNumber(WeekStart(r.calendar->today)) : DayNumber(r.weeks.back().weekStart);
  return {last - 7 * (kCalendarWeeks - 1), kCalendarWeeks};
}

// Goes on the page once, since ids are shared by the whole page. The tiles are laid in the
// drawing's own units (userSpaceOnUse), so a hatch keeps its spacing however large the mark is.
std::string SvgPatternDefinitions() {
  std::string svg = "<svg class=\"defs\" xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\" aria-hidden=\"true\"><defs>";
  for (const Pattern& p : kPatterns) {
    svg += "<pattern id=\"" + std::string(p.id) +
           "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\"><rect width=\"8\" height=\"8\" class=\"c-" +
           std::string(p.color) + "\"/>";
    if (!p.hatch.empty()) svg += "<path d=\"" + std::string(p.hatch) + "\" class=\"hatch\"/>";
    svg += "</pattern>";
  }
  return svg + "</defs></svg>";
}

std::string Swatch(std::string_view fill) {
  return "<svg class=\"swatch\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\" aria-hidden=\"true\">" +
         Rect(0, 0, 16, 16, fill, " class=\"mark\"/>") + "</svg>";
}

std::string PileBarChart(const ProgressReport& r) {
  constexpr int kLeft = 2, kBarWidth = kWidth - 4, kTop = 4, kHeight = 44;
  // The total is summed from the parts, not taken from totalWords, so that the parts fill the bar
  // exactly even though set-aside words are not counted in New Word.
  int total = 0;
  std::string desc;
  // Under Control first, the error piles last: the bar read from its far end.
  for (auto part = kPileParts.rbegin() + 1; part != kPileParts.rend(); ++part) {
    const int words = PartWords(r, *part);
    total += words;
    if (words > 0) desc += (desc.empty() ? "" : ", ") + N(words) + " " + std::string(part->label);
  }
  if (const int errors = PartWords(r, kPileParts.back()); errors > 0) {
    total += errors;
    desc += (desc.empty() ? "" : ", ") + N(errors) + " in error piles";
  }
  std::string svg = Open("pile-chart", kTop + kHeight + 4, "Words per pile",
                         "A bar of the " + Plural(total, "word", "words") + " by pile: " + desc + ".");
  int x = kLeft, done = 0;
  for (const PilePart& part : kPileParts) {
    const int words = PartWords(r, part);
    if (words == 0 || total == 0) continue;
    done += words;
    // Edges are rounded from the running sum, not each width alone, so errors do not add up and
    // the last part ends at the bar's end. Three piles of one word each give edges at 141, 279 and
    // 418: widths of 139, 138 and 139.
    const int right = kLeft + static_cast<int>((static_cast<long>(done) * kBarWidth + total / 2) / total);
    svg += Rect(x, kTop, right - x, kHeight, Url(part.fill),
                " class=\"mark pile-part\" data-pile=\"" + HtmlEscaped(part.label) + "\" data-words=\"" + N(words) +
                    "\">") +
           "<title>" + HtmlEscaped(std::string(part.label) + ": " + Plural(words, "word", "words")) + "</title></rect>";
    x = right;
  }
  return svg + "</svg>";
}

std::string WeeklyScoreChart(const ProgressReport& r) {
  const ChartWeeks weeks = WeeksToChart(r);
  constexpr int kLeft = 48, kRight = kWidth - 8, kTop = 16, kBottom = 180, kHeight = 200;
  // 53 weeks take 52 steps of exactly 7 units, from x = 48 to 412. The max keeps the divisor from
  // being 0 when there is one week or none.
  const auto xOf = [&](int week) { return kLeft + (kRight - kLeft) * week / std::max(1, weeks.count - 1); };
  // y grows downward, so a higher percent gives a smaller y: 0% is 180, 50% is 98, 100% is 16.
  const auto yOf = [](int percent) { return kBottom - (kBottom - kTop) * std::clamp(percent, 0, 100) / 100; };
  int charted = 0;
  for (int week = 0; week < weeks.count; ++week)
    if (WeekOf(r, weeks.firstMonday + 7 * week)) ++charted;
  std::string svg = Open("score-chart", kHeight, "Percent correct by week",
                         "Percent correct of the recognition and of the recall lessons in each of the " +
                             N(weeks.count) + " weeks from " + IsoOfDay(weeks.firstMonday) + ", " +
                             Plural(charted, "week", "weeks") + " with lessons; a gap is a week without.");
  for (int percent = 0; percent <= 100; percent += 50) {
    svg += "<line x1=\"" + N(kLeft) + "\" y1=\"" + N(yOf(percent)) + "\" x2=\"" + N(kRight) + "\" y2=\"" +
           N(yOf(percent)) + "\" class=\"grid\"/>";
    svg += Text(kLeft - 5, yOf(percent) + 4, N(percent) + "%", "end");
  }
  svg += MonthLabels(weeks, kHeight - 4, xOf);
  for (const DrillKind kind : {DrillKind::Recognition, DrillKind::Recall}) {
    const bool recall = kind == DrillKind::Recall;
    const std::string name = recall ? "recall" : "recognition";
    // A line joins the weeks next to each other; a week without lessons breaks it.
    std::string points, marks;
    // Points are parted by a space, so a text without one holds at most a single point: that week
    // keeps its mark but gets no line. Clearing it either way starts the next run afresh.
    const auto endLine = [&] {
      if (points.find(' ') != std::string::npos)
        svg += "<polyline class=\"line-" + name + "\" points=\"" + points + "\"/>";
      points.clear();
    };
    for (int week = 0; week < weeks.count; ++week) {
      const WeekLine* w = WeekOf(r, weeks.firstMonday + 7 * week);
      const ScoreTotals* t = w ? (recall ? &w->recall : &w->recognition) : nullptr;
      // A week with lessons of only the other drill also breaks the line: its totals here hold no
      // words, and 0% would read as all wrong.
      if (!t || t->words == 0) {
        endLine();
        continue;
      }
      const int x = xOf(week), y = yOf(t->Percent());
      points += (points.empty() ? "" : " ") + N(x) + "," + N(y);
      const std::string title = "Week of " + IsoDateText(w->weekStart) + ", " + name + ": " + N(t->correct) + " of " +
                                N(t->words) + " right, " + N(t->Percent()) + "%, in " +
                                Plural(t->lessons, "lesson", "lessons");
      // Ends the start tag, so for both shapes it must come after the other attributes.
      const std::string data = " class=\"mark week-point point-" + name + "\" data-week=\"" +
                               IsoDateText(w->weekStart) + "\" data-kind=\"" + name + "\" data-lessons=\"" +
                               N(t->lessons) + "\" data-correct=\"" + N(t->correct) + "\" data-words=\"" +
                               N(t->words) + "\" data-percent=\"" + N(t->Percent()) + "\">";
      if (recall)
        marks += "<rect x=\"" + N(x - 4) + "\" y=\"" + N(y - 4) + "\" width=\"8\" height=\"8\"" + data + "<title>" +
                 HtmlEscaped(title) + "</title></rect>";
      else
        marks += "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"4\"" + data + "<title>" + HtmlEscaped(title) +
                 "</title></circle>";
    }
    // A run that reaches the last week has no gap after it, so it is written here.
    endLine();
    // SVG paints in document order: the marks, held back until now, lie over their line.
    svg += marks;
  }
  return svg + "</svg>";
}

std::string PileWeeksChart(const ProgressReport& r) {
  const ChartWeeks weeks = WeeksToChart(r);
  constexpr int kLeft = 48, kRight = kWidth - 4, kTop = 16, kBottom = 170, kHeight = 190;
  // Rounded down: 368 units over 53 weeks give columns of 6, of which 5 are drawn and 1 is the
  // gap; the rest stays blank at the right.
  const int column = (kRight - kLeft) / std::max(1, weeks.count);
  // Starts at 1 so that the scaling below does not divide by 0. The loop takes in the weeks before
  // the chart too, since the last of them may be what the first columns show.
  int most = 1;
  for (const PileWeek& w : r.pileWeeks) {
    int sum = 0;
    for (int n : w.words) sum += n;
    most = std::max(most, sum);
  }
  std::string svg = Open("pile-weeks-chart", kHeight, "Words per pile by week",
                         "The words in each pile at the end of each of the " + N(weeks.count) + " weeks from " +
                             IsoOfDay(weeks.firstMonday) +
                             ", as the lessons of the history log moved them, Under Control at the bottom.");
  svg += Text(kLeft - 5, kTop + 4, N(most), "end") + Text(kLeft - 5, kBottom + 4, "0", "end");
  svg += MonthLabels(weeks, kHeight - 4, [&](int week) { return kLeft + week * column; });
  // Each week shows the piles as the last week with lessons up to it left them.
  auto known = r.pileWeeks.begin();
  // Follows `known` once through pileWeeks, which must stand oldest first. The first column passes
  // all the earlier weeks, so the chart opens with the piles as they were then.
  const PileWeek* state = nullptr;
  for (int week = 0; week < weeks.count; ++week) {
    const LogDate monday = DateOfDay(weeks.firstMonday + 7 * week);
    while (known != r.pileWeeks.end() && known->weekStart <= monday) state = &*known++;
    // Before the log's first week of moves nothing is known, and the column stays empty.
    if (!state) continue;
    int y = kBottom;
    for (size_t place = 0; place < kPiles; ++place) {
      const int words = state->words[place];
      if (words <= 0) continue;
      // At least 1 unit, so that a small pile still shows: with `most` at 1000, 300 words are 154
      // * 300 / 1000 = 46 units, and 3 words, rounded down to 0, become 1.
      const int height = std::max(1, (kBottom - kTop) * words / most);
      const int pile = static_cast<int>(place * 2 + 1);
      const auto part = std::find_if(kPileParts.begin(), kPileParts.end(), [pile](const PilePart& p) { return p.pile == pile; });
      svg += Rect(kLeft + week * column, y - height, std::max(1, column - 1), height, Url(part->fill),
                  " class=\"mark pile-week\" data-week=\"" + IsoDateText(monday) + "\" data-pile=\"" +
                      std::string(part->label) + "\" data-words=\"" + N(words) + "\">") +
             "<title>Week of " + IsoDateText(monday) + ", " + std::string(part->label) + ": " +
             Plural(words, "word", "words") + "</title></rect>";
      y -= height;
    }
  }
  return svg + "</svg>";
}

std::string MinutesChart(const ProgressReport& r) {
  const ChartWeeks weeks = WeeksToChart(r);
  constexpr int kLeft = 48, kRight = kWidth - 4, kTop = 16, kBottom = 130, kHeight = 150;
  const int column = (kRight - kLeft) / std::max(1, weeks.count);
  // Unlike the pile weeks, only the charted weeks count here, for the scale and for the sum in the
  // description.
  int most = 1, total = 0;
  for (int week = 0; week < weeks.count; ++week)
    if (const WeekLine* w = WeekOf(r, weeks.firstMonday + 7 * week)) {
      most = std::max(most, w->minutes);
      total += w->minutes;
    }
  std::string svg = Open("minutes-chart", kHeight, "Minutes of lessons per week",
                         "The minutes of lessons in each of the " + N(weeks.count) + " weeks from " +
                             IsoOfDay(weeks.firstMonday) + ", " + Plural(total, "minute", "minutes") + " in all.");
  svg += Text(kLeft - 5, kTop + 4, N(most), "end") + Text(kLeft - 5, kBottom + 4, "0", "end");
  svg += MonthLabels(weeks, kHeight - 4, [&](int week) { return kLeft + week * column; });
  for (int week = 0; week < weeks.count; ++week) {
    const WeekLine* w = WeekOf(r, weeks.firstMonday + 7 * week);
    if (!w || w->minutes <= 0) continue;
    const int height = std::max(1, (kBottom - kTop) * w->minutes / most);
    svg += Rect(kLeft + week * column, kBottom - height, std::max(1, column - 1), height, "var(--minutes)",
                " class=\"mark week-minutes\" data-week=\"" + IsoDateText(w->weekStart) + "\" data-minutes=\"" +
                    N(w->minutes) + "\">") +
           "<title>Week of " + IsoDateText(w->weekStart) + ": " + Plural(w->minutes, "minute", "minutes") +
           "</title></rect>";
  }
  return svg + "</svg>";
}

std::string StudyCalendarChart(const StudyCalendar& c) {
  // The year in two blocks of weeks one above the other, so that a phone's
  // width holds a cell large enough to see.
  constexpr int kCell = 10, kStep = 12, kLeft = 32, kBlockWeeks = (kCalendarWeeks + 1) / 2;
  constexpr int kBlockHeight = 18 + 7 * kStep + 8;
  constexpr int kHeight = 2 * kBlockHeight;
  std::string svg = Open("calendar-chart", kHeight, "Study days of the last 53 weeks",
                         "One square a day from " + IsoDateText(c.firstMonday) + " to " + IsoDateText(c.today) +
                             ", darker the more words were drilled: " + Plural(c.studyDays, "day", "days") +
                             " with lessons, at most " + Plural(c.mostWords, "word", "words") + " a day.");
  const int first = DayNumber(c.firstMonday);
  // Today's place in the calendar's arrays: 364 for a Monday to 370 for a Sunday, as 52 full weeks
  // come before.
  const int today = DayNumber(c.today) - first;
  for (int block = 0; block < 2; ++block) {
    const int top = block * kBlockHeight + 18;
    constexpr std::array<std::string_view, 7> kWeekdays{"Mon", "", "Wed", "", "Fri", "", "Sun"};
    for (int d = 0; d < 7; ++d)
      if (!kWeekdays[static_cast<size_t>(d)].empty())
        svg += Text(kLeft - 4, top + d * kStep + kCell - 1, kWeekdays[static_cast<size_t>(d)], "end");
    const int firstWeek = block * kBlockWeeks;
    const int weeksHere = std::min(kBlockWeeks, kCalendarWeeks - firstWeek);
    svg += MonthLabels(ChartWeeks{first + 7 * firstWeek, weeksHere}, top - 5,
                       [&](int week) { return kLeft + week * kStep; });
    for (int week = 0; week < weeksHere; ++week)
      for (int d = 0; d < 7; ++d) {
        const int day = (firstWeek + week) * 7 + d;
        // The last week runs on to Sunday, but days still to come get no square.
        if (day > today) continue;
        const int lessons = c.lessons[static_cast<size_t>(day)], words = c.words[static_cast<size_t>(day)];
        // Whether a day is blank goes by its lessons, its shade by its words, so lessons without
        // words still get level 1. With 4 levels, say, 30 words of a most of 100 give (120 + 99) /
        // 100 = 2. The style sheet needs a variable for 0 and for each level up to kDayLevels.
        const int level = lessons > 0 ? std::max(1, CalendarLevel(words, c.mostWords, kDayLevels)) : 0;
        const std::string date = IsoOfDay(first + day);
        svg += Rect(kLeft + week * kStep, top + d * kStep, kCell, kCell, "var(--day-" + N(level) + ")",
                    " class=\"study-day\" data-date=\"" + date + "\" data-lessons=\"" + N(lessons) +
                        "\" data-words=\"" + N(words) + "\">") +
               "<title>" + date + ": " +
               (lessons > 0 ? Plural(words, "word", "words") + " in " + Plural(lessons, "lesson", "lessons")
                            : std::string("no lessons")) +
               "</title></rect>";
      }
  }
  return svg + "</svg>";
}

std::string HardestWordsChart(const ProgressReport& r, std::string_view lang) {
  constexpr int kRow = 48, kLeft = 2, kBarWidth = 320;
  const int rows = static_cast<int>(r.hardestWords.size());
  // The longest single bar sets the scale for all, so that failures and releases compare by length
  // across words. It starts at 1 for a list whose counts are all 0.
  int most = 1;
  for (const FailingWord& w : r.hardestWords)
    most = std::max({most, w.recognitionFailures + w.recallFailures, w.errorReleases});
  std::string svg = Open("hardest-chart", rows * kRow + 4, "The words that fail most",
                         "For each of the " + Plural(rows, "word", "words") +
                             " that fail most, a bar of its failed recognition and recall lessons and beside it a "
                             "bar of its releases from an error pile.");
  const std::string langAttribute = lang.empty() ? "" : " lang=\"" + HtmlEscaped(lang) + "\"";
  for (int i = 0; i < rows; ++i) {
    const FailingWord& w = r.hardestWords[static_cast<size_t>(i)];
    const int y = i * kRow + 14;
    svg += "<text x=\"" + N(kLeft) + "\" y=\"" + N(y) + "\"><tspan" + langAttribute + ">" + HtmlOfCp437(w.foreign) +
           "</tspan> \u2014 " + HtmlOfCp437(w.english) + "</text>";
    struct Part {
      int count;
      std::string_view kind, fill, one;  // `one` names a count of one
    };
    // The failures as one bar of both drills; the releases, which follow
    // from failures, a bar of their own below it.
    const std::array<std::array<Part, 2>, 2> bars{{
        {{{w.recognitionFailures, "recognition failures", "fill-recog-fail", "recognition failure"},
          {w.recallFailures, "recall failures", "fill-recall-fail", "recall failure"}}},
        {{{w.errorReleases, "error releases", "fill-release", "error release"}, {0, "", "", ""}}},
    }};
    for (size_t b = 0; b < bars.size(); ++b) {
      const int top = y + 6 + static_cast<int>(b) * 14;
      int x = kLeft, sum = 0;
      for (const Part& part : bars[b]) {
        // Also skips the empty second place of the release bar, there only because both rows of
        // the array have two.
        if (part.count <= 0) continue;
        sum += part.count;
        // The edge comes from the running sum, so rounding does not build up. With a most of 7, 3
        // recognition and 2 recall failures end at 2 + 137 = 139 and 2 + 228 = 230.
        const int right = kLeft + sum * kBarWidth / most;
        svg += Rect(x, top, std::max(1, right - x), 11, Url(part.fill),
                    " class=\"mark failure\" data-foreign=\"" + HtmlOfCp437(w.foreign) + "\" data-kind=\"" +
                        std::string(part.kind) + "\" data-count=\"" + N(part.count) + "\">") +
               "<title>" + Plural(part.count, part.one, part.kind) + "</title></rect>";
        x = right;
      }
      // Written also for a bar without parts, as "0 failed" at the left. The longest bar ends at
      // 322, which leaves the label room within the 420 units.
      svg += Text(x + 5, top + 10, N(sum) + (b == 0 ? " failed" : " released"));
    }
  }
  return svg + "</svg>";
}

}  // namespace report
