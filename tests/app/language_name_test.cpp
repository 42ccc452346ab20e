// SPDX-License-Identifier: GPL-3.0-or-later
// The taught language's name comes from the vocabulary: read at start-up and
// shown by the title banner, the recall drill and the word display's go-to label,
// with the layouts that follow the name's length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/title.h"
#include "app_fixture.h"
#include "browse/display_words.h"
#include "lessons/drills.h"
#include "lessons/lesson.h"
#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "storage/language_name.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Checks that the name stored in a vocabulary's header reaches the places that show it, and that
// the layouts shift with its length. The first tests write a one-word KELDATA.KV3 and read the
// name back, and the banner test takes it through a whole run into the session. The drill and
// go-to label tests set the session's languageName by hand, so they depend on no file. Screens are
// judged from console.shownAtRead, whose entry 0 is what stood when the first key was asked for.
// No keys are queued, so the code under test stops right there.
class LanguageName : public AppTest {
 protected:
  void WriteLanguage(const std::string& name) {
    storage::WordRecord word;
    word.Foreign = "chat";
    word.English = "cat";
    storage_test::WriteWordFile(folder() / "KELDATA.KV3", {name, 1, "Test words"}, {word});
  }
};

// Inside the frame of 67 places, centred with the odd blank on the right.
std::string Framed(const std::string& text) {
  // The division rounds down: a text of 26 characters leaves 41 blanks, 20 on the left and 21 on
  // the right. A text longer than 67 would wrap the unsigned subtraction; the longest one used
  // here has 53.
  const size_t left = (67 - text.size()) / 2;
  return "*" + std::string(left, ' ') + text + std::string(67 - left - text.size(), ' ') + "*";
}

TEST_F(LanguageName, ReadFromTheWordFileHeaderTrimmed) {
  struct Case {
    std::string stored, shown;
  };
  const std::vector<Case> cases = {
      {"French", "French"},
      {"  Norsk\t ", "Norsk"},
      {"Norwegian Bokml", "Norwegian Bokml"},  // the 15 characters the header holds
      {"", "Ostrel"},
      {"   ", "Ostrel"},
  };
  for (const Case& c : cases) {
    // The file is rewritten for each case within one process, so a name remembered from an earlier
    // call would fail the next case.
    WriteLanguage(c.stored);
    EXPECT_EQ(storage::VocabularyLanguageName(), c.shown) << "'" << c.stored << "'";
  }
}

TEST_F(LanguageName, WithoutAReadableWordFileTheBuiltInNameStands) {
  fs::remove(folder() / "KELDATA.KV3");
  EXPECT_EQ(storage::VocabularyLanguageName(), "Ostrel");
  storage_test::WriteFileBytes(folder() / "KELDATA.KV3", storage_test::Bytes(100, 'x'));  // shorter than a block
  EXPECT_EQ(storage::VocabularyLanguageName(), "Ostrel");
  // This file exists and can be opened, so a failure below could only be an error left over from
  // the two unsuccessful reads above.
  storage_test::WriteFileBytes(folder() / "other.kv3", storage_test::Bytes(512, 'x'));
  platform::BlockFile next;
  EXPECT_TRUE(next.Open("other.kv3")) << "nothing is left for the next file call to report";
}

TEST_F(LanguageName, TheBannerNamesTheVocabularysLanguage) {
  struct Case {
    std::string name, capitals;
  };
  const std::vector<Case> cases = {
      {"Ostrel", "OSTREL"}, {"French", "FRENCH"}, {"Ido", "IDO"}, {"Norwegian Bokml", "NORWEGIAN BOKML"}};
  for (const auto& [name, capitals] : cases) {
    SCOPED_TRACE(name);
    WriteLanguage(name);
    // Screens of the previous name are dropped, so that entry 0 belongs to this run.
    console.shownAtRead.clear();
    EXPECT_EQ(Run(), Ending::KeysRanOut);
    EXPECT_EQ(session.languageName, name);
    const VideoMemory& screen = console.shownAtRead.at(0);
    EXPECT_EQ(RowText(screen, 2, 5, 69), Framed("KELVARON 3 " + capitals + " LEARNING"));
    EXPECT_EQ(RowText(screen, 6, 5, 69), Framed("A vocabulary trainer for the " + name + " language"));
    // Rows count from 1 and the lines from 0. Rows 2 and 6 are also spelled out above, so the
    // banner is not compared with its own builder alone.
    const auto lines = app::BannerLines(name);
    for (int row = 1; row <= 13; ++row) EXPECT_EQ(RowText(screen, row, 5, 69), lines[static_cast<size_t>(row - 1)]);
  }
  // The sample's banner is the built-in one.
  EXPECT_EQ(app::BannerLines("Ostrel"), app::BannerLines());
}

