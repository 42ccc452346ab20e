// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up options in a real terminal: new colours picked on the colour grid
// and confirmed redraw the main menu in them; a change of session type from the
// lesson menu gives the status screen the new type's cycle.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/bytes.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

using e2e::TrimRight;
using e2e::Columns;
using e2e::Type;
using e2e::Press;

using e2e::kRight;
using e2e::kDown;

namespace fs = std::filesystem;

// Foreign word, class, English, clue, definition 1, definition 2, tag.
constexpr const char* kVocabulary =
    "selo\tintj\thello\tsay low\ta greeting\t\tgr\n"
    "vanu\tintj\tgoodbye\tthe van drives off\twhen people part\t\tgr\n"
    "kafe\tnoun\tcafe\ta coffee place\twhere coffee is drunk\t\thm\n"
    "si\tparticle\tyes\tsee? yes!\tagrees\t\tfn\n"
    "vo\tparticle\tno\tvo means no go\tanswers no\t\tfn\n"
    "ven\tpron\tI\tVen the vendor\tthe one who speaks\t\tpr\n";
// Keyed by the foreign word as the drill shows it, with the English as the answer to type. It
// repeats the first and third columns of kVocabulary, so a word added there needs an entry here or
// the lesson loop stops with a failure.
const std::map<std::string, std::string> kAnswers{{"selo", "hello"}, {"vanu", "goodbye"}, {"kafe", "cafe"},
                                                  {"si", "yes"},     {"vo", "no"},        {"ven", "I"}};

using e2e::ShellQuoted;

// Splits a PC text attribute: the low four bits are the foreground, bits 4 to 6 the background, so
// 0x1A means foreground 10 on background 1. Bit 7 is masked off and not checked.
void ExpectColour(const e2e::PtySession& app, int row, int col, int attr) {
  const e2e::ScreenCell cell = app.CellAt(row, col);
  EXPECT_EQ(cell.fg, attr & 0x0F) << "row " << row << " col " << col;
  EXPECT_EQ(cell.bg, (attr >> 4) & 0x07) << "row " << row << " col " << col;
}

using e2e::ReadAll;

class OptionsTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run at the same time out of each other's files.
    // A folder left under the same name is removed first, because an old lesson file would change
    // which screens appear.
    folder_ = fs::temp_directory_path() / ("kelvaron_e2e_options_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the builder reads it.
    std::ofstream(folder_ / "words.tsv") << kVocabulary;
    const std::string command = ShellQuoted(e2e::BuildPath("kelvaron-vocab")) + " build " +
                                ShellQuoted((folder_ / "words.tsv").string()) + " --dir " + ShellQuoted(folder_.string()) +
                                " >/dev/null";
    // system() returns a wait status, not an exit code, hence the two macros. A failure here is
    // fatal, and the test body is then not run.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::unique_ptr<e2e::PtySession> Start(std::vector<std::string> args) {
    return e2e::StartTrainer(folder_, std::move(args));
  }

  fs::path folder_;
};

