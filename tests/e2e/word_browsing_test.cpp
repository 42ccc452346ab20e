// SPDX-License-Identifier: GPL-3.0-or-later
// Word browsing in a real terminal: all words in English order paged one and
// four to a screen, a look-up by either form, and a listing printed into a file
// compared line by line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

using e2e::TrimRight;
using e2e::Type;
using e2e::Press;

using e2e::kShiftTab;
using e2e::kPageDown;
using e2e::kCtrlPageUp;
using e2e::kDelete;

namespace fs = std::filesystem;

// Foreign word, class, English, clue, definition 1, definition 2, tag; UTF-8.
constexpr const char* kVocabulary =
    "s\xc3\xa9lo\tintj\thello\tsay low\ta greeting for any hour\tanswered with s\xc3\xa9lo\tgr\n"
    "vanu\tintj\tgoodbye\tthe van drives off\tsaid when two people part\t\tgr\n"
    "kaf\xc3\xa9\tnoun\tcaf\xc3\xa9\ta coffee place\twhere coffee is drunk\t\thm\n"
    "si\tparticle\tyes\tsee? yes!\tagrees with what was said\t\tfn\n"
    "vo\tparticle\tno\tvo means no go\tanswers no\t\tfn\n"
    "ven\tpron\tI\tVen the vendor\tthe one who speaks\t\tpr\n";

using e2e::ReadAll;

// An 80-column line of blanks with the texts put at their columns (from 1).
std::string Line(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string line(80, ' ');
  for (const auto& [col, text] : texts) line.replace(static_cast<size_t>(col - 1), text.size(), text);
  return line;
}

class BrowsingTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / ("kelvaron_e2e_browse_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "words.tsv") << kVocabulary;
    const std::string command = "'" + e2e::BuildPath("kelvaron-vocab") + "' build '" +
                                (folder_ / "words.tsv").string() + "' --dir '" + folder_.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A new user signed in, at the main menu.
  std::unique_ptr<e2e::PtySession> AtMainMenu() {
    e2e::ProgramOptions options;
    options.path = e2e::BuildPath("kelvaron");
    options.workingDir = folder_.string();
    auto app = std::make_unique<e2e::PtySession>(options);
    EXPECT_TRUE(app->Started());
    EXPECT_TRUE(app->WaitForReady());
    Type(*app, "abc\r");
    EXPECT_NE(app->Text(1).find("BUILD INDIVIDUAL LESSON FILE"), std::string::npos) << app->Text(1);
    Type(*app, "\r");
    EXPECT_NE(app->Text(1).find("MAIN MENU"), std::string::npos) << app->Text(1);
    return app;
  }

  // Leaves the main menu and expects a clean exit.
  static void Leave(e2e::PtySession& app) {
    EXPECT_NE(app.Text(1).find("MAIN MENU"), std::string::npos) << app.Text(1);
    app.SendKeys("*");
    EXPECT_EQ(app.WaitForExit(), 0);
  }

  fs::path folder_;
};

TEST_F(BrowsingTerminal, DisplaysAllWordsInEnglishOrderAndPagesThroughThem) {
  auto app = AtMainMenu();
  Type(*app, "B\r");
  ASSERT_EQ(TrimRight(app->Text(1)), "                           DISPLAY MENU");
  EXPECT_EQ(TrimRight(app->Text(21)), "                 Ordering : O   (E=English O=Ostrel P=pre-set)");
  Press(*app, kShiftTab);  // from the selection back to the ordering
  Type(*app, "EA\r");      // a full field moves on to the next

  // One word to a screen; the fifth is the first of the second batch.
  const std::vector<std::pair<std::string, std::string>> words{
      {"caf\xc3\xa9", "kaf\xc3\xa9"}, {"goodbye", "vanu"}, {"hello", "s\xc3\xa9lo"},
      {"I", "ven"},                   {"no", "vo"},        {"yes", "si"}};
  for (size_t k = 1; k <= words.size(); ++k) {
    SCOPED_TRACE(k);
    if (k > 1) Press(*app, kPageDown);
    EXPECT_EQ(TrimRight(app->Text(1)),
              "          DISPLAY ALL WORDS (6)                            Screen " + std::to_string(k) + " of 6");
    EXPECT_EQ(TrimRight(app->Text(2).substr(0, 20)), "OSTREL:  " + words[k - 1].second);
    EXPECT_EQ(TrimRight(app->Text(3).substr(0, 25)), "ENGLISH: " + words[k - 1].first);
  }
  EXPECT_EQ(TrimRight(app->Text(21)), "Go to English word:");
  Press(*app, kPageDown);
  EXPECT_EQ(TrimRight(app->Text(22)), "  No more words");
  EXPECT_NE(app->Text(1).find("Screen 6 of 6"), std::string::npos) << app->Text(1);

  Press(*app, kCtrlPageUp);
  EXPECT_NE(app->Text(1).find("Screen 1 of 6"), std::string::npos) << app->Text(1);
  Type(*app, "#");  // four words to a screen
  EXPECT_NE(app->Text(1).find("Screen 1 of 2"), std::string::npos) << app->Text(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TrimRight(app->Text(3 + 5 * i).substr(0, 25)), "ENGLISH: " + words[static_cast<size_t>(i)].first);
  Press(*app, kPageDown);
  EXPECT_NE(app->Text(1).find("Screen 2 of 2"), std::string::npos) << app->Text(1);
  EXPECT_EQ(TrimRight(app->Text(3).substr(0, 25)), "ENGLISH: no");
  EXPECT_EQ(TrimRight(app->Text(8).substr(0, 25)), "ENGLISH: yes");
  EXPECT_EQ(TrimRight(app->Text(13)), "");

  Type(*app, "*");  // back on the menu with the ordering kept
  ASSERT_EQ(TrimRight(app->Text(1)), "                           DISPLAY MENU");
  EXPECT_EQ(TrimRight(app->Text(21)), "                 Ordering : E   (E=English O=Ostrel P=pre-set)");
  EXPECT_EQ(TrimRight(app->Text(22)), "Please select one (A or B):");
  Type(*app, "*");
  Leave(*app);
}

