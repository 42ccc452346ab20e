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

class HtmlReportTest : public LearnerTest {
 protected:
  void SetUp() override {
    LearnerTest::SetUp();
    platform::SetClockForTesting([] { return platform::ClockReading{1991, 7, 3, 12, 0, 0, 0}; });
    WriteLearner();
  }
  void TearDown() override {
    platform::SetClockForTesting(nullptr);
    LearnerTest::TearDown();
  }
  static std::string Printed(report::ReportFormat format) {
    std::ostringstream out, err;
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
    for (i += 2; i < lines.size() && !lines[i].empty(); ++i) {
      std::vector<std::string> fields;
      std::stringstream line(lines[i]);
      for (std::string field; std::getline(line, field, '\t');) fields.push_back(field);
      rows.push_back(fields);
    }
    return rows;
  }
  // The attributes of every element of `cls` in the page, in order.
  static std::vector<std::map<std::string, std::string>> Marks(const std::string& html, const std::string& cls) {
    std::vector<std::map<std::string, std::string>> marks;
    const std::regex element("<[a-z]+ [^>]*class=\"" + cls + "\"[^>]*>");
    const std::regex attribute("([a-z-]+)=\"([^\"]*)\"");
    for (auto e = std::sregex_iterator(html.begin(), html.end(), element); e != std::sregex_iterator(); ++e) {
      std::map<std::string, std::string> attributes;
      const std::string text = e->str();
      for (auto a = std::sregex_iterator(text.begin(), text.end(), attribute); a != std::sregex_iterator(); ++a)
        attributes[(*a)[1]] = (*a)[2];
      marks.push_back(attributes);
    }
    return marks;
  }
};

TEST_F(HtmlReportTest, OnePageThatFetchesAndRunsNothing) {
  const std::string html = Printed(report::ReportFormat::Html);
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
  EXPECT_TRUE(html.ends_with("</html>\n"));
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
  EXPECT_NE(html.find("tan\xc3\xa9"), std::string::npos);
}