TEST_F(OptionsTerminal, ConfirmedColoursRedrawTheMainMenuInThem) {
  auto app = Start({});
  ASSERT_TRUE(app->WaitForReady());
  // This name also decides the file read at the end, abcl.kv3.
  Type(*app, "abc\r");
  ASSERT_NE(app->Text(1).find("BUILD INDIVIDUAL LESSON FILE"), std::string::npos) << app->Text(1);
  Type(*app, "\r");
  ASSERT_EQ(Columns(*app, 1, 32, 9), "MAIN MENU");
  // The colour before the change, so that the 0x13 found here later proves a redraw.
  ExpectColour(*app, 1, 32, 0x02);

  Type(*app, "6\r");
  ASSERT_EQ(Columns(*app, 1, 32, 19), "COLOR CHANGE SCREEN");
  EXPECT_EQ(app->CellAt(5, 12).ch, U'\u2192');  // the grid cursor on 0x02
  EXPECT_EQ(app->CellAt(5, 13).ch, U'O');
  // Normal: one right, one down gives 0x13; the sample follows at once, the
  // screen around it keeps the colours in force.
  Press(*app, kRight);
  // On the grid a step right adds 1 and a step down adds 0x10: 0x02 becomes 0x03, then 0x13.
  Press(*app, kDown);
  ExpectColour(*app, 16, 2, 0x13);
  ExpectColour(*app, 1, 32, 0x02);
  // Emphasized: from 0x0A one down gives 0x1A. Entry: from 0x20 right and down give 0x31.
  Type(*app, "\t");
  // TAB goes on to the next of the three colours, and the grid cursor starts from that colour's
  // own value, not from the 0x13 just picked.
  Press(*app, kDown);
  ExpectColour(*app, 18, 3, 0x1A);
  Type(*app, "\t");
  Press(*app, kRight);
  Press(*app, kDown);
  ExpectColour(*app, 22, 3, 0x31);

  Type(*app, "\r");
  EXPECT_EQ(Columns(*app, 13, 1), "Confirm update of file with new colors? (Y/N): N");
  // The question still uses the old colours: emphasized 0x0A for its text and entry 0x20 at column
  // 48, where the suggested N stands. The new ones apply only after the Y.
  ExpectColour(*app, 13, 1, 0x0A);
  ExpectColour(*app, 13, 48, 0x20);
  Type(*app, "y\r");

  ASSERT_EQ(Columns(*app, 1, 32, 9), "MAIN MENU");
  ExpectColour(*app, 1, 32, 0x13);
  ExpectColour(*app, 25, 80, 0x13);  // the whole screen cleared in the new normal colour
  ExpectColour(*app, 4, 1, 0x1A);
  ExpectColour(*app, 18, 7, 0x1A);
  ExpectColour(*app, 4, 4, 0x13);
  // The entry field of the menu; the cursor is expected on this same cell.
  ExpectColour(*app, 22, 30, 0x31);
  EXPECT_EQ(app->Cursor(), (e2e::CursorPosition{22, 30}));
  app->SendKeys("*");
  // The file is read only after the program has ended, so what it writes on the way out is
  // included.
  ASSERT_EQ(app->WaitForExit(), 0);

  const std::string file = ReadAll(folder_ / "abcl.kv3");
  // The span below covers a whole block of this string's memory, so a shorter file has to stop the
  // test here.
  ASSERT_GE(file.size(), storage::kBlockSize);
  const auto header = std::span(reinterpret_cast<const uint8_t*>(file.data()), storage::kBlockSize);
  // The three picked colours lie in the header as 16-bit numbers, two bytes apart: normal,
  // emphasized, entry.
  EXPECT_EQ(storage::GetInt16(header, 132), 0x13);
  EXPECT_EQ(storage::GetInt16(header, 134), 0x1A);
  EXPECT_EQ(storage::GetInt16(header, 136), 0x31);
}

