// SPDX-License-Identifier: GPL-3.0-or-later
// The real program against a second trainer, a damaged lesson file and FIFOs
// in place of the learner's files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

using e2e::Columns;
using e2e::Type;

namespace fs = std::filesystem;

using e2e::ReadAll;

// Builds a word list into a scratch folder, then runs the built programs on it in two ways: as
// one-off shell commands judged by exit status and captured text, and as interactive trainers on a
// pseudo-terminal judged by their screen. Both ways work on the same folder, so a lesson file made
// by one trainer is what the next trainer or command meets. Where a refusal must change nothing,
// the learner's file is read beforehand and compared whole afterwards.
class DataSafetyTerminal : public e2e::ScratchFolderTest {
 protected:
  DataSafetyTerminal() : ScratchFolderTest("kelvaron_e2e_safety") {}
  void SetUp() override {
    ScratchFolderTest::SetUp();
    const std::string command = e2e::ShellQuoted(e2e::BuildPath("kelvaron-vocab")) + " build " +
                                e2e::ShellQuoted(std::string(KELVARON_SOURCE_DIR) + "/data/ostrel.tsv") + " --dir " +
                                e2e::ShellQuoted(folder_.string()) + " >/dev/null";
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no trainer starts without
    // its word list.
    ASSERT_EQ(Shell(command), 0);
  }
  // Runs a command of the trainer in the folder, its output in out.txt and
  // err.txt; the exit status.
  int Command(const std::string& arguments) {
    // The redirections take effect after the cd, so both files land in the scratch folder, and
    // each call overwrites them: read them before the next Command. With /dev/null as input, a
    // command that asks for something gets end of file instead of waiting for keys.
    const std::string command = "cd " + e2e::ShellQuoted(folder_.string()) + " && " +
                                e2e::ShellQuoted(e2e::BuildPath("kelvaron")) + " " + arguments +
                                " </dev/null >out.txt 2>err.txt";
    return Shell(command);
  }
  static int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A new learner signed in on a trainer of its own, at the main menu.
  std::unique_ptr<e2e::PtySession> LearnerAtMainMenu(const std::string& name) {
    auto app = e2e::StartTrainer(folder_);
    // EXPECT, not ASSERT: the fatal form returns without a value and so compiles only in void
    // functions.
    EXPECT_TRUE(app->WaitForReady());
    Type(*app, name + "\r");
    if (app->Text(1).find("BUILD INDIVIDUAL LESSON FILE") != std::string::npos) Type(*app, "\r");
    EXPECT_EQ(Columns(*app, 1, 32, 9), "MAIN MENU");
    return app;
  }

  const fs::path& folder() const { return folder_; }
};

TEST_F(DataSafetyTerminal, ASecondTrainerIsRefusedUntilTheFirstHasEnded) {
  auto first = LearnerAtMainMenu("anna");
  const std::string lesson = ReadAll(folder() / "annal.kv3");

  auto second = e2e::StartTrainer(folder());
  ASSERT_TRUE(second->WaitForReady());
  Type(*second, "anna\r");
  EXPECT_EQ(Columns(*second, 22, 1),
            "Lesson data for anna is in use on another terminal (process " + std::to_string(first->Pid()) + ").");
  EXPECT_EQ(Columns(*second, 16, 1), "Enter your name (7 characters maximum): anna");
  // The prompt takes 40 columns, so column 41 is the first letter of the name, which still stands
  // in the field. That is why a bare Return is enough further down to try anna again.
  EXPECT_EQ(second->Cursor(), (e2e::CursorPosition{16, 41})) << "asked again";

  // The report only reads and runs beside the trainer; --undo does not.
  EXPECT_EQ(Command("--report anna"), 0);
  EXPECT_NE(ReadAll(folder() / "out.txt").find("anna"), std::string::npos);
  EXPECT_EQ(Command("--undo anna"), 1);
  EXPECT_EQ(ReadAll(folder() / "err.txt"), "kelvaron: Lesson data for anna is in use on another terminal (process " +
                                               std::to_string(first->Pid()) + "). Nothing changed.\n");
  EXPECT_EQ(ReadAll(folder() / "annal.kv3"), lesson);

  // A killed trainer leaves no lock behind.
  first->SendSignal(SIGKILL);
  EXPECT_EQ(first->WaitForExit(), 128 + SIGKILL);
  Type(*second, "\r");
  EXPECT_EQ(Columns(*second, 1, 32, 9), "MAIN MENU");
  second->SendKeys("*");
  EXPECT_EQ(second->WaitForExit(), 0);
}

TEST_F(DataSafetyTerminal, ADamagedLessonFileEndsWithStatusOneAndKeepsTheBackup) {
  auto app = LearnerAtMainMenu("anna");
  Type(*app, "A");  // the lesson menu keeps the backup
  Type(*app, "*");
  app->SendKeys("*");
  ASSERT_EQ(app->WaitForExit(), 0);
  const std::string backup = ReadAll(folder() / "annal.bak");
  // Without this, an empty backup both times would satisfy the last comparison.
  ASSERT_FALSE(backup.empty());

  fs::resize_file(folder() / "annal.kv3", fs::file_size(folder() / "annal.kv3") - 1);
  auto damaged = e2e::StartTrainer(folder(), {"anna"});
  EXPECT_EQ(damaged->WaitForExit(), 1);
  EXPECT_NE(damaged->AllOutput().find("File error 200. Damaged file annal.kv3: size not a whole number of blocks"),
            std::string::npos);
  EXPECT_EQ(ReadAll(folder() / "annal.bak"), backup) << "the good backup stays";
}

TEST_F(DataSafetyTerminal, FifosInPlaceOfTheLearnersFilesAreRefusedAtOnce) {
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here. Mode 0600
  // gives the owner access, so the refusal is not a matter of permissions.
  ASSERT_EQ(mkfifo((folder() / "annal.kv3").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((folder() / "annal.bak").c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Command("--report anna"), 1);
  EXPECT_EQ(ReadAll(folder() / "err.txt"), "kelvaron: annal.kv3: File error 5. File access denied - invalid i/o mode\n");
  EXPECT_EQ(Command("--undo anna"), 1);
  EXPECT_EQ(ReadAll(folder() / "err.txt"), "kelvaron: annal.bak: File error 5. File access denied - invalid i/o mode\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "nothing waited on a FIFO";
}

}  // namespace