TEST_F(HtmlReportTest, ChartsShowTheFiguresOfTheTables) {
  const std::string html = Printed(report::ReportFormat::Html);
  const std::string tsv = Printed(report::ReportFormat::Tsv);

  std::map<std::string, int> pileWords;
  for (const auto& row : TsvTable(tsv, "piles")) {
    const bool error = row[1].ends_with(" errors");
    pileWords[error ? "In error piles" : row[1]] += std::stoi(row[2]);
  }
  int drawnParts = 0;
  for (const auto& part : Marks(html, "mark pile-part")) {
    EXPECT_EQ(std::stoi(part.at("data-words")), pileWords[part.at("data-pile")]) << part.at("data-pile");
    ++drawnParts;
  }
  int nonEmpty = 0;
  for (const auto& [pile, words] : pileWords) nonEmpty += words > 0;
  EXPECT_EQ(drawnParts, nonEmpty);

  // A point per week and kind with lessons, its figures the week's.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> weekFigures;
  std::map<std::string, std::string> weekMinutes;
  for (const auto& row : TsvTable(tsv, "weeks")) {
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
  const std::vector<std::string> pileNames{"Under Control", "Recalled 1x", "Recognized 3x", "Recognized 2x",
                                           "Recognized 1x", "Drop Back", "New Word"};
  int columns = 0;
  for (const auto& part : Marks(html, "mark pile-week")) {
    const std::vector<std::string>* row = nullptr;
    for (const auto& r : pileRows)
      if (r[0] <= part.at("data-week")) row = &r;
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
    const std::pair<std::string, std::string> figures = it == studied.end() ? std::pair<std::string, std::string>{"0", "0"} : it->second;
    EXPECT_EQ(std::make_pair(day.at("data-lessons"), day.at("data-words")), figures) << day.at("data-date");
    shown += it != studied.end();
  }
  EXPECT_EQ(shown, static_cast<int>(studied.size()));

  // The failures and the releases, each drawn once.
  std::map<std::pair<std::string, std::string>, std::string> failures;
  for (const auto& part : Marks(html, "mark failure")) {
    const auto [it, added] = failures.insert({{part.at("data-foreign"), part.at("data-kind")}, part.at("data-count")});
    EXPECT_TRUE(added) << part.at("data-foreign") << " " << part.at("data-kind");
  }
  for (const auto& row : TsvTable(tsv, "hardest words")) {
    const std::array<std::string, 3> kinds{"recognition failures", "recall failures", "error releases"};
    for (size_t k = 0; k < kinds.size(); ++k) {
      const auto it = failures.find({row[0], kinds[k]});
      EXPECT_EQ(it == failures.end() ? "0" : it->second, row[2 + k]) << row[0] << ", " << kinds[k];
    }
  }

  // The forecast's words and time, as the tables give them.
  const auto summary = TsvTable(tsv, "summary");
  std::map<std::string, std::string> figure;
  for (const auto& row : summary) figure[row[0]] = row.size() > 1 ? row[1] : "";
  EXPECT_NE(html.find("end of session " + figure.at("next session") + ": " + figure.at("next session words") +
                      " words, about " + figure.at("next session minutes") + " minute"),
            std::string::npos);
}

TEST(HtmlReportText, TextsOfTheFilesAreEscaped) {
  report::ProgressReport r;
  r.learner = "a<b";
  r.language = "O&\"s\"";
  r.hardestWords.push_back({1, "<i>x</i>", "it's", 1, 0, 0});
  const std::string html = report::RenderHtmlReport(r);
  EXPECT_NE(html.find("Progress of a&lt;b"), std::string::npos);
  EXPECT_NE(html.find("O&amp;&quot;s&quot; words per pile"), std::string::npos);
  EXPECT_NE(html.find("&lt;i&gt;x&lt;/i&gt;"), std::string::npos);
  EXPECT_NE(html.find("it&#39;s"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
}

// Runs a command through the shell; its exit status, or -1.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST_F(HtmlReportTest, ValidHtml) {
  if (Shell("command -v tidy >/dev/null 2>&1") != 0) GTEST_SKIP() << "tidy is not installed";
  const auto page = std::filesystem::current_path() / "anna.html";
  std::ofstream(page) << Printed(report::ReportFormat::Html);
  // tidy's status is 0 only when it found neither an error nor a warning.
  EXPECT_EQ(Shell("tidy -q -e " + Quoted(page) + " 2>" + Quoted(page.string() + ".tidy")), 0)
      << std::ifstream(page.string() + ".tidy").rdbuf();
}

TEST_F(HtmlReportTest, ABrowserShowsThePage) {
  const char* browser = std::getenv("KELVARON_BROWSER");
  const std::string chromium = browser != nullptr ? browser : "chromium";
  if (Shell("command -v " + chromium + " >/dev/null 2>&1") != 0) GTEST_SKIP() << chromium << " is not installed";
  const auto here = std::filesystem::current_path();
  std::ofstream(here / "anna.html") << Printed(report::ReportFormat::Html);
  std::ofstream(here / "blank.html") << "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>-</title></head><body></body></html>\n";
  // The flags keep a headless browser off the network and out of the user's profile;
  // as root it will not start without --no-sandbox.
  const std::string flags = std::string("--headless --disable-gpu --disable-quic --no-first-run "
                                        "--disable-background-networking --disable-component-update --disable-sync "
                                        "--hide-scrollbars --window-size=900,2600 --enable-logging=stderr --v=0 ") +
                            (geteuid() == 0 ? "--no-sandbox " : "") + "--user-data-dir=" + Quoted(here / "profile");
  auto shoot = [&](const std::string& name) {
    return Shell(chromium + " " + flags + " --screenshot=" + Quoted(here / (name + ".png")) + " " +
               Quoted("file://" + (here / (name + ".html")).string()) + " >" + Quoted(here / (name + ".log")) + " 2>&1");
  };
  ASSERT_EQ(shoot("anna"), 0) << std::ifstream(here / "anna.log").rdbuf();
  // KELVARON_KEEP_SCREENSHOT=FILE keeps the page's picture for a look.
  if (const char* keep = std::getenv("KELVARON_KEEP_SCREENSHOT"))
    std::filesystem::copy_file(here / "anna.png", keep, std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(shoot("blank"), 0) << std::ifstream(here / "blank.log").rdbuf();
  std::stringstream log;
  log << std::ifstream(here / "anna.log").rdbuf();
  EXPECT_EQ(log.str().find("CONSOLE"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("Content Security Policy"), std::string::npos) << log.str();
  // A blank page of the same size compresses to almost nothing; the charts do not.
  const auto pageBytes = std::filesystem::file_size(here / "anna.png");
  const auto blankBytes = std::filesystem::file_size(here / "blank.png");
  EXPECT_GT(pageBytes, 4 * blankBytes) << pageBytes << " bytes against a blank page's " << blankBytes;
}

}  // namespace
}  // namespace report_test
