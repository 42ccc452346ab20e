// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML progress page: the report's figures as charts, each with its figures
// in a table beside it. The page fetches nothing and runs nothing, which its
// content security policy also tells the browser; it fits any width from a
// phone's up, in a light and a dark style.
#include "report/html_report.h"

#include <algorithm>
#include <initializer_list>

#include "model/learning_model.h"
#include "report/html_text.h"
#include "report/page_palette.h"
#include "report/svg_charts.h"

namespace report {
namespace {

// Two adjacent raw strings that the compiler joins into one style sheet. Colours appear only as
// custom properties such as var(--fg), so RenderHtmlReport writes PaletteStyle() into the same
// style element. Cells do not wrap, which is why a wide table needs the .scroll box; .summary td
// wraps again because its selector is the more specific one. The print block has to stay after the
// screen rules: its selectors are no stronger, so svg.chart gets 16cm on paper only by coming
// later.
constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; line-height: 1.4; margin: 0 auto; padding: 0.5rem 1rem 2rem; max-width: 48rem;
  color: var(--fg); background: var(--bg); overflow-wrap: anywhere; }
h1 { font-size: 1.5rem; margin: 0.6rem 0 0.2rem; }
h2 { font-size: 1.2rem; margin-top: 1.6rem; border-bottom: 1px solid var(--rule); }
p { margin: 0.4rem 0; }
.scroll { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; margin: 0.4rem 0; }
th, td { padding: 2px 8px; text-align: left; border-bottom: 1px solid var(--rule); white-space: nowrap; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; }
.summary td { white-space: normal; }
.summary td:first-child { color: var(--muted); }
details { margin: 0.4rem 0; }
summary { cursor: pointer; }
svg.chart { display: block; width: 100%; max-width: 36rem; height: auto; margin: 0.4rem 0; }
svg.chart text { font-family: sans-serif; font-size: 13px; fill: var(--fg); }
svg.defs { position: absolute; width: 0; height: 0; }
svg.swatch { width: 1em; height: 1em; vertical-align: -0.15em; }
ul.legend { list-style: none; padding: 0; margin: 0.2rem 0; display: flex; flex-wrap: wrap; gap: 0.2rem 1rem; }
.mark, .study-day { stroke: var(--fg); stroke-width: 0.5; }
.hatch { stroke: var(--bg); stroke-width: 1.5; }
.grid { stroke: var(--rule); stroke-width: 1; }
.point-recognition { fill: var(--recog); }
.point-recall { fill: var(--bg); stroke: var(--recall); stroke-width: 2; }
.line-recognition { fill: none; stroke: var(--recog); stroke-width: 2; }
.line-recall { fill: none; stroke: var(--recall); stroke-width: 2; stroke-dasharray: 5 3; }
)"
R"(@media print {
  body { max-width: none; padding: 0; }
  h2 { break-after: avoid; }
  section { break-inside: avoid-page; }
  svg.chart { max-width: 16cm; break-inside: avoid; }
  .scroll { overflow: visible; }
}
)";

std::string N(int n) { return std::to_string(n); }
// Exactly 1 takes the singular; 0 takes the plural, as in "0 words".
std::string Plural(int n, std::string_view one, std::string_view many) {
  return N(n) + " " + std::string(n == 1 ? one : many);
}
// A week without words of this kind has no percentage, so it shows "-" rather than a misleading
// 0%, and Percent() is asked only when there are words to divide by.
std::string PercentOrNone(const ScoreTotals& t) { return t.words > 0 ? N(t.Percent()) + "%" : "-"; }

// A cell that holds escaped text; numbers are right-aligned.
struct Cell {
  // Goes into the page as it stands: TableHead and Row do not escape it, so whoever makes the cell
  // must have done so.
  std::string html;
  bool number = false;
};
// Does not escape: the argument must be HTML already. Text from the learner's files comes through
// HtmlOfCp437 first; the fixed labels hold no markup characters.
Cell T(std::string_view escaped) { return {std::string(escaped), false}; }
// Only sets the alignment: the text may also be "3/4", "about 12" or "-".
Cell Num(std::string text) { return {std::move(text), true}; }

