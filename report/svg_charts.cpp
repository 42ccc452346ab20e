// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the progress page's charts as SVG, in whole pixels so that the page is
// the same bytes for the same files.
#include "report/svg_charts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/learning_model.h"
#include "report/html_text.h"

namespace report {
namespace {

std::string N(long n) { return std::to_string(n); }

// A fill of the page's palette: a hatch pattern over a shade, so that the parts
// differ on a grey printer too.
struct Fill {
  std::string_view id;
  std::string_view shade;
  std::string_view hatch;  // the path of the pattern's 8x8 tile, empty for none
};

// The piles in the order words climb them; the last part is every error sub-pile.
struct PilePart {
  int pile;  // 0 for the error sub-piles together
  std::string_view label;
  Fill fill;
};

constexpr std::array<PilePart, 8> kPileParts{{
    {model::kNewWord, "New Word", {"fill-new", "#f2f2f2", ""}},
    {model::kDropBack, "Drop Back", {"fill-drop", "#f4c7a1", "M0 8L8 0"}},
    {model::kRecognized1, "Recognized 1x", {"fill-rec1", "#dbe9f6", "M0 4H8"}},
    {model::kRecognized2, "Recognized 2x", {"fill-rec2", "#a9cbe8", "M4 0V8"}},
    {model::kRecognized3, "Recognized 3x", {"fill-rec3", "#6fa6d6", "M0 0L8 8"}},
    {model::kRecalled1, "Recalled 1x", {"fill-recalled", "#3d7fbf", "M0 4H8M4 0V8"}},
    {model::kUnderControl, "Under Control", {"fill-control", "#1d4f86", ""}},
    {0, "In error piles", {"fill-errors", "#e06666", "M0 0L8 8M0 8L8 0"}},
}};

// The kinds of failure of the hardest words.
constexpr std::array<Fill, 3> kFailureFills{{
    {"fill-recog-fail", "#f4c7a1", "M0 8L8 0"},
    {"fill-recall-fail", "#e06666", "M0 4H8"},
    {"fill-release", "#8e3b3b", ""},
}};

// Shades of the calendar, light to dark, so that more lessons read darker in grey too.
constexpr std::array<std::string_view, 6> kDayShades{"#ebedf0", "#c6e4c1", "#8fce86", "#52a84a", "#2f7a2b", "#17461a"};

constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Pattern(const Fill& f) {
  std::string svg = "<pattern id=\"" + std::string(f.id) +
                    "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\"><rect width=\"8\" height=\"8\" fill=\"" +
                    std::string(f.shade) + "\"/>";
  if (!f.hatch.empty()) svg += "<path d=\"" + std::string(f.hatch) + "\" stroke=\"#222\" stroke-width=\"1\"/>";
  return svg + "</pattern>";
}

std::string Open(std::string_view id, int width, int height, std::string_view title) {
  return "<svg id=\"" + std::string(id) + "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + N(width) + " " +
         N(height) + "\" width=\"" + N(width) + "\" height=\"" + N(height) + "\" role=\"img\" aria-label=\"" +
         HtmlEscaped(title) + "\">";
}

std::string Text(int x, int y, std::string_view escaped, std::string_view anchor = "start") {
  return "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" text-anchor=\"" + std::string(anchor) + "\">" +
         std::string(escaped) + "</text>";
}

std::string Rect(int x, int y, int width, int height, std::string_view fill, std::string_view extra) {
  return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(width) + "\" height=\"" + N(height) +
         "\" fill=\"" + std::string(fill) + "\" stroke=\"#222\" stroke-width=\"0.5\"" + std::string(extra);
}

std::string Plural(int n, std::string_view one, std::string_view many) {
  return N(n) + " " + std::string(n == 1 ? one : many);
}

int PartWords(const ProgressReport& r, const PilePart& part) {
  if (part.pile != 0) return r.piles[static_cast<size_t>(part.pile - 1)].words;
  int words = 0;
  for (const PileLine& p : r.piles)
    if (model::IsErrorPile(p.pile)) words += p.words;
  return words;
}

}  // namespace

std::string SvgPatternDefinitions() {
  std::string svg = "<svg class=\"defs\" xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\" aria-hidden=\"true\"><defs>";
  for (const PilePart& part : kPileParts) svg += Pattern(part.fill);
  for (const Fill& f : kFailureFills) svg += Pattern(f);
  return svg + "</defs></svg>";
}

std::string PileBarChart(const ProgressReport& r) {
  constexpr int kWidth = 760, kBarWidth = 720, kLeft = 20, kBarTop = 10, kBarHeight = 40, kLegendTop = 76,
                kLegendRow = 22, kLegendColumns = 4, kLegendColumn = 185;
  const int legendRows = (static_cast<int>(kPileParts.size()) + kLegendColumns - 1) / kLegendColumns;
  const int height = kLegendTop + legendRows * kLegendRow;
  std::string svg = Open("pile-chart", kWidth, height, "Words per pile");
  int total = 0;
  for (const PilePart& part : kPileParts) total += PartWords(r, part);
  int x = kLeft, done = 0;
  for (const PilePart& part : kPileParts) {
    const int words = PartWords(r, part);
    if (words == 0 || total == 0) continue;
    done += words;
    const int right = kLeft + static_cast<int>((static_cast<long>(done) * kBarWidth + total / 2) / total);
    const std::string label = std::string(part.label) + ": " + Plural(words, "word", "words");
    svg += Rect(x, kBarTop, right - x, kBarHeight, "url(#" + std::string(part.fill.id) + ")",
                " class=\"pile-part\" data-pile=\"" + HtmlEscaped(part.label) + "\" data-words=\"" + N(words) + "\">") +
           "<title>" + HtmlEscaped(label) + "</title></rect>";
    x = right;
  }
  if (total == 0) svg += Text(kLeft, kBarTop + 25, "No words in any pile");
  for (size_t i = 0; i < kPileParts.size(); ++i) {
    const PilePart& part = kPileParts[i];
    const int lx = kLeft + static_cast<int>(i % kLegendColumns) * kLegendColumn;
    const int ly = kLegendTop + static_cast<int>(i / kLegendColumns) * kLegendRow - 14;
    svg += Rect(lx, ly, 16, 16, "url(#" + std::string(part.fill.id) + ")", "/>");
    svg += Text(lx + 22, ly + 13, HtmlEscaped(std::string(part.label) + " " + N(PartWords(r, part))));
  }
  return svg + "</svg>";
}

std::string LessonScoreChart(const ProgressReport& r) {
  constexpr int kWidth = 760, kHeight = 260, kLeft = 48, kRight = 740, kTop = 14, kBottom = 220;
  std::string svg = Open("score-chart", kWidth, kHeight, "Percent correct per lesson");
  for (int percent = 0; percent <= 100; percent += 25) {
    const int y = kBottom - (kBottom - kTop) * percent / 100;
    svg += "<line x1=\"" + N(kLeft) + "\" y1=\"" + N(y) + "\" x2=\"" + N(kRight) + "\" y2=\"" + N(y) +
           "\" stroke=\"#bbb\" stroke-width=\"1\"/>";
    svg += Text(kLeft - 6, y + 4, N(percent) + "%", "end");
  }
  const std::vector<LessonScore>& lessons = r.chartedLessons;
  if (lessons.empty()) {
    svg += Text((kLeft + kRight) / 2, (kTop + kBottom) / 2, "No lesson scores in the history log", "middle");
    return svg + "</svg>";
  }
  const int count = static_cast<int>(lessons.size());
  auto xOf = [&](int i) { return count == 1 ? (kLeft + kRight) / 2 : kLeft + (kRight - kLeft) * i / (count - 1); };
  auto yOf = [&](int percent) { return kBottom - (kBottom - kTop) * std::clamp(percent, 0, 100) / 100; };
  for (DrillKind kind : {DrillKind::Recognition, DrillKind::Recall}) {
    std::string points;
    for (int i = 0; i < count; ++i)
      if (lessons[static_cast<size_t>(i)].kind == kind)
        points += (points.empty() ? "" : " ") + N(xOf(i)) + "," + N(yOf(lessons[static_cast<size_t>(i)].percent));
    if (!points.empty())
      svg += std::string("<polyline fill=\"none\" stroke=\"") + (kind == DrillKind::Recall ? "#8e3b3b" : "#1d4f86") +
             "\" stroke-width=\"1.5\"" + (kind == DrillKind::Recall ? " stroke-dasharray=\"5 3\"" : "") +
             " points=\"" + points + "\"/>";
  }
  for (int i = 0; i < count; ++i) {
    const LessonScore& s = lessons[static_cast<size_t>(i)];
    const bool recall = s.kind == DrillKind::Recall;
    const std::string title = LogDateText(s.date) + " " + (recall ? "recall" : "recognition") + ", " +
                              PileTitle(s.pile) + ": " + N(s.correct) + "/" + N(s.words) + ", " + N(s.percent) + "%";
    const std::string data = " class=\"lesson-point\" data-kind=\"" + std::string(recall ? "recall" : "recognition") +
                             "\" data-percent=\"" + N(s.percent) + "\">";
    const int x = xOf(i), y = yOf(s.percent);
    if (recall)
      svg += "<rect x=\"" + N(x - 4) + "\" y=\"" + N(y - 4) + "\" width=\"8\" height=\"8\" fill=\"#fff\" stroke=\"#8e3b3b\" stroke-width=\"1.5\"" +
             data + "<title>" + HtmlEscaped(title) + "</title></rect>";
    else
      svg += "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"4\" fill=\"#1d4f86\"" + data + "<title>" +
             HtmlEscaped(title) + "</title></circle>";
  }
  svg += Text(kLeft, kBottom + 18, LogDateText(lessons.front().date));
  svg += Text(kRight, kBottom + 18, LogDateText(lessons.back().date), "end");
  svg += "<circle cx=\"" + N(kLeft + 6) + "\" cy=\"" + N(kHeight - 10) + "\" r=\"4\" fill=\"#1d4f86\"/>" +
         Text(kLeft + 16, kHeight - 6, "recognition (dots, solid line)");
  svg += "<rect x=\"" + N(kLeft + 262) + "\" y=\"" + N(kHeight - 14) +
         "\" width=\"8\" height=\"8\" fill=\"#fff\" stroke=\"#8e3b3b\" stroke-width=\"1.5\"/>" +
         Text(kLeft + 276, kHeight - 6, "recall (squares, dashed line)");
  return svg + "</svg>";
}

std::string StudyCalendarChart(const StudyCalendar& c) {
  constexpr int kCell = 14, kGap = 3, kLeft = 34, kTop = 20;
  constexpr int kWidth = kLeft + kCalendarWeeks * (kCell + kGap) + 10;
  constexpr int kLegendTop = kTop + 7 * (kCell + kGap) + 12;
  constexpr int kHeight = kLegendTop + kCell + 8;
  std::string svg = Open("calendar-chart", kWidth, kHeight, "Study days of the last 26 weeks");
  constexpr std::array<std::string_view, 7> kWeekdays{"Mon", "", "Wed", "", "Fri", "", "Sun"};
  for (int d = 0; d < 7; ++d)
    if (!kWeekdays[static_cast<size_t>(d)].empty())
      svg += Text(kLeft - 4, kTop + d * (kCell + kGap) + kCell - 3, kWeekdays[static_cast<size_t>(d)], "end");
  const int first = DayNumber(c.firstMonday);
  const int today = DayNumber(c.today) - first;
  int labelFreeFrom = 0;
  for (int week = 0; week < kCalendarWeeks; ++week) {
    const int x = kLeft + week * (kCell + kGap);
    int month = 0;
    for (int d = 0; d < 7 && month == 0; ++d)
      if (DateOfDay(first + week * 7 + d).day == 1) month = DateOfDay(first + week * 7 + d).month;
    if (week == 0 && month == 0) month = c.firstMonday.month;
    if (month != 0 && x >= labelFreeFrom) {
      svg += Text(x, kTop - 6, kMonthNames[static_cast<size_t>(month - 1)]);
      labelFreeFrom = x + 3 * (kCell + kGap);
    }
    for (int d = 0; d < 7; ++d) {
      const int day = week * 7 + d;
      if (day > today) continue;
      const int lessons = c.lessons[static_cast<size_t>(day)];
      const LogDate date = DateOfDay(first + day);
      const int level = CalendarLevel(lessons, c.most, 5);
      svg += Rect(x, kTop + d * (kCell + kGap), kCell, kCell, kDayShades[static_cast<size_t>(level)],
                  " class=\"study-day\" data-date=\"" + IsoDateText(date) + "\" data-lessons=\"" + N(lessons) + "\">") +
             "<title>" + LogDateText(date) + ": " + Plural(lessons, "lesson", "lessons") + "</title></rect>";
    }
  }
  svg += Text(kLeft, kLegendTop + kCell - 3, "fewer");
  for (int level = 0; level <= 5; ++level)
    svg += Rect(kLeft + 44 + level * (kCell + kGap), kLegendTop, kCell, kCell, kDayShades[static_cast<size_t>(level)], "/>");
  svg += Text(kLeft + 48 + 6 * (kCell + kGap), kLegendTop + kCell - 3,
              "more lessons a day (at most " + N(c.most) + "; " + Plural(c.studyDays, "day", "days") + " with lessons)");
  return svg + "</svg>";
}

std::string HardestWordsChart(const ProgressReport& r) {
  constexpr int kWidth = 760, kLabelWidth = 300, kBarLeft = 310, kBarWidth = 380, kRow = 22, kTop = 6;
  const int rows = std::max(1, static_cast<int>(r.hardestWords.size()));
  const int legendTop = kTop + rows * kRow + 10;
  std::string svg = Open("hardest-chart", kWidth, legendTop + 24, "The words that fail most");
  if (r.hardestWords.empty()) {
    svg += Text(10, kTop + 15, "No word has failed yet");
  }
  int most = 1;
  for (const FailingWord& w : r.hardestWords) most = std::max(most, w.Total());
  for (size_t i = 0; i < r.hardestWords.size(); ++i) {
    const FailingWord& w = r.hardestWords[i];
    const int y = kTop + static_cast<int>(i) * kRow;
    svg += Text(kLabelWidth, y + 14, HtmlOfCp437(w.foreign) + " \u2014 " + HtmlOfCp437(w.english), "end");
    const std::array<int, 3> parts{w.recognitionFailures, w.recallFailures, w.errorReleases};
    const std::array<std::string_view, 3> kinds{"recognition failures", "recall failures", "error releases"};
    int done = 0, x = kBarLeft;
    for (size_t k = 0; k < parts.size(); ++k) {
      if (parts[k] <= 0) continue;
      done += parts[k];
      const int right = kBarLeft + done * kBarWidth / most;
      svg += Rect(x, y + 2, right - x, kRow - 6, "url(#" + std::string(kFailureFills[k].id) + ")",
                  " class=\"failure\" data-word=\"" + N(w.wordNumber) + "\" data-kind=\"" + std::string(kinds[k]) +
                      "\" data-count=\"" + N(parts[k]) + "\">") +
             "<title>" + N(parts[k]) + " " + std::string(kinds[k]) + "</title></rect>";
      x = right;
    }
    svg += Text(x + 6, y + 14, N(w.Total()));
  }
  const std::array<std::string_view, 3> legend{"failed recognition", "failed recall", "released from an error pile"};
  for (size_t k = 0; k < legend.size(); ++k) {
    const int lx = 10 + static_cast<int>(k) * 230;
    svg += Rect(lx, legendTop, 16, 16, "url(#" + std::string(kFailureFills[k].id) + ")", "/>");
    svg += Text(lx + 22, legendTop + 13, legend[k]);
  }
  return svg + "</svg>";
}

}  // namespace report
