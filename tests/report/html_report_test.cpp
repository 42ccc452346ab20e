// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML progress page: self-contained, valid, its charts drawn from the same
// figures as the tab-separated tables, and shown by a real browser.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "learner_fixture.h"
#include "platform/clock/clock.h"
#include "report/html_report.h"
#include "report/learner_files.h"
#include "report/report_command.h"

namespace report_test {
namespace {

// The HTML page is compared with the tab-separated report of the same learner files, so a chart
// that disagrees with the tables fails. The fixture fixes the clock and writes a learner before
// each test; Printed then renders a format through the report command, and TsvTable and Marks turn
// the two outputs into strings that can be matched. The plain tests build a ProgressReport by hand
// and call the renderer directly, for texts and figures that are easier to set there. The last two
// give the page to tidy and to a browser, and are skipped where those tools are not installed.
class HtmlReportTest : public LearnerTest {
 protected:
  void SetUp() override {
    LearnerTest::SetUp();
    // A fixed Wednesday: the calendar's number of days and the weeks counted as recent depend on
    // the report's day, so the real date would change the expected figures.
    platform::SetClockForTesting([] { return platform::ClockReading{1991, 7, 3, 12, 0, 0, 0}; });
    WriteLearner();
  }
  void TearDown() override {
    // The replaced clock belongs to the process, not to the fixture object, so it has to be taken
    // away here or it would reach the tests that follow.
    platform::SetClockForTesting(nullptr);
    LearnerTest::TearDown();
  }
  static std::string Printed(report::ReportFormat format) {
    std::ostringstream out, err;
    // EXPECT and not ASSERT, here and below, because a fatal assertion returns without a value and
    // cannot stand in a function that returns a string.
    EXPECT_EQ(report::PrintReport(Names(), "anna", format, report::ChartGlyphs::Blocks, out, err), 0);
    EXPECT_EQ(err.str(), "");
    return out.str();
  }
  // The rows of one table of the TSV report, without its name and titles.
  static std::vector<std::vector<std::string>> TsvTable(const std::string& tsv, const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = Lines(tsv);
    size_t i = 0;
    while (i < lines.size() && lines[i] != name) ++i;
    // Skips the name and the titles, then reads up to the empty line that ends the table. For a
    // name that is not found, i is already at the end and the result is empty, so a caller's loop
    // over the rows would check nothing.
    for (i += 2; i < lines.size() && !lines[i].empty(); ++i) {
      std::vector<std::string> fields;
      std::stringstream line(lines[i]);
      // getline yields no field after a last tab, so a row whose last value is empty comes out one
      // field short. Callers must check the size before they read such a field.
      for (std::string field; std::getline(line, field, '\t');) fields.push_back(field);
      rows.push_back(fields);
    }
    return rows;
  }
// A year of lessons up to the day before the report's day (1991-07-03): most
  // days studied, a fortnight away in the spring, 40 French words of which
  // some failed often.
  static void WriteOneYearLearner() {
    storage::LessonFileHeader h = LearnerTest::Header();
    h.LanguageName = "French";
    h.TotalWords = 40;
    h.Session = 300;
    h.LastPile = 13;
    std::vector<storage::PileEntry> entries;
    std::vector<storage::WordRecord> words;
    // The bytes 0x8A and 0x82 are accented letters in code page 437. A hex escape runs on over
    // every hex digit that follows, so the letter after \x8a must not be one; the r ends it.
    const char* foreign[] = {"maison", "ville", "rivi\x8are", "th\x82", "oeil", "feu", "eau", "pain", "chat", "chien"};
    const char* english[] = {"house", "town", "river", "tea", "eye", "fire", "water", "bread", "cat", "dog"};
    for (int w = 1; w <= 40; ++w) {
      // Words 1 to 21 are in pile 1, the others in odd piles from 1 to 13, the header's LastPile:
      // word 22 gives 1 + 2 * 1 = 3, word 27 gives 13, word 28 is back in pile 1.
      const int pile = w <= 21 ? 1 : 1 + 2 * (w % 7);
      storage::PileEntry e = storage_test::Entry(w, pile, 300);
      // The three different divisors mix the counts, zeros among them: word 12 has no failures of
      // either kind but two releases.
      e.RecogFailures = static_cast<int16_t>(w % 6);
      e.RecallFailures = static_cast<int16_t>(w % 4);
      e.ErrorReleases = static_cast<int16_t>(w % 5);
      entries.push_back(e);
      storage::WordRecord r;
      // The ten base words come round again after word 10, so the number keeps the later ones
      // distinct: word 11 is "ville11", "town 11".
      r.Foreign = std::string(foreign[w % 10]) + (w > 10 ? std::to_string(w) : "");
      r.English = std::string(english[w % 10]) + (w > 10 ? " " + std::to_string(w) : "");
      words.push_back(r);
    }
    storage_test::WriteLessonFile("annal.kv3", h, entries);
    storage_test::WriteWordFile("KELDATA.KV3", {"French", 40, "Everyday words"}, words);
    std::string log;
    const char* piles[] = {"Under Control", "Recalled 1x", "Recognized 2x", "Recognized 1x", "Drop Back", "New Word"};
    const int last = report::DayNumber({1991, 7, 2});
    int session = 1;
    // These are 371 days, from 27 June 1990 to 2 July 1991. The first five lie before the Monday,
    // 2 July 1990, on which the report's calendar of 52 weeks and three days begins.
    for (int day = last - 370; day <= last; ++day) {
      // Leaves out one day in ten and the 13 days from last - 99 to last - 87, which are 25 March
      // to 6 April 1991.
      if (day % 10 == 3 || (day > last - 100 && day < last - 86)) continue;
      const report::LogDate d = report::DateOfDay(day);
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d 18:%02d", d.month, d.day, d.year, 0);
      log += ScoreLine(stamp, session, "", 0, -1, 0, "Lessons started") + "\r\n";
      for (int lesson = 0; lesson < 1 + day % 3; ++lesson) {
        // n runs from 5 to 24 and at most 4 are wrong, so right is at least 1 and the percent
        // below never divides by zero.
        const int n = 5 + (day * 7 + lesson * 3) % 20, right = n - (day + lesson) % 5;
        std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d 18:%02d", d.month, d.day, d.year, 4 + 5 * lesson);
        // Adding n before dividing by 2n rounds the percent to the nearest whole number, halves
        // up: 5 of 8 gives (1000 + 8) / 16 = 63. "Recall" is padded to the 11 characters of
        // "Recognition" so both kinds make lines of one length.
        log += ScoreLine(stamp, session, piles[(day + lesson) % 6], right, n, (right * 200 + n) / (n * 2),
                         lesson % 2 == 0 ? "Recognition" : "Recall     ") +
               "\r\n";
      }
      ++session;
    }
    storage_test::WriteFileBytes("annah.kv3", Bytes(log.begin(), log.end()));
  }
  // The attributes of every element of `cls` in the page, in order.
  static std::vector<std::map<std::string, std::string>> Marks(const std::string& html, const std::string& cls) {
    std::vector<std::map<std::string, std::string>> marks;
    // The closing quote makes cls the whole class attribute, in the page's own order of names:
    // "study-day" does not find an element with a further class. cls goes into the pattern as it
    // is, so it must hold no regex characters.
    const std::regex element("<[a-z]+ [^>]*class=\"" + cls + "\"[^>]*>");
    const std::regex attribute("([a-z-]+)=\"([^\"]*)\"");
    for (auto e = std::sregex_iterator(html.begin(), html.end(), element); e != std::sregex_iterator(); ++e) {
      std::map<std::string, std::string> attributes;
      // The iterator keeps references into the string it searches, so the element's text needs a
      // named copy that lives as long as the inner loop.
      const std::string text = e->str();
      for (auto a = std::sregex_iterator(text.begin(), text.end(), attribute); a != std::sregex_iterator(); ++a)
        attributes[(*a)[1]] = (*a)[2];
      marks.push_back(attributes);
    }
    // A class that is not in the page gives an empty list, not an error. Tests that loop over the
    // marks therefore also count them, or they would pass on a page without charts.
    return marks;
  }
};

TEST_F(HtmlReportTest, OnePageThatFetchesAndRunsNothing) {
  const std::string html = Printed(report::ReportFormat::Html);
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
  EXPECT_TRUE(html.ends_with("</html>\n"));
  // The content policy forbids every kind of load by default; the searches after it make sure that
  // the page does not even ask for one.
  EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find(" src="), std::string::npos);
  EXPECT_EQ(html.find(" href="), std::string::npos);
  // The only address is the SVG namespace, which names and fetches nothing.
  const std::regex address("https?://[^\"]*");
  for (auto a = std::sregex_iterator(html.begin(), html.end(), address); a != std::sregex_iterator(); ++a)
    EXPECT_EQ(a->str(), "http://www.w3.org/2000/svg");
  for (const char* chart : {"pile-chart", "score-chart", "pile-weeks-chart", "minutes-chart", "calendar-chart", "hardest-chart"})
    EXPECT_NE(html.find(std::string("<svg id=\"") + chart + "\""), std::string::npos) << chart;
  // Labels follow the vocabulary's language name; letters of code page 437 arrive as UTF-8.
  EXPECT_NE(html.find("<h2>Ostrel words per pile</h2>"), std::string::npos);
  // 0xC3 0xA9 is the UTF-8 form of the letter that code page 437 stores as 0x82.
  EXPECT_NE(html.find("tan\xc3\xa9"), std::string::npos);
}

TEST_F(HtmlReportTest, ChartsShowTheFiguresOfTheTables) {
  const std::string html = Printed(report::ReportFormat::Html);
  const std::string tsv = Printed(report::ReportFormat::Tsv);

  std::map<std::string, int> pileWords;
  for (const auto& row : TsvTable(tsv, "piles")) {
    const bool error = row[1].ends_with(" errors");
    // The chart draws all error piles as one part, so their rows are added up under that part's
    // name, while every other pile keeps its own.
    pileWords[error ? "In error piles" : row[1]] += std::stoi(row[2]);
  }
  int drawnParts = 0;
  for (const auto& part : Marks(html, "mark pile-part")) {
    // A pile name that the table lacks is added here with 0 words, so a part that claims any words
    // fails. The added zeros do not disturb the count of piles with words below.
    EXPECT_EQ(std::stoi(part.at("data-words")), pileWords[part.at("data-pile")]) << part.at("data-pile");
    ++drawnParts;
  }
  int nonEmpty = 0;
  for (const auto& [pile, words] : pileWords) nonEmpty += words > 0;
  // Equal counts catch what the loop over the drawn parts cannot see: a pile with words that was
  // left out, or an empty pile that was drawn.
  EXPECT_EQ(drawnParts, nonEmpty);

  // A point per week and kind with lessons, its figures the week's.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> weekFigures;
  std::map<std::string, std::string> weekMinutes;
  for (const auto& row : TsvTable(tsv, "weeks")) {
    // A row holds the week, four figures for recognition, the same four for recall and then the
    // minutes. The order within the four is lessons, correct, words, percent, as the points'
    // attributes are listed below.
    weekFigures[{row[0], "recognition"}] = {row[1], row[2], row[3], row[4]};
    weekFigures[{row[0], "recall"}] = {row[5], row[6], row[7], row[8]};
    weekMinutes[row[0]] = row[9];
  }
  int points = 0;
  for (const char* kind : {"recognition", "recall"})
    for (const auto& point : Marks(html, std::string("mark week-point point-") + kind)) {
      const std::vector<std::string>& week = weekFigures.at({point.at("data-week"), kind});
      EXPECT_EQ(std::vector<std::string>({point.at("data-lessons"), point.at("data-correct"), point.at("data-words"),
                                          point.at("data-percent")}),
                week)
          << point.at("data-week") << " " << kind;
      ++points;
    }
  EXPECT_EQ(points, 3);  // two weeks of recognition, one of recall
  for (const auto& bar : Marks(html, "mark week-minutes"))
    EXPECT_EQ(bar.at("data-minutes"), weekMinutes.at(bar.at("data-week")));
  EXPECT_EQ(Marks(html, "mark week-minutes").size(), 1u);  // the second week's lessons tell no time

  // Each week's column shows the piles of the last week with lessons up to it.
  const auto pileRows = TsvTable(tsv, "words per pile by week");
  // The order must be that of the table's columns, because a name's place here, plus one for the
  // week's date, is the index into the row.
  const std::vector<std::string> pileNames{"Under Control", "Recalled 1x", "Recognized 3x", "Recognized 2x",
                                           "Recognized 1x", "Drop Back", "New Word"};
  int columns = 0;
  for (const auto& part : Marks(html, "mark pile-week")) {
    // The last row that is not later than the column's week wins, so the rows must be in ascending
    // order. The dates are compared as text, which needs a form whose text order is the order of
    // the days.
    const std::vector<std::string>* row = nullptr;
    for (const auto& r : pileRows)
      if (r[0] <= part.at("data-week")) row = &r;
    // Fatal, because the row is dereferenced just below.
    ASSERT_NE(row, nullptr) << part.at("data-week");
    const size_t place = std::find(pileNames.begin(), pileNames.end(), part.at("data-pile")) - pileNames.begin();
    EXPECT_EQ(part.at("data-words"), (*row)[1 + place]) << part.at("data-week") << " " << part.at("data-pile");
    ++columns;
  }
  EXPECT_GT(columns, 0);

  std::map<std::string, std::pair<std::string, std::string>> studied;
  for (const auto& row : TsvTable(tsv, "study days")) studied[row[0]] = {row[1], row[2]};
  const auto days = Marks(html, "study-day");
  EXPECT_EQ(days.size(), 52u * 7 + 3);  // 52 whole weeks and Monday to the Wednesday of the report
  int shown = 0;
  for (const auto& day : days) {
    const auto it = studied.find(day.at("data-date"));
    // A calendar day without a row in the table must be drawn with zeros, not left without
    // figures.
    const std::pair<std::string, std::string> figures = it == studied.end() ? std::pair<std::string, std::string>{"0", "0"} : it->second;
    EXPECT_EQ(std::make_pair(day.at("data-lessons"), day.at("data-words")), figures) << day.at("data-date");
    shown += it != studied.end();
  }
  // Every study day of the table must be found in the calendar: one that was not drawn would make
  // shown smaller than the table.
  EXPECT_EQ(shown, static_cast<int>(studied.size()));

  // The failures and the releases, each drawn once.
  std::map<std::pair<std::string, std::string>, std::string> failures;
  for (const auto& part : Marks(html, "mark failure")) {
    // The insert leaves an existing entry alone and reports it through added, so a second mark for
    // the same word and kind fails instead of replacing the first.
    const auto [it, added] = failures.insert({{part.at("data-foreign"), part.at("data-kind")}, part.at("data-count")});
    EXPECT_TRUE(added) << part.at("data-foreign") << " " << part.at("data-kind");
  }
  for (const auto& row : TsvTable(tsv, "hardest words")) {
    const std::array<std::string, 3> kinds{"recognition failures", "recall failures", "error releases"};
    for (size_t k = 0; k < kinds.size(); ++k) {
      const auto it = failures.find({row[0], kinds[k]});
      // A count with no mark is taken as 0, so a word that never failed in one way needs no bar
      // for it, while a missing bar for a real count still fails.
      EXPECT_EQ(it == failures.end() ? "0" : it->second, row[2 + k]) << row[0] << ", " << kinds[k];
    }
  }

  // A single one is named in the singular.
  for (const char* one : {"1 recognition failure", "1 recall failure", "1 error release"}) {
    EXPECT_NE(html.find("<title>" + std::string(one) + "</title>"), std::string::npos) << one;
    EXPECT_EQ(html.find("<title>" + std::string(one) + "s</title>"), std::string::npos) << one;
  }

  // The forecast's words and time, as the tables give them.
  const auto summary = TsvTable(tsv, "summary");
  std::map<std::string, std::string> figure;
  // A figure without a value has only its label in the row, so it is stored as empty text.
  for (const auto& row : summary) figure[row[0]] = row.size() > 1 ? row[1] : "";
  // The text stops at "minute" so that it matches both the singular and the plural.
  EXPECT_NE(html.find("end of session " + figure.at("next session") + ": " + figure.at("next session words") +
                      " words, about " + figure.at("next session minutes") + " minute"),
            std::string::npos);
}

// A learner back after more than a year: the charts by week would be frames
// without a mark, so the page says what to do and keeps the weeks' table.
TEST_F(HtmlReportTest, NoEmptyChartsForALearnerAwayForAYear) {
  // Replaces the clock of SetUp while the learner's files keep their lessons of 1991, which are
  // then four years old. TearDown takes this clock away too.
  platform::SetClockForTesting([] { return platform::ClockReading{1995, 7, 3, 12, 0, 0, 0}; });
  const std::string html = Printed(report::ReportFormat::Html);
  for (const char* chart : {"id=\"score-chart\"", "id=\"minutes-chart\"", "id=\"calendar-chart\""})
    EXPECT_EQ(html.find(chart), std::string::npos) << chart;
  const std::regex told("No lessons in the last 53 weeks: take the next one from the Lesson Menu.");
  // One advice for each of the three charts left out, so none of them vanishes without a word.
  EXPECT_EQ(std::distance(std::sregex_iterator(html.begin(), html.end(), told), std::sregex_iterator()), 3);
  EXPECT_NE(html.find("<table class=\"weeks\">"), std::string::npos);
}

TEST_F(HtmlReportTest, ThePilesBarIsDescribedFromUnderControlToTheErrorPiles) {
  // The named piles add up to the 5 words, and piles without words, such as Drop Back, are not
  // mentioned. The closing tag in the text makes sure that nothing follows.
  EXPECT_NE(Printed(report::ReportFormat::Html)
                .find("A bar of the 5 words by pile: 1 Under Control, 1 Recalled 1x, 1 Recognized 2x, 1 New Word, "
                      "1 in error piles.</desc>"),
            std::string::npos);
}

// Each chart of piles names its patterns beside it.
TEST_F(HtmlReportTest, TheWordsPerPileByWeekHaveTheirOwnLegend) {
  const std::string html = Printed(report::ReportFormat::Html);
  const size_t chart = html.find("id=\"pile-weeks-chart\"");
  ASSERT_NE(chart, std::string::npos);
  const size_t start = html.find("<ul class=\"legend\">", chart), end = html.find("</ul>", start);
  // The search for the legend would run on into a later chart if this one had none. The legend
  // must begin before this section ends; a search that found nothing gives npos, which fails here
  // as well.
  ASSERT_LT(start, html.find("</section>", chart));
  const std::string legend = html.substr(start, end - start);
  for (const char* pile : {"New Word", "Drop Back", "Recognized 1x", "Recognized 2x", "Recognized 3x", "Recalled 1x",
                           "Under Control"})
    EXPECT_NE(legend.find(std::string("</svg> ") + pile + "</li>"), std::string::npos) << pile;
  // This chart has no part for the error piles, so its legend must not be a copy of the one beside
  // the bar of all words.
  EXPECT_EQ(legend.find("In error piles"), std::string::npos);
}

TEST(HtmlReportText, TextsOfTheFilesAreEscaped) {
  report::ProgressReport r;
  r.learner = "a<b";
  r.language = "O&\"s\"";
  // The report is filled by hand so that the five characters with a meaning in HTML, < > & \" and
  // ', all occur, spread over the learner, the language and both texts of a word.
  r.hardestWords.push_back({1, "<i>x</i>", "it's", 1, 0, 0});
  const std::string html = report::RenderHtmlReport(r);
  EXPECT_NE(html.find("Progress of a&lt;b"), std::string::npos);
  EXPECT_NE(html.find("O&amp;&quot;s&quot; words per pile"), std::string::npos);
  EXPECT_NE(html.find("&lt;i&gt;x&lt;/i&gt;"), std::string::npos);
  EXPECT_NE(html.find("it&#39;s"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
}

// The calendar's legend names only the shades it draws, each by the words of its days.
TEST(HtmlReportText, TheCalendarsLegendNamesTheShadesOfItsDays) {
  struct Case {
    int mostWords;
    std::string legend;
  };
  // The ranges agree with upper ends of a quarter, a half, three quarters and all of mostWords,
  // rounded down: 63 gives 15, 31, 47 and 63. For 2 the ends are 0, 1, 1 and 2, and the two shades
  // that no number of words can reach are not named.
  const Case cases[] = {
      {1, "no lessons|1 word"},
      {2, "no lessons|1 word|2 words"},
      {63, "no lessons|1\u201315 words|16\u201331 words|32\u201347 words|48\u201363 words"},
  };
  for (const Case& c : cases) {
    report::ProgressReport r;
    // The calendar is optional and has to be created before its fields are set. The totals below
    // are set by hand to fit the single study day, since no log is read here that would yield
    // them.
    r.calendar.emplace();
    r.calendar->firstMonday = {1990, 7, 2};
    r.calendar->today = {1991, 7, 3};
    r.calendar->lessons[0] = 1;
    r.calendar->words[0] = c.mostWords;
    r.calendar->studyDays = 1;
    r.calendar->most = 1;
    r.calendar->mostWords = c.mostWords;
    const std::string html = report::RenderHtmlReport(r);
    const size_t start = html.find("<ul class=\"legend\">", html.find("id=\"calendar-chart\""));
    ASSERT_NE(start, std::string::npos);
    std::string legend = html.substr(start, html.find("</ul>", start) - start);
    // The borders between items become bars before the tags go; the other way round nothing would
    // be left to tell the items apart. The next step takes each drawn sample with its content and
    // the blank after it, then the remaining tags.
    legend = std::regex_replace(legend, std::regex("</li><li>"), "|");
    legend = std::regex_replace(legend, std::regex("<svg.*?</svg> |<[^>]*>"), "");
    EXPECT_EQ(legend, c.legend) << c.mostWords;
  }
}

// Runs a command through the shell; its exit status, or -1.
int Shell(const std::string& command) {
  // system() returns a wait status, not an exit status. A command that the shell cannot find still
  // exits, with 127, so -1 means that the shell was ended by a signal or could not be run.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep blanks and dollar signs in a path from the shell; the path itself must hold
// no single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST_F(HtmlReportTest, ValidHtml) {
  if (Shell("command -v tidy >/dev/null 2>&1") != 0) GTEST_SKIP() << "tidy is not installed";
  const auto page = std::filesystem::current_path() / "anna.html";
  // The temporary stream is closed at the end of this statement, so the whole page is on disk
  // before tidy opens it.
  std::ofstream(page) << Printed(report::ReportFormat::Html);
  // tidy's status is 0 only when it found neither an error nor a warning.
  EXPECT_EQ(Shell("tidy -q -e " + Quoted(page) + " 2>" + Quoted(page.string() + ".tidy")), 0)
      << std::ifstream(page.string() + ".tidy").rdbuf();
}

// The page of a year's learner in a real browser: Chromium driven through
// playwright-core with axe-core (tests/browser/page_check.mjs), at 390 and
// 1280 pixels in the light and the dark style. The screenshots are kept in
// the build folder (report-page-WIDTH-STYLE.png).
TEST_F(HtmlReportTest, ABrowserShowsThePageAtEveryWidthInBothStyles) {
  const std::filesystem::path build = KELVARON_BUILD_DIR, modules = build / "node" / "node_modules";
  const char* browser = std::getenv("KELVARON_BROWSER");
  // The variable can name another browser, by command name or by path; without it chromium is
  // looked up on the PATH.
  const std::string chromium = browser != nullptr ? browser : "chromium";
  if (Shell("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "Node.js (node) is not installed";
  if (Shell("command -v " + chromium + " >/dev/null 2>&1") != 0) GTEST_SKIP() << chromium << " is not installed";
  for (const char* module : {"playwright-core", "axe-core"})
    if (!std::filesystem::exists(modules / module))
      GTEST_SKIP() << module << " is not in " << modules.string() << " (tools/install-deps.sh check installs it)";
  // Written after the checks for the tools, so a skipped run does no work, and before Printed,
  // which reads the files.
  WriteOneYearLearner();
  const auto here = std::filesystem::current_path();
  const std::string html = Printed(report::ReportFormat::Html);
  EXPECT_NE(html.find("<span lang=\"fr\">"), std::string::npos);
  std::ofstream(here / "year.html") << html;
  // NODE_PATH lets node find the two modules outside the source tree, and command -v turns the
  // browser's name into what the shell would run. The script gets the page and the start of the
  // screenshots' names. The log is opened before 2>&1, so errors land in it too and are shown on
  // failure.
  const std::string command = "NODE_PATH=" + Quoted(modules) + " KELVARON_CHROMIUM=\"$(command -v " + chromium +
                              ")\" node " + Quoted(std::filesystem::path(KELVARON_SOURCE_DIR) / "tests/browser/page_check.mjs") +
                              " " + Quoted(here / "year.html") + " " + Quoted(build / "report-page") + " >" +
                              Quoted(here / "browser.log") + " 2>&1";
  EXPECT_EQ(Shell(command), 0) << std::ifstream(here / "browser.log").rdbuf();
  for (const char* shot : {"390-light", "390-dark", "1280-light", "1280-dark"})
    EXPECT_TRUE(std::filesystem::exists(build / ("report-page-" + std::string(shot) + ".png"))) << shot;
}

}  // namespace
}  // namespace report_test
