// SPDX-License-Identifier: GPL-3.0-or-later
// Screens that stand while the trainer works on (the wait screen of the index
// rebuild, the printing notice, a file error) reach the real terminal before
// the work starts, not at the next key read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

using namespace std::chrono_literals;
using e2e::Columns;
using e2e::Press;
using e2e::TrimRight;
using e2e::Type;

using e2e::kShiftTab;
using e2e::kDelete;
using e2e::kCtrlEnd;

namespace fs = std::filesystem;

class LongStepTerminal : public e2e::ScratchFolderTest {
 protected:
  LongStepTerminal() : ScratchFolderTest("kelvaron_e2e_long") {}

  // A vocabulary of `words` words "fNNN" / "eNNN" in the folder.
  void MakeVocabulary(int words) {
    std::ofstream list(folder_ / "words.tsv");
    for (int w = 1; w <= words; ++w) {
      const std::string n = std::to_string(1000 + w).substr(1);
      list << "f" << n << "\tnoun\te" << n << "\tclue " << n << "\tfirst line of " << n << "\tsecond line\tgr\n";
    }
    list.close();
    const std::string command = "'" + e2e::BuildPath("kelvaron-vocab") + "' build '" +
                                (folder_ / "words.tsv").string() + "' --dir '" + folder_.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // A new user signed in, at the main menu.
  std::unique_ptr<e2e::PtySession> AtMainMenu(std::vector<std::string> env = {}) {
    auto app = e2e::StartTrainer(folder_, {}, std::move(env));
    EXPECT_TRUE(app->WaitForReady());
    Type(*app, "abc\r");
    Type(*app, "\r");
    EXPECT_NE(app->Text(1).find("MAIN MENU"), std::string::npos) << app->Text(1);
    return app;
  }

  // Reads the screen while the program runs on, until `row` shows `text` from
  // `col`; false when the program ended or the time ran out first.
  static bool ShownWhileRunning(e2e::PtySession& app, int row, int col, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + e2e::kDefaultTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Columns(app, row, col, static_cast<int>(text.size())) == text) return true;
      if (app.WaitForExit(50ms) != -1) return false;
    }
    return false;
  }
};

TEST_F(LongStepTerminal, TheWaitScreenOfTheIndexRebuildReachesTheTerminal) {
  MakeVocabulary(6);
  auto app = AtMainMenu();
  Type(*app, "D\r");
  ASSERT_NE(app->Text(1).find("EDIT MENU"), std::string::npos) << app->Text(1);
  Type(*app, "\te005\r");  // the English e005: the listing opens on it, the cursor in the go-to field
  Type(*app, "\t");
  Press(*app, kCtrlEnd);
  Type(*app, "zebra\r");
  Press(*app, kCtrlEnd);
  Type(*app, "y\r");
  // Leaving the listing rebuilds the English index behind the wait screen; the
  // screen is drawn before the rebuild and must be sent before it, too.
  Type(*app, "*");
  EXPECT_NE(app->LastOutput().find("Please wait while the index is updated."), std::string::npos)
      << "the wait screen never reached the terminal";
  EXPECT_NE(app->Text(1).find("EDIT MENU"), std::string::npos) << app->Text(1);
  Type(*app, "*");
  app->SendKeys("*");
  EXPECT_EQ(app->WaitForExit(), 0);
}

TEST_F(LongStepTerminal, ThePrintingNoticeStandsWhileThePrinterTakesThePages) {
  // A printer that is busy: the print command takes the listing only after a
  // while, and the trainer waits for it to end. (A printer file can be no FIFO:
  // the trainer refuses one rather than wait on it.)
  MakeVocabulary(40);
  const fs::path command = folder_ / "busy-printer";
  const fs::path printed = folder_ / "printed.txt";
  {
    std::ofstream script(command);
    script << "#!/bin/sh\nsleep 2\nexec cat > '" << printed.string() << "'\n";
  }
  fs::permissions(command, fs::perms::owner_all);

  auto app = AtMainMenu({"KELVARON_PRINT_COMMAND=" + command.string()});
  Type(*app, "C\r");
  ASSERT_EQ(TrimRight(app->Text(1)), "                           PRINT MENU");
  Press(*app, kShiftTab);
  Type(*app, "EA\t\t\tC\t");  // English order, all words, complete format; on to the printer
  for (int i = 0; i < 4; ++i) Press(*app, kDelete);
  Type(*app, "lpt1");
  app->SendKeys("\r");
  EXPECT_TRUE(ShownWhileRunning(*app, 23, 1, "Printing 3 pages, with 40 words."))
      << "row 23: " << app->Text(23);

  // The printer takes the listing; the listing ends with its message.
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_EQ(TrimRight(app->Text(23)), "Done printing");
  const std::string text = e2e::ReadAll(printed);
  EXPECT_NE(text.find("Page 1 of 3"), std::string::npos);
  EXPECT_NE(text.find("e040"), std::string::npos);
  Type(*app, "*");
  app->SendKeys("*");
  EXPECT_EQ(app->WaitForExit(), 0);
}

TEST_F(LongStepTerminal, AFileErrorStandsOnTheTerminalDuringItsPause) {
  auto app = e2e::StartTrainer(folder_);  // no vocabulary in the folder
  ASSERT_TRUE(app->WaitForReady());
  Type(*app, "abc\r");
  app->SendKeys("\r");
  bool shown = false;
  const auto deadline = std::chrono::steady_clock::now() + e2e::kDefaultTimeout;
  while (!shown && std::chrono::steady_clock::now() < deadline) {
    for (int row = 1; row <= 25 && !shown; ++row) shown = app->Text(row).find("File error 2. File not found") != std::string::npos;
    if (!shown && app->WaitForExit(50ms) != -1) break;
  }
  EXPECT_TRUE(shown) << "the message must be on the terminal while the program still waits";
  EXPECT_EQ(app->WaitForExit(), 1);
}

}  // namespace
