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
  for (const char* chart : {"pile-chart", "score-chart", "calendar-chart", "hardest-chart"})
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
  for (const auto& part : Marks(html, "pile-part")) {
    EXPECT_EQ(std::stoi(part.at("data-words")), pileWords[part.at("data-pile")]) << part.at("data-pile");
    ++drawnParts;
  }
  int nonEmpty = 0;
  for (const auto& [pile, words] : pileWords) nonEmpty += words > 0;
  EXPECT_EQ(drawnParts, nonEmpty);

  const auto lessons = TsvTable(tsv, "lessons");
  const auto points = Marks(html, "lesson-point");
  ASSERT_EQ(points.size(), lessons.size());
  std::map<std::string, int> lessonsOfDay;
  for (size_t i = 0; i < lessons.size(); ++i) {
    EXPECT_EQ(points[i].at("data-kind"), lessons[i][2]);
    EXPECT_EQ(points[i].at("data-percent"), lessons[i][6]);
    ++lessonsOfDay[lessons[i][0]];
  }

  const auto days = Marks(html, "study-day");
  EXPECT_EQ(days.size(), 25u * 7 + 3);  // 25 whole weeks and Monday to the Wednesday of the report
  int studied = 0;
  for (const auto& day : days) {
    const auto it = lessonsOfDay.find(day.at("data-date"));
    EXPECT_EQ(std::stoi(day.at("data-lessons")), it == lessonsOfDay.end() ? 0 : it->second) << day.at("data-date");
    studied += day.at("data-lessons") != "0";
  }
  EXPECT_EQ(studied, static_cast<int>(lessonsOfDay.size()));

  std::map<std::pair<std::string, std::string>, std::string> failures;
  for (const auto& part : Marks(html, "failure")) failures[{part.at("data-word"), part.at("data-kind")}] = part.at("data-count");
  for (const auto& row : TsvTable(tsv, "hardest words")) {
    const std::array<std::string, 3> kinds{"recognition failures", "recall failures", "error releases"};
    for (size_t k = 0; k < kinds.size(); ++k) {
      const auto it = failures.find({row[0], kinds[k]});
      EXPECT_EQ(it == failures.end() ? "0" : it->second, row[3 + k]) << "word " << row[0] << ", " << kinds[k];
    }
  }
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