TEST_F(OptionsTerminal, TheStatusScreenFollowsTheSessionTypeChosenFromTheLessonMenu) {
  auto app = Start({"anna"});
  ASSERT_TRUE(app->WaitForReady());
  ASSERT_NE(app->Text(3).find("Create it? (Y/N):"), std::string::npos);
  Type(*app, "\r");

  // New Word Review: four rows, then the New Word lesson answered right throughout.
  ASSERT_EQ(Columns(*app, 1, 9, 13), "LESSON STATUS");
  EXPECT_EQ(Columns(*app, 7, 55), "| Mode: New Word Review");
  Type(*app, "1\r");
  ASSERT_NE(app->Text(1).find("REVIEW"), std::string::npos);
  Type(*app, "*");
  // The help line on row 23 marks a question still open. Once the lesson is over another text
  // stands there and the loop ends.
  while (Columns(*app, 23, 1).rfind("Move with ARROWs", 0) == 0) {
    const auto answer = kAnswers.find(Columns(*app, 5, 1, 20));
    // Fatal, because the next step dereferences the iterator, and an unanswered word would keep
    // the loop from ending.
    ASSERT_NE(answer, kAnswers.end()) << app->Text(5);
    Type(*app, answer->second + "\r");
    // The answer's result stays up until a key is pressed; the blank brings the next word or the
    // score.
    Type(*app, " ");
  }
  ASSERT_NE(Columns(*app, 1, 16).find("Your score was 100% correct"), std::string::npos) << app->Text(1);
  Type(*app, " ");
  ASSERT_EQ(Columns(*app, 1, 9, 13), "LESSON STATUS");
  // All six words were answered right, so they have moved from New Word to Recognized 1x, which is
  // now the next lesson.
  const std::vector<std::string> review{
      "   Under Control         0               0",
      "   Recognized 1x         6  <--NEXT      0",
      "   Drop Back             0               0",
      "   New Word              0               0",
  };
  // Screen row 6 is entry 0. This type has four rows, so from row 10 on the condition keeps the
  // index inside the vector.
  for (int row = 6; row <= 12; ++row)
    EXPECT_EQ(Columns(*app, row, 1, 54), row - 6 < 4 ? review[static_cast<size_t>(row - 6)] : "") << "row " << row;

  // Option 2: Gaining Control, the suggestion, puts every word back in New Word.
  Type(*app, "2\r");
  ASSERT_EQ(Columns(*app, 1, 26, 20), "CHANGE SESSION TYPE");
  EXPECT_EQ(Columns(*app, 21, 7), "SELECT ONE: G  (\"G\" suggested; \"*\" to cancel)");
  // ENTER alone takes the suggested letter; the change still waits for the Y below.
  Type(*app, "\r");
  EXPECT_EQ(Columns(*app, 22, 1), "BEWARE: All words will be put in the new word pile!");
  Type(*app, "y\r");
  ASSERT_EQ(Columns(*app, 1, 9, 13), "LESSON STATUS");
  const std::vector<std::string> gaining{
      "   Under Control         0               0", "   Recalled 1x           0               0",
      "   Recognized 3x         0               0", "   Recognized 2x         0               0",
      "   Recognized 1x         0               0", "   Drop Back             0               0",
      "   New Word              6  <--NEXT      0",
  };
  // Seven piles fill rows 6 to 12 exactly, so the index runs from 0 to 6 and needs no check.
  for (int row = 6; row <= 12; ++row)
    EXPECT_EQ(Columns(*app, row, 1, 54), gaining[static_cast<size_t>(row - 6)]) << "row " << row;
  EXPECT_EQ(Columns(*app, 7, 55), "| Mode: Gaining Control");

  // Then Maintenance: no Recognized 3x and no New Word lessons, so nothing is left
  // to drill; the search ends after two passes where it stands, on Recalled 1x.
  Type(*app, "2\r");
  EXPECT_EQ(Columns(*app, 21, 7), "SELECT ONE: M  (\"M\" suggested; \"*\" to cancel)");
  Type(*app, "\r");
  EXPECT_EQ(Columns(*app, 22, 1), "NOTE: New Words will be skipped; Recog 3x will drop to Recog 2x.");
  Type(*app, "y\r");
  ASSERT_EQ(Columns(*app, 1, 9, 13), "LESSON STATUS");
  // The six words went back to New Word in the step before, and this type has no such row, so
  // every count shown is 0.
  const std::vector<std::string> maintenance{
      "   Under Control         0               0", "   Recalled 1x           0  <--NEXT      0",
      "   Recognized 2x         0               0", "   Recognized 1x         0               0",
      "   Drop Back             0               0",
  };
  for (int row = 6; row <= 12; ++row)
    EXPECT_EQ(Columns(*app, row, 1, 54), row - 6 < 5 ? maintenance[static_cast<size_t>(row - 6)] : "")
        << "row " << row;
  EXPECT_EQ(Columns(*app, 7, 55), "| Mode: Maintenance");
  EXPECT_EQ(Columns(*app, 23, 1), "No words available.  Please change session type.");

  // The first star leaves the status screen and the second ends the program.
  Type(*app, "*");
  app->SendKeys("*");
  ASSERT_EQ(app->WaitForExit(), 0);
  const std::string file = ReadAll(folder_ / "annal.kv3");
  ASSERT_GE(file.size(), storage::kBlockSize);
  // The cast makes the byte compare as an unsigned number whatever the signedness of char.
  EXPECT_EQ(static_cast<uint8_t>(file[2]), 3);  // SessionType: Maintenance
  const std::string history = ReadAll(folder_ / "annah.kv3");
  // Each line is searched for on its own, so other entries in the history do not matter, nor does
  // the order of these two.
  for (const char* line : {"Session mode changed from New Word Review to Gaining Control.",
                           "Session mode changed from Gaining Control to Maintenance."})
    EXPECT_NE(history.find(line), std::string::npos) << line;
}

}  // namespace