TEST_F(LanguageName, TheRecallDrillAsksForTheVocabularysLanguage) {
  struct Case {
    std::string name;
    bool recall;
    std::string prompt;
  };
  // The last case keeps the name French but runs the other drill, which must ask for ENGLISH
  // whatever the taught language is.
  const std::vector<Case> cases = {
      {"French", true, "Type the FRENCH translation"},
      {"Norwegian Bokml", true, "Type the NORWEGIAN BOKML translation"},
      {"Ostrel", true, "Type the OSTREL translation"},
      {"French", false, "Type the ENGLISH translation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    session::Session s;
    s.languageName = c.name;
    s.header.HistoryOn = 0;
    lessons::Lesson lesson;
    // The word's entry below is made with the same 13, while the two piles have other numbers.
    lesson.currentLesson = 13;
    lesson.rightPile = 9;
    lesson.errorPile = 14;
    lesson.lessonWordCount = 1;
    lesson.words[0].word.Foreign = "chat";
    lesson.words[0].word.English = "cat";
    lesson.words[0].entry = storage_test::Entry(1, 13, 1);
    console.shownAtRead.clear();
    // The drill is called without Run around it, so running out of keys arrives as an exception,
    // after the question has been drawn.
    EXPECT_THROW(c.recall ? lessons::RecallDrill(s, lesson) : lessons::RecognitionDrill(s, lesson),
                 platform::KeysExhausted);
    const VideoMemory& question = console.shownAtRead.at(0);
    EXPECT_EQ(RowText(question, 10, 1, 79), c.prompt + std::string(79 - c.prompt.size(), ' '));
    EXPECT_EQ(RowText(question, 5, 1, 4), c.recall ? "cat " : "chat");
  }
}

TEST_F(LanguageName, TheGoToLabelAndFieldFollowTheNamesLength) {
  struct Case {
    std::string name;
    int fieldColumn;  // the name's length plus 14
  };
  // "Go to " and " word:" add 12 to the name, then comes one blank, and columns count from 1. For
  // Ido the label fills columns 1 to 15, column 16 is blank and the field starts at 17.
  const std::vector<Case> cases = {{"Ostrel", 20}, {"French", 20}, {"Ido", 17}, {"Norwegian Bokml", 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session::Session s;
    s.languageName = c.name;
    s.header.LanguageName = c.name;
    std::vector<storage::LessonWord> words(1);
    words[0].word.Foreign = "chat";
    words[0].entry = storage_test::Entry(1, 13, 1);
    browse::WordPager pager;
    pager.words = words;
    pager.batchWords = 1;
    pager.batchSize = 250;
    pager.totalWords = 1;
    pager.ordering = browse::ListOrder::Foreign;
    console.shownAtRead.clear();
    EXPECT_THROW(browse::DisplayWords(s, pager), platform::KeysExhausted);
    const VideoMemory& screen = console.shownAtRead.at(0);
    const std::string label = "Go to " + c.name + " word:";
    EXPECT_EQ(RowText(screen, 21, 1, c.fieldColumn - 1), label + std::string(c.fieldColumn - 1 - label.size(), ' '));
    // The columns just outside must differ in colour, which pins the field to exactly 20 places:
    // 17 to 36 for Ido.
    EXPECT_NE(Attr(screen, 21, c.fieldColumn - 1), 0x20);
    for (int col = c.fieldColumn; col < c.fieldColumn + 20; ++col) EXPECT_EQ(Attr(screen, 21, col), 0x20) << col;
    EXPECT_NE(Attr(screen, 21, c.fieldColumn + 20), 0x20);
    EXPECT_EQ(screen.cursorRow, 21);
    EXPECT_EQ(screen.cursorCol, c.fieldColumn);
  }
}

}  // namespace
}  // namespace apptest