TEST_F(BrowsingTerminal, LooksUpAWordByEitherForm) {
  auto app = AtMainMenu();
  Type(*app, "E\r");
  ASSERT_EQ(TrimRight(app->Text(1)), "                           LOOK-UP MENU");
  EXPECT_EQ(TrimRight(app->Text(7)), "Ostrel word:");
  EXPECT_EQ(TrimRight(app->Text(10)), "English word:");
  EXPECT_EQ(TrimRight(app->Text(20)), "Type in either Ostrel or English word to look up (* to exit)");
  EXPECT_EQ(app->Cursor(), (e2e::CursorPosition{7, 15}));

  Type(*app, "\tHEL\r");  // the beginning of a word, in capitals
  EXPECT_EQ(TrimRight(app->Text(1)), "          DISPLAY ALL WORDS (6)                            Screen 3 of 6");
  EXPECT_EQ(TrimRight(app->Text(3).substr(0, 25)), "ENGLISH: hello");
  Type(*app, "*");

  ASSERT_EQ(TrimRight(app->Text(1)), "                           LOOK-UP MENU");
  Type(*app, " vo\r");  // a foreign word with a leading blank: the last in its order
  EXPECT_NE(app->Text(1).find("Screen 6 of 6"), std::string::npos) << app->Text(1);
  EXPECT_EQ(TrimRight(app->Text(2).substr(0, 20)), "OSTREL:  vo");
  EXPECT_EQ(TrimRight(app->Text(21)), "Go to Ostrel word:");
  Type(*app, "*");

  Type(*app, "\r");  // neither field
  EXPECT_EQ(TrimRight(app->Text(22)), "Enter Ostrel or English word, or * to end");
  Type(*app, "si\tyes\r");  // both
  EXPECT_EQ(TrimRight(app->Text(22)), "Enter only Ostrel OR English, not both");
  EXPECT_EQ(TrimRight(app->Text(7)), "Ostrel word:");  // the fields start empty again
  Type(*app, "*");
  Leave(*app);
}

TEST_F(BrowsingTerminal, PrintsTheCompleteListingIntoAFileInCodePage437) {
  auto app = AtMainMenu();
  Type(*app, "C\r");
  ASSERT_EQ(TrimRight(app->Text(1)), "                           PRINT MENU");
  Press(*app, kShiftTab);
  Type(*app, "EA\t\t\tC\t");  // English order, all words; on to the format, then the printer
  for (int i = 0; i < 4; ++i) Press(*app, kDelete);
  Type(*app, "out\r");
  EXPECT_EQ(TrimRight(app->Text(23)), "Done printing");
  EXPECT_EQ(TrimRight(app->Text(20)), " Print format (B=Brief C=Complete): C   Lines/Page: 63    Printer: OUT");

  // The file is named as typed on the menu, in capitals; é is byte 0x82.
  const std::string printed = ReadAll(folder_ / "OUT");
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = printed.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(printed.substr(start, end - start));
  EXPECT_EQ(start, printed.size()) << "every line ends with CR LF";

  struct Printed {
    const char* english;
    const char* foreign;
    const char* wordClass;
    const char* clue;
    const char* definition1;
    const char* definition2;
  };
  const std::vector<Printed> words{
      {"caf\x82", "kaf\x82", "noun", "a coffee place", "where coffee is drunk", ""},
      {"goodbye", "vanu", "intj", "the van drives off", "said when two people part", ""},
      {"hello", "s\x82lo", "intj", "say low", "a greeting for any hour", "answered with s\x82lo"},
      {"I", "ven", "pron", "Ven the vendor", "the one who speaks", ""},
      {"no", "vo", "particle", "vo means no go", "answers no", ""},
      {"yes", "si", "particle", "see? yes!", "agrees with what was said", ""},
  };
  std::vector<std::string> expected{
      Line({{12, "PRINT OF ALL WORDS (6)"}, {61, "Page 1 of 1"}}),
      Line({{3, "ENGLISH                  OSTREL      SELMA'O          CLUE WORD"}}),
      " ",
  };
  for (const Printed& w : words) {
    expected.push_back(Line({{3, w.english}, {26, "|"}, {28, w.foreign}, {38, "|"}, {40, w.wordClass}, {55, "|"},
                             {57, w.clue}}));
    expected.push_back(Line({{26, "|"}, {28, w.definition1}}));
    expected.push_back(Line({{9, "New Word"}, {26, "|"}, {28, w.definition2}}));
    expected.push_back(" ");
  }
  expected.push_back("\f");
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;

  Type(*app, "*");
  Leave(*app);
}

}  // namespace