// Gathers the page in one string by appending. It keeps no record of open elements, so each caller
// must pair TableHead with TableEnd and FoldOpen with FoldEnd; the section functions therefore
// return early only before they open either.
class Page {
 public:
  void Add(std::string_view html) { out_ += html; }
  void Heading(std::string_view escaped) { out_ += "<h2>" + std::string(escaped) + "</h2>\n"; }
  // A table in a section of its own that scrolls sideways when it is wider
  // than the page; `caption` names it.
  void TableHead(std::string_view cls, std::string_view caption, std::initializer_list<Cell> titles) {
    // The caption is written twice, as an attribute and as a hidden caption element, so it must
    // hold no quotes or markup. The tabindex lets the keyboard reach the box and scroll it.
    out_ += "<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-label=\"" + std::string(caption) +
            "\"><table class=\"" + std::string(cls) + "\"><caption class=\"hidden\">" + std::string(caption) +
            "</caption><thead><tr>";
    for (const Cell& c : titles) out_ += (c.number ? "<th scope=\"col\" class=\"n\">" : "<th scope=\"col\">") + c.html + "</th>";
    out_ += "</tr></thead><tbody>\n";
  }
  // The number of cells is not compared with the titles; a row must list its cells in the order
  // and number of its TableHead call.
  void Row(std::initializer_list<Cell> cells) {
    out_ += "<tr>";
    for (const Cell& c : cells) out_ += (c.number ? "<td class=\"n\">" : "<td>") + c.html + "</td>";
    out_ += "</tr>\n";
  }
  void TableEnd() { out_ += "</tbody></table></div>\n"; }
  // A long table, folded away under its name.
  void FoldOpen(std::string_view escaped) { out_ += "<details><summary>" + std::string(escaped) + "</summary>\n"; }
  void FoldEnd() { out_ += "</details>\n"; }
  // Takes swatch and label as finished HTML. An initializer list is fixed where it is written, so
  // legends built in a loop assemble their own string instead.
  void Legend(std::initializer_list<std::pair<std::string, std::string>> entries) {
    out_ += "<ul class=\"legend\">";
    for (const auto& [swatch, label] : entries) out_ += "<li>" + swatch + " " + label + "</li>";
    out_ += "</ul>\n";
  }
  // Moves the text out, so it is the last call on a page.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// For a log without any lesson; the next text is for a learner whose lessons all lie before the
// charted weeks.
constexpr std::string_view kNoLessons = "No lessons yet: take the first one from the Lesson Menu.";
constexpr std::string_view kNoRecentLessons = "No lessons in the last 53 weeks: take the next one from the Lesson Menu.";

// Whether the weeks a chart by week draws hold any lessons: a learner back after
// a year away would get frames without a mark.
bool ChartsLessons(const ProgressReport& r) {
  // Looks at the last week alone, which relies on r.weeks running from oldest to newest. If the
  // chart starts on day 20000, a last week starting on day 19993 gives false and one on day 20000
  // gives true. The test for empty must come first, as back() needs an element.
  return !r.weeks.empty() && DayNumber(r.weeks.back().weekStart) >= WeeksToChart(r).firstMonday;
}

// A foreign word, marked with its language where it is known.
std::string Foreign(std::string_view cp437, std::string_view lang) {
  // Without a known language there is no span: an empty lang attribute would declare the language
  // unknown instead of leaving the matter open.
  if (lang.empty()) return HtmlOfCp437(cp437);
  return "<span lang=\"" + HtmlEscaped(lang) + "\">" + HtmlOfCp437(cp437) + "</span>";
}

void Summary(Page& p, const ProgressReport& r) {
  p.TableHead("summary", "Summary", {T("Figure"), T("Value")});
  p.Row({T("Vocabulary"), T(HtmlOfCp437(r.language) + ", " + Plural(r.totalWords, "word", "words"))});
  if (!r.description.empty()) p.Row({T("Description"), T(HtmlOfCp437(r.description))});
  // The session type is used as an index without a check, so the report must hold a valid one.
  p.Row({T("Session type"), T(model::SessionTypeNames[static_cast<size_t>(r.sessionType)])});
  p.Row({T("Session"), T(N(r.session) + "; " + N(r.totalSessions) + " in all; " +
                         Plural(r.restarts, "restart", "restarts"))});
  p.Row({T("First lesson"), T(DateOrNone(r.firstLesson))});
  p.Row({T("Last lesson"), T(DateOrNone(r.lastLesson))});
  // A report without streaks leaves out both rows rather than showing zeros.
  if (r.streaks) {
    p.Row({T("Study days in a row"), T(Plural(r.streaks->current, "day", "days") + " now; " +
                                       Plural(r.streaks->longest, "day", "days") + " at most")});
    p.Row({T("Days studied"), T(N(r.streaks->daysOfLast30) + " of the last 30; " + N(r.streaks->daysOfLast365) +
                                " of the last 365")});
  }
  p.Row({T("New Word groups left"), Num(N(r.newWordGroupsLeft))});
  p.Row({T("Words set aside"), Num(N(r.setAside))});
  p.TableEnd();
}

void NextSession(Page& p, const ProgressReport& r) {
  const Forecast& f = r.forecast;
  p.Heading("The next lessons");
  if (f.lessons.empty()) {
    p.Add("<p>No words are due: the Lesson Menu has nothing to drill now.</p>\n");
    return;
  }
  std::string time;
  // Reads secondsPerWord too, so a forecast with minutes must also have that pace. An estimate of
  // 0 minutes is shown as "about 1 minute".
  if (f.minutes)
    time = ", about " + Plural(std::max(1, *f.minutes), "minute", "minutes") + " at the " +
           SecondsText(*f.secondsPerWord) + " seconds a word of the recent lessons";
  p.Add("<p>From the next lesson to the end of session " + N(f.session) + ": " + Plural(f.words, "word", "words") +
        time + ".</p>\n");
  p.TableHead("forecast", "The next lessons", {T("Lesson"), T("Drill"), Num("Words")});
  for (const ForecastLesson& l : f.lessons)
    p.Row({T(PileTitle(l.pile)), T(l.recall ? "Recall" : "Recognition"),
           Num((l.expected ? "about " : "") + N(l.words))});
  p.TableEnd();
  // Explains why the sentence above the table names no time.
  if (!f.secondsPerWord) p.Add("<p>The history log tells no lesson times, so no time is estimated.</p>\n");
}

// The language is HTML already, escaped by RenderHtmlReport; escaping it here again would show the
// entities as text.
void Piles(Page& p, const ProgressReport& r, std::string_view language) {
  p.Heading(language.empty() ? "Words per pile" : std::string(language) + " words per pile");
  if (r.totalWords == 0) {
    p.Add("<p>The vocabulary has no words yet: build one with kelvaron-vocab.</p>\n");
    return;
  }
  p.Add(PileBarChart(r) + "\n");
  std::string legend = "<ul class=\"legend\">";
  // The swatch fills name patterns by id, which must be among those that SvgPatternDefinitions
  // puts in the page.
  for (const PilePart& part : PileParts())
    legend += "<li>" + Swatch("url(#" + std::string(part.fill) + ")") + " " + HtmlEscaped(part.label) + " " +
              N(PartWords(r, part)) + "</li>";
  p.Add(legend + "</ul>\n");
  p.TableHead("piles", "Words per pile", {T("Pile"), Num("Words"), Num("Due")});
  // A pile without a due figure shows "-", which differs from a pile with 0 words due.
  for (const PileLine& line : r.piles)
    p.Row({T(PileTitle(line.pile)), Num(N(line.words)), Num(line.due ? N(*line.due) : "-")});
  p.TableEnd();
}

void PileWeeks(Page& p, const ProgressReport& r) {
  p.Heading("Words per pile by week");
  if (r.pileWeeks.empty()) {
    p.Add("<p>" + std::string(kNoLessons) + "</p>\n");
    return;
  }
  p.Add(PileWeeksChart(r) + "\n");
  // Its own legend, as the piles' one may be a screen away on a phone; no error piles here.
  std::string legend = "<ul class=\"legend\">";
  // No counts in this legend, unlike the one in Piles: the chart covers many weeks, so no single
  // figure would fit.
  for (const PilePart& part : PileParts())
    if (part.pile != 0)
      legend += "<li>" + Swatch("url(#" + std::string(part.fill) + ")") + " " + HtmlEscaped(part.label) + "</li>";
  p.Add(legend + "</ul>\n");
  p.Add("<p>Worked out from the history log's lessons: each moves its right answers up and its errors to their "
        "release pile; a log switched off for a while leaves the figures short.</p>\n");
  p.FoldOpen("The words per pile of each week");
  p.TableHead("pile-weeks", "Words per pile by week",
              {T("Week of"), Num("Under Control"), Num("Recalled 1x"), Num("Recognized 3x"), Num("Recognized 2x"),
               Num("Recognized 1x"), Num("Drop Back"), Num("New Word")});
  // The order of w.words is tied to the titles above: index 0 stands under "Under Control" and
  // index 6 under "New Word". Changing either order alone would put figures under the wrong pile.
  for (const PileWeek& w : r.pileWeeks)
    p.Row({T(IsoDateText(w.weekStart)), Num(N(w.words[0])), Num(N(w.words[1])), Num(N(w.words[2])),
           Num(N(w.words[3])), Num(N(w.words[4])), Num(N(w.words[5])), Num(N(w.words[6]))});
  p.TableEnd();
  p.FoldEnd();
}

void Scores(Page& p, const ProgressReport& r) {
  p.Heading("Percent correct by week");
  if (r.weeks.empty()) {
    p.Add("<p>" + std::string(kNoLessons) + "</p>\n");
    return;
  }
  // Only the chart depends on recent lessons. The table below is written either way, so older
  // weeks can still be looked up.
  if (ChartsLessons(r)) {
    const ChartWeeks weeks = WeeksToChart(r);
    p.Add("<p>The " + N(weeks.count) + " weeks from " + IsoDateText(DateOfDay(weeks.firstMonday)) +
          ", a point a week; the number of lessons behind each point is in its title and in the table.</p>\n");
    p.Add(WeeklyScoreChart(r) + "\n");
    // The swatches use the style classes of the points, and the two kinds differ in shape and line
    // as well as colour, so they can be told apart in a black and white print.
    p.Legend({{"<svg class=\"swatch\" viewBox=\"0 0 16 16\" aria-hidden=\"true\"><circle cx=\"8\" cy=\"8\" r=\"5\" "
               "class=\"point-recognition\"/></svg>",
               "recognition (dots, solid line)"},
              {"<svg class=\"swatch\" viewBox=\"0 0 16 16\" aria-hidden=\"true\"><rect x=\"3\" y=\"3\" width=\"10\" "
               "height=\"10\" class=\"point-recall\"/></svg>",
               "recall (squares, dashed line)"}});
  } else {
    p.Add("<p>" + std::string(kNoRecentLessons) + "</p>\n");
  }
  p.FoldOpen("The scores and minutes of each week");
  p.TableHead("weeks", "Scores and minutes by week",
              {T("Week of"), Num("Lessons"), Num("Recognition"), Num("%"), Num("Recall"), Num("%"), Num("Minutes")});
  for (const WeekLine& w : r.weeks)
    p.Row({T(IsoDateText(w.weekStart)), Num(N(w.recognition.lessons + w.recall.lessons)),
           Num(N(w.recognition.correct) + "/" + N(w.recognition.words)), Num(PercentOrNone(w.recognition)),
           Num(N(w.recall.correct) + "/" + N(w.recall.words)), Num(PercentOrNone(w.recall)), Num(N(w.minutes))});
  p.TableEnd();
  p.FoldEnd();
}

void Time(Page& p, const ProgressReport& r) {
  p.Heading("Time spent");
  if (r.weeks.empty()) {
    p.Add("<p>" + std::string(kNoLessons) + "</p>\n");
    return;
  }
  p.Add(ChartsLessons(r) ? MinutesChart(r) + "\n" : "<p>" + std::string(kNoRecentLessons) + "</p>\n");
  // Refers to the table that Scores writes, so this section must stay after that one.
  p.Add("<p>A lesson's minutes are those from the lesson or the Lesson Menu's start before it on the same day, as "
        "the history log times them to the minute; a gap of more than an hour is not counted. The minutes of each "
        "week are in the table above.</p>\n");
}

void Calendar(Page& p, const ProgressReport& r) {
  // Without a calendar not even the heading is written, and the section stays empty.
  if (!r.calendar) return;
  const StudyCalendar& c = *r.calendar;
  p.Heading("Study days of the last 53 weeks");
  // No study day in the charted span: an empty r.weeks then tells a learner who never began from
  // one who has paused.
  if (c.studyDays == 0) {
    p.Add(r.weeks.empty() ? "<p>" + std::string(kNoLessons) + "</p>\n"
                          : "<p>" + std::string(kNoRecentLessons) + "</p>\n");
    return;
  }
  p.Add(StudyCalendarChart(c) + "\n");
  std::string legend = "<ul class=\"legend\"><li>" + Swatch("var(--day-0)") + " no lessons</li>";
  // Splits 1 to mostWords into adjoining ranges by integer division. With four levels and a
  // maximum of 10 words they are 1–2, 3–5, 6–7 and 8–10. With a maximum of 2, levels 1 and 3 come
  // out empty and are skipped, leaving "1 word" and "2 words". The legend is right only while
  // StudyCalendarChart shades by the same bounds.
  for (int level = 1; level <= kDayLevels; ++level) {
    const int from = level == 1 ? 1 : (c.mostWords * (level - 1)) / kDayLevels + 1;
    const int to = c.mostWords * level / kDayLevels;
    // With fewer words a day than shades, some shades are never drawn.
    if (from > to) continue;
    legend += "<li>" + Swatch("var(--day-" + N(level) + ")") + " " +
              (from == to ? Plural(to, "word", "words") : N(from) + "\u2013" + N(to) + " words") + "</li>";
  }
  p.Add(legend + "</ul>\n");
  p.FoldOpen("The " + Plural(c.studyDays, "study day", "study days"));
  p.TableHead("study-days", "Study days", {T("Date"), Num("Lessons"), Num("Words")});
  const int first = DayNumber(c.firstMonday);
  // The index counts days from firstMonday, and words runs parallel to lessons, so both need the
  // same length. Days without lessons get no row.
  for (size_t day = 0; day < c.lessons.size(); ++day)
    if (c.lessons[day] > 0)
      p.Row({T(IsoDateText(DateOfDay(first + static_cast<int>(day)))), Num(N(c.lessons[day])), Num(N(c.words[day]))});
  p.TableEnd();
  p.FoldEnd();
}

// Two different things: language is the name for headings, already HTML, while lang is the code
// for the lang attribute, which Foreign escapes itself.
void Hardest(Page& p, const ProgressReport& r, std::string_view language, std::string_view lang) {
  p.Heading(language.empty() ? "Words that fail most" : std::string(language) + " words that fail most");
  if (r.hardestWords.empty()) {
    p.Add("<p>No word has failed yet.</p>\n");
    return;
  }
  p.Add(HardestWordsChart(r, lang) + "\n");
  p.Legend({{Swatch("url(#fill-recog-fail)"), "failed recognition"},
            {Swatch("url(#fill-recall-fail)"), "failed recall"},
            {Swatch("url(#fill-release)"), "released from an error pile"}});
  p.TableHead("hardest", "The words that fail most",
              {T(language.empty() ? "Word" : std::string(language)), T("English"), Num("Recognition"), Num("Recall"),
               Num("Releases")});
  for (const FailingWord& w : r.hardestWords)
    p.Row({T(Foreign(w.foreign, lang)), T(HtmlOfCp437(w.english)), Num(N(w.recognitionFailures)),
           Num(N(w.recallFailures)), Num(N(w.errorReleases))});
  p.TableEnd();
}

void LastLessons(Page& p, const ProgressReport& r) {
  p.Heading("The last lessons");
  if (r.recentLessons.empty()) {
    p.Add("<p>" + std::string(kNoLessons) + "</p>\n");
    return;
  }
  p.Add("<p>The last " + Plural(static_cast<int>(r.recentLessons.size()), "lesson", "lessons") + " of the history log:</p>\n");
  p.TableHead("lessons", "The last lessons", {T("Date"), Num("Session"), T("Drill"), T("Pile"), Num("Score"), Num("%")});
  // The percentage is the one the drill logged, not worked out again from correct and words.
  for (const LessonScore& s : r.recentLessons)
    p.Row({T(IsoDateText(s.date)), Num(N(s.session)), T(s.kind == DrillKind::Recall ? "Recall" : "Recognition"),
           T(PileTitle(s.pile)), Num(N(s.correct) + "/" + N(s.words)), Num(N(s.percent))});
  p.TableEnd();
}

void ClimbTable(Page& p, const ProgressReport& r) {
  p.Heading("Climb from New Word");
  p.TableHead("climb", "Climb from New Word", {T("Pile"), Num("Words"), Num("Median sessions")});
  // With no words in a step there is no median to show, so the cell holds "-".
  for (const ClimbStep& step : r.climb)
    p.Row({T(PileTitle(step.pile)), Num(N(step.words)), Num(step.words > 0 ? MedianText(step.medianTwice) : "-")});
  p.TableEnd();
}

}  // namespace

