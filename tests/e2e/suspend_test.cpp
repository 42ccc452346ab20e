// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-Z in the middle of a drill, under a shell with job control: the shell
// gets its screen and modes back while the trainer is stopped, and `fg` brings
// the drill back exactly as it was, typed text and cursor included.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

namespace fs = std::filesystem;

using e2e::Columns;
using e2e::Type;

constexpr const char* kVocabulary = "selo\tintj\thello\n";
// The marker the trainer writes when it waits for a key, written by the shell
// once it has the terminal back.
constexpr const char* kShellReady = "printf '\\033]7777;ready\\007'";

class SuspendTerminal : public e2e::ScratchFolderTest {
 protected:
  SuspendTerminal() : ScratchFolderTest("kelvaron_e2e_suspend") {}

  // The trainer signing anna in, started by a shell with job control, as a
  // user's: it tells when the trainer stopped and in which modes it has the
  // terminal back, then waits for a line to `fg`.
  e2e::ProgramOptions ShellStartingTheTrainer() {
    std::ofstream(folder_ / "words.tsv") << kVocabulary;
    const std::string build = e2e::ShellQuoted(e2e::BuildPath("kelvaron-vocab")) + " build " +
                              e2e::ShellQuoted((folder_ / "words.tsv").string()) + " --dir " +
                              e2e::ShellQuoted(folder_.string()) + " >/dev/null";
    EXPECT_EQ(std::system(build.c_str()), 0) << build;
    e2e::ProgramOptions shell;
    shell.path = "/bin/sh";
    shell.workingDir = folder_.string();
    shell.args = {"-c", "set -m; " + e2e::ShellQuoted(e2e::BuildPath("kelvaron")) +
                            " anna; echo \"stopped $?\"; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e echo "
                            "| tr '\\n' ' '; " + kShellReady + "; read line; fg"};
    return shell;
  }
};

std::vector<std::string> Screen(const e2e::PtySession& app) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(app.Text(row));
  return rows;
}

TEST_F(SuspendTerminal, CtrlZInADrillStopsAndFgRepaintsTheScreenAsItWas) {
  e2e::PtySession app(ShellStartingTheTrainer());
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.WaitForReady());  // the new-user question
  Type(app, "\r");
  Type(app, "1\r");                 // the New Word lesson: its review first
  ASSERT_NE(app.Text(1).find("REVIEW"), std::string::npos) << app.Text(1);
  Type(app, "*");
  ASSERT_EQ(Columns(app, 10, 1), "Type the ENGLISH translation");
  Type(app, "hel");
  const std::vector<std::string> drill = Screen(app);
  const e2e::CursorPosition cursor = app.Cursor();

  app.SendKeys("\x1a");
  ASSERT_TRUE(app.WaitForReady());  // the shell's marker
  std::string shown;
  for (const std::string& row : Screen(app)) shown += e2e::TrimRight(row) + "\n";
  EXPECT_NE(shown.find("stopped 148\nicanon echo"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("ENGLISH"), std::string::npos) << shown;

  const size_t before = app.AllOutput().size();
  app.SendKeys("\r");  // the shell's read, then fg
  ASSERT_TRUE(app.WaitForReady());
  EXPECT_NE(app.AllOutput().find("\x1b[?1049h", before), std::string::npos);
  EXPECT_EQ(Screen(app), drill);
  EXPECT_EQ(app.Cursor(), cursor);

  // Raw mode again: the keys reach the drill unechoed.
  Type(app, "lo\r");
  EXPECT_EQ(Columns(app, 15, 1, 26), "*** CORRECT ***");
  app.SendKeys("\x03");  // ends as an interrupt, and so does the shell's fg
  EXPECT_EQ(app.WaitForExit(), 128 + SIGINT);
}

// The banner of a name given on the command line pauses without waiting for a
// key: Ctrl-Z stops the trainer there and then, and `fg` shows the banner again.
TEST_F(SuspendTerminal, CtrlZOnTheBannerStopsAtOnceAndFgShowsTheBanner) {
  e2e::PtySession app(ShellStartingTheTrainer());
  ASSERT_TRUE(app.Started());
  while (app.Text(2).find("KELVARON 3") == std::string::npos)
    ASSERT_FALSE(app.WaitForReady(std::chrono::milliseconds(10))) << "a wait for a key before the banner";
  const std::vector<std::string> banner = Screen(app);

  app.SendKeys("\x1a");
  ASSERT_TRUE(app.WaitForReady());  // the shell's marker, not the new-user question's
  std::string shown;
  for (const std::string& row : Screen(app)) shown += e2e::TrimRight(row) + "\n";
  EXPECT_NE(shown.find("stopped 148\nicanon echo"), std::string::npos) << shown;

  // The banner again, for what is left of its pause, before the new-user question.
  app.SendKeys("\r");
  bool asked = false;
  for (int waits = 0; !asked && Screen(app) != banner && waits < 500; ++waits)
    asked = app.WaitForReady(std::chrono::milliseconds(10));
  EXPECT_FALSE(asked) << "the new-user question came before the banner";
  EXPECT_EQ(Screen(app), banner);
  ASSERT_TRUE(asked || app.WaitForReady());
  app.SendKeys("\x03");
  EXPECT_EQ(app.WaitForExit(), 128 + SIGINT);
}

}  // namespace
