// SPDX-License-Identifier: GPL-3.0-or-later
// Courses in a real terminal: one learner name trains a German course and a
// French one in turn, and each course keeps its own lesson file whole; a
// lesson file brought into the wrong course is refused, by the trainer and
// by --report, with the course it fits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "storage/bytes.h"
#include "storage/lesson_records.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

namespace fs = std::filesystem;

using e2e::ReadAll;
using e2e::ShellQuoted;
using e2e::TrimRight;
using e2e::Type;

struct CourseWords {
  std::string name;
  std::string language;
  std::map<std::string, std::string> english;  // foreign word -> English
};

class CoursesTerminal : public e2e::ScratchFolderTest {
 protected:
  CoursesTerminal() : ScratchFolderTest("kelvaron_e2e_courses") {}

  std::vector<std::string> Env() const { return {"KELVARON_VOCABULARY", "XDG_DATA_HOME=" + (folder_ / "data").string()}; }
  fs::path Course(const std::string& name) const { return folder_ / "data" / "kelvaron" / name; }

  int Shell(const std::string& command) const {
    const std::string line = "cd " + ShellQuoted(folder_.string()) + " && XDG_DATA_HOME=" +
                             ShellQuoted((folder_ / "data").string()) + " " + command;
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Build(const CourseWords& course) {
    std::ofstream list(folder_ / (course.name + ".tsv"));
    for (const auto& [foreign, english] : course.english) list << foreign << '\t' << english << '\n';
    list.close();
    ASSERT_EQ(Shell(ShellQuoted(e2e::BuildPath("kelvaron-vocab")) + " build " + course.name + ".tsv --course " +
                    course.name + " --language " + course.language + " >/dev/null"),
              0);
  }

  // Signs anna in on the course and, the first time, makes her lesson file and
  // drills the first New Word group right.
  void Train(const CourseWords& course, bool first) {
    auto app = e2e::StartTrainer(folder_, {"--course", course.name, "anna"}, Env());
    ASSERT_TRUE(app->WaitForReady());
    if (first) {
      ASSERT_NE(app->Text(3).find("Create it? (Y/N):"), std::string::npos) << app->Text(3);
      Type(*app, "\r");
    }
    ASSERT_EQ(app->AllOutput().find("File error"), std::string::npos) << app->Text(1);
    ASSERT_NE(app->Text(1).find("LESSON STATUS"), std::string::npos) << app->Text(1);
    if (first) {
      Type(*app, "1\r*");  // the New Word group: its review, then the drill
      int asked = 0;
      while (app->Text(23).rfind("Move with ARROWs", 0) == 0) {
        const std::string row = app->Text(5);
        const std::string word = TrimRight(row.substr(0, row.find(' ')));
        const auto answer = course.english.find(word);
        ASSERT_NE(answer, course.english.end()) << course.name << ": " << row;
        Type(*app, answer->second + "\r ");
        ++asked;
      }
      EXPECT_EQ(asked, static_cast<int>(course.english.size())) << course.name;
      Type(*app, " ");  // past the score
    }
    Type(*app, "*");
    app->SendKeys("*");
    ASSERT_EQ(app->WaitForExit(), 0);
  }
};

TEST_F(CoursesTerminal, OneLearnerTrainsTwoLanguagesInTurnEachCourseWhole) {
  const CourseWords german{"german", "German", {{"Hund", "dog"}, {"Katze", "cat"}, {"Vogel", "bird"}, {"Fisch", "fish"}}};
  const CourseWords french{
      "french", "French", {{"chien", "dog"}, {"chat", "cat"}, {"oiseau", "bird"}, {"poisson", "fish"}, {"vache", "cow"}}};
  Build(german);
  Build(french);
  for (const bool first : {true, false}) {
    Train(german, first);
    Train(french, first);
  }

  for (const CourseWords* course : {&german, &french}) {
    const std::string file = ReadAll(Course(course->name) / "annal.kv3");
    ASSERT_EQ(file.size(), 2 * storage::kBlockSize) << course->name;
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    const storage::LessonFileHeader header = storage::DecodeLessonFileHeader(bytes.first(storage::kBlockSize));
    EXPECT_EQ(header.TotalWords, static_cast<int>(course->english.size())) << course->name;
    EXPECT_EQ(header.LanguageName, course->language);
    EXPECT_EQ(header.PileCount[13], 0) << course->name << ": every word left the New Word pile";
    EXPECT_TRUE(fs::exists(Course(course->name) / "annah.kv3")) << course->name;
  }
  EXPECT_FALSE(fs::exists(folder_ / "annal.kv3"));
  EXPECT_EQ(Shell(ShellQuoted(e2e::BuildPath("kelvaron")) + " --course german --where anna >out 2>/dev/null"), 0);
  EXPECT_EQ(ReadAll(folder_ / "out"), Course("german").string() + "\n");
  EXPECT_EQ(Shell(ShellQuoted(e2e::BuildPath("kelvaron")) + " --courses >out"), 0);
  const std::string listing = ReadAll(folder_ / "out");
  EXPECT_NE(listing.find("french    French, 5 words, " + Course("french").string() + "\n  anna      session 1, 5 words, last lesson "),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("german    German, 4 words, "), std::string::npos) << listing;
  // The date as the report gives it, YYYY-MM-DD, never to be read day first or month first.
  EXPECT_TRUE(std::regex_search(listing, std::regex("anna      session 1, 4 words, last lesson [0-9]{4}-[0-9]{2}-[0-9]{2}\n")))
      << listing;

  // The French file copied into the German course is refused, naming the course it fits.
  fs::copy_file(Course("french") / "annal.kv3", Course("german") / "bobl.kv3");
  const std::string before = ReadAll(Course("german") / "bobl.kv3");
  auto app = e2e::StartTrainer(folder_, {"--course", "german", "bob"}, Env());
  EXPECT_EQ(app->WaitForExit(), 1);
  const std::string out = app->AllOutput();
  EXPECT_NE(out.find("made for a longer word list (5 words of French; course german has 4): train it with "
                     "--course french"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("start the learner again"), std::string::npos);
  // Nor does --report read it against the German words.
  EXPECT_EQ(Shell(ShellQuoted(e2e::BuildPath("kelvaron")) + " --course german --report bob >out 2>err"), 1);
  EXPECT_EQ(ReadAll(folder_ / "out"), "");
  EXPECT_NE(ReadAll(folder_ / "err").find("(5 words of French; course german has 4): train it with --course french"),
            std::string::npos)
      << ReadAll(folder_ / "err");
  EXPECT_EQ(ReadAll(Course("german") / "bobl.kv3"), before);
}

}  // namespace