// Writes the head, then the sections in page order; each section element is opened and closed
// here, so a section function may return early without leaving one open.
std::string RenderHtmlReport(const ProgressReport& r, std::string_view lang) {
  const std::string learner = HtmlOfCp437(r.learner);
  const std::string language = HtmlOfCp437(r.language);
  Page p;
  // The policy forbids every load and script; inline styles are the one exception, without which
  // the browser would ignore the style element below.
  p.Add("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  // The .hidden rule clips the captions instead of using display: none, which would hide them from
  // screen readers too.
  p.Add("<title>Progress of " + learner + " in " + language + "</title>\n<style>\n" + PaletteStyle() +
        std::string(kStyle) + ".hidden { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); }\n");
  for (const PageColor& c : kPageColors) p.Add(".c-" + std::string(c.name) + " { fill: var(--" + std::string(c.name) + "); }\n");
  p.Add("</style>\n</head>\n<body>\n");
  // Charts and legends in several sections share these patterns, so they are written once, ahead
  // of them all.
  p.Add(SvgPatternDefinitions() + "\n");
  p.Add("<main>\n<h1>Progress of " + learner + "</h1>\n<section id=\"summary\">\n");
  Summary(p, r);
  p.Add("</section>\n<section id=\"next\">\n");
  NextSession(p, r);
  p.Add("</section>\n<section id=\"piles\">\n");
  Piles(p, r, language);
  p.Add("</section>\n<section id=\"pile-weeks\">\n");
  PileWeeks(p, r);
  p.Add("</section>\n<section id=\"scores\">\n");
  Scores(p, r);
  p.Add("</section>\n<section id=\"time\">\n");
  Time(p, r);
  p.Add("</section>\n<section id=\"calendar\">\n");
  Calendar(p, r);
  p.Add("</section>\n<section id=\"hardest\">\n");
  Hardest(p, r, language, lang);
  p.Add("</section>\n<section id=\"lessons\">\n");
  LastLessons(p, r);
  // Shares the section of the last lessons but is written even when there are none.
  ClimbTable(p, r);
  p.Add("</section>\n</main>\n</body>\n</html>\n");
  return p.Take();
}

}  // namespace report
