// Screens that stand while the trainer works on (the wait screen of the index
// rebuild, the printing notice, a file error) reach the real terminal before
// the work starts, not at the next key read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

using namespace std::chrono_literals;
using e2e::Columns;
using e2e::Press;
using e2e::TrimRight;
using e2e::Type;

namespace fs = std::filesystem;

constexpr const char* kShiftTab = "\x1b[Z";
constexpr const char* kDelete = "\x1b[3~";
constexpr const char* kCtrlEnd = "\x1b[1;5F";

class LongStepTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / ("kelvaron_e2e_long_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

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
  std::unique_ptr<e2e::PtySession> AtMainMenu() {
    auto app = e2e::StartTrainer(folder_);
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

  fs::path folder_;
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
  // A printer that is busy: its pipe is full before the listing starts, so the
  // trainer waits at the first line it prints, before it looks for a key. The
  // test's own ends of the pipe are not handed on to the trainer.
  MakeVocabulary(40);
  const fs::path printer = folder_ / "OUT";
  ASSERT_EQ(mkfifo(printer.c_str(), 0644), 0);
  const int reader = open(printer.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const int earlierJob = open(printer.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(earlierJob, 0);
  const std::string filler(4096, '#');
  size_t queued = 0;
  for (ssize_t n; (n = write(earlierJob, filler.data(), filler.size())) > 0;) queued += static_cast<size_t>(n);
  ASSERT_GT(queued, 0u);

  auto app = AtMainMenu();
  Type(*app, "C\r");
  ASSERT_EQ(TrimRight(app->Text(1)), "                           PRINT MENU");
  Press(*app, kShiftTab);
  Type(*app, "EA\t\t\tC\t");  // English order, all words, complete format; on to the printer
  for (int i = 0; i < 4; ++i) Press(*app, kDelete);
  Type(*app, "out");
  app->SendKeys("\r");
  EXPECT_TRUE(ShownWhileRunning(*app, 23, 1, "Printing 3 pages, with 40 words."))
      << "row 23: " << app->Text(23);

  // The printer takes the earlier job and the listing; the listing ends with its message.
  close(earlierJob);
  std::string printed;
  char buffer[4096];
  const auto deadline = std::chrono::steady_clock::now() + e2e::kDefaultTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const ssize_t n = read(reader, buffer, sizeof buffer);
    if (n > 0) printed.append(buffer, static_cast<size_t>(n));
    if (n == 0 && printed.find("Page 3 of 3") != std::string::npos) break;
    if (n <= 0 && app->WaitForExit(20ms) != -1) break;
  }
  close(reader);
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_EQ(TrimRight(app->Text(23)), "Done printing");
  ASSERT_GE(printed.size(), queued);
  printed.erase(0, queued);
  EXPECT_EQ(printed.find("#"), std::string::npos);
  EXPECT_NE(printed.find("Page 1 of 3"), std::string::npos);
  EXPECT_NE(printed.find("e040"), std::string::npos);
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
  EXPECT_EQ(app->WaitForExit(), 0);
}

}  // namespace
