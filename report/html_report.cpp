// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML progress page: the text report's figures as tables, with the charts
// above them. The page fetches nothing and runs nothing, which its content
// security policy also tells the browser.
#include "report/html_report.h"

#include <initializer_list>

#include "model/learning_model.h"
#include "report/html_text.h"
#include "report/svg_charts.h"

namespace report {
namespace {

constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; margin: 2em auto; max-width: 800px; color: #111; background: #fff; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; margin-top: 1.6em; border-bottom: 1px solid #999; }
table { border-collapse: collapse; margin: 0.6em 0; }
th, td { padding: 2px 8px; text-align: left; border-bottom: 1px solid #ddd; }
td.n, th.n { text-align: right; }
svg text { font-family: sans-serif; font-size: 12px; fill: #111; }
svg.defs { position: absolute; }
.summary td:first-child { color: #444; }
@media print {
  body { margin: 0; max-width: none; }
  section { break-inside: avoid; }
}
)";

std::string N(int n) { return std::to_string(n); }
std::string PercentOrNone(const ScoreTotals& t) { return t.words > 0 ? N(t.Percent()) + "%" : "-"; }

// A cell that holds escaped text; numbers are right-aligned.
struct Cell {
  std::string html;
  bool number = false;
};
Cell T(std::string_view escaped) { return {std::string(escaped), false}; }
Cell Num(std::string text) { return {std::move(text), true}; }

class Page {
 public:
  void Add(std::string_view html) { out_ += html; }
  void Heading(std::string_view escaped) { out_ += "<h2>" + std::string(escaped) + "</h2>\n"; }
  void TableHead(std::string_view cls, std::initializer_list<Cell> titles) {
    out_ += "<table class=\"" + std::string(cls) + "\"><thead><tr>";
    for (const Cell& c : titles) out_ += (c.number ? "<th class=\"n\">" : "<th>") + c.html + "</th>";
    out_ += "</tr></thead><tbody>\n";
  }
  void Row(std::initializer_list<Cell> cells) {
    out_ += "<tr>";
    for (const Cell& c : cells) out_ += (c.number ? "<td class=\"n\">" : "<td>") + c.html + "</td>";
    out_ += "</tr>\n";
  }
  void TableEnd() { out_ += "</tbody></table>\n"; }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

void Summary(Page& p, const ProgressReport& r) {
  p.TableHead("summary", {T("Figure"), T("Value")});
  p.Row({T("Vocabulary"), T(HtmlOfCp437(r.language) + ", " + N(r.totalWords) + (r.totalWords == 1 ? " word" : " words"))});
  if (!r.description.empty()) p.Row({T("Description"), T(HtmlOfCp437(r.description))});
  p.Row({T("Session type"), T(model::SessionTypeNames[static_cast<size_t>(r.sessionType)])});
  p.Row({T("Session"), T(N(r.session) + "; " + N(r.totalSessions) + " in all; " + N(r.restarts) +
                         (r.restarts == 1 ? " restart" : " restarts"))});
  p.Row({T("First lesson"), T(DateOrNone(r.firstLesson))});
  p.Row({T("Last lesson"), T(DateOrNone(r.lastLesson))});
  p.Row({T("New Word groups left"), Num(N(r.newWordGroupsLeft))});
  p.Row({T("Words set aside"), Num(N(r.setAside))});
  p.TableEnd();
}

void PileTable(Page& p, const ProgressReport& r) {
  p.TableHead("piles", {T("Pile"), Num("Words"), Num("Due")});
  for (const PileLine& line : r.piles)
    p.Row({T(PileTitle(line.pile)), Num(N(line.words)), Num(line.due ? N(*line.due) : "-")});
  p.TableEnd();
}

void LessonTable(Page& p, const ProgressReport& r) {
  if (r.recentLessons.empty()) return;
  p.Add("<p>The last " + N(static_cast<int>(r.recentLessons.size())) + " lessons:</p>\n");
  p.TableHead("lessons", {T("Date"), Num("Session"), T("Drill"), T("Pile"), Num("Score"), Num("%")});
  for (const LessonScore& s : r.recentLessons)
    p.Row({T(LogDateText(s.date)), Num(N(s.session)), T(s.kind == DrillKind::Recall ? "Recall" : "Recognition"),
           T(PileTitle(s.pile)), Num(N(s.correct) + "/" + N(s.words)), Num(N(s.percent))});
  p.TableEnd();
}

void WeekTable(Page& p, const ProgressReport& r) {
  if (r.weeks.empty()) return;
  p.Heading("Scores by week");
  p.TableHead("weeks", {T("Week of"), Num("Lessons"), Num("Recognition"), Num("%"), Num("Recall"), Num("%")});
  for (const WeekLine& w : r.weeks)
    p.Row({T(LogDateText(w.weekStart)), Num(N(w.recognition.lessons + w.recall.lessons)),
           Num(N(w.recognition.correct) + "/" + N(w.recognition.words)), Num(PercentOrNone(w.recognition)),
           Num(N(w.recall.correct) + "/" + N(w.recall.words)), Num(PercentOrNone(w.recall))});
  p.TableEnd();
}

void HardestTable(Page& p, const ProgressReport& r) {
  if (r.hardestWords.empty()) return;
  p.TableHead("hardest", {Num("Word"), T(HtmlOfCp437(r.language)), T("English"), Num("Recognition"), Num("Recall"),
                          Num("Releases")});
  for (const FailingWord& w : r.hardestWords)
    p.Row({Num(N(w.wordNumber)), T(HtmlOfCp437(w.foreign)), T(HtmlOfCp437(w.english)), Num(N(w.recognitionFailures)),
           Num(N(w.recallFailures)), Num(N(w.errorReleases))});
  p.TableEnd();
}

void ClimbTable(Page& p, const ProgressReport& r) {
  p.Heading("Climb from New Word");
  p.TableHead("climb", {T("Pile"), Num("Words"), Num("Median sessions")});
  for (const ClimbStep& step : r.climb)
    p.Row({T(PileTitle(step.pile)), Num(N(step.words)), Num(step.words > 0 ? MedianText(step.medianTwice) : "-")});
  p.TableEnd();
}

}  // namespace

std::string RenderHtmlReport(const ProgressReport& r) {
  const std::string learner = HtmlOfCp437(r.learner);
  const std::string language = HtmlOfCp437(r.language);
  Page p;
  p.Add("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  p.Add("<title>Progress of " + learner + " in " + language + "</title>\n<style>" + std::string(kStyle) +
        "</style>\n</head>\n<body>\n");
  p.Add(SvgPatternDefinitions() + "\n");
  p.Add("<h1>Progress of " + learner + "</h1>\n<section id=\"summary\">\n");
  Summary(p, r);
  p.Add("</section>\n<section id=\"piles\">\n");
  p.Heading(language + " words per pile");
  p.Add(PileBarChart(r) + "\n");
  PileTable(p, r);
  p.Add("</section>\n<section id=\"scores\">\n");
  p.Heading("Percent correct per lesson");
  p.Add("<p>The last " + N(static_cast<int>(r.chartedLessons.size())) + " recognition and recall lessons of the history log.</p>\n");
  p.Add(LessonScoreChart(r) + "\n");
  LessonTable(p, r);
  p.Add("</section>\n");
  if (r.calendar) {
    p.Add("<section id=\"calendar\">\n");
    p.Heading("Study days of the last 26 weeks");
    p.Add(StudyCalendarChart(*r.calendar) + "\n</section>\n");
  }
  p.Add("<section id=\"hardest\">\n");
  p.Heading(language + " words that fail most");
  p.Add(HardestWordsChart(r) + "\n");
  HardestTable(p, r);
  p.Add("</section>\n<section id=\"weeks\">\n");
  WeekTable(p, r);
  ClimbTable(p, r);
  p.Add("</section>\n</body>\n</html>\n");
  return p.Take();
}

}  // namespace report
