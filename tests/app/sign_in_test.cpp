// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, title banner, sign-in and shutdown, run on the in-memory console.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/command_line.h"
#include "app/sign_in.h"
#include "app/title.h"
#include "app_fixture.h"
#include "platform/files/file_lock.h"

namespace apptest {
namespace {

TEST(Banner, ThirteenFramedLinesWithTheTitleCentred) {
  const auto lines = app::BannerLines();
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), 69u) << line;
    EXPECT_EQ(line.front(), '*');
    EXPECT_EQ(line.back(), '*');
  }
  for (int row : {1, 4, 13}) EXPECT_EQ(lines[static_cast<size_t>(row - 1)], std::string(69, '*'));
  const std::string title = "KELVARON 3 OSTREL LEARNING";
  const size_t at = lines[1].find(title);
  ASSERT_NE(at, std::string::npos);
  const size_t left = at;
  const size_t right = 69 - at - title.size();
  EXPECT_LE(left > right ? left - right : right - left, 1u);
  EXPECT_NE(lines[2].find("Revision 3.0"), std::string::npos);
}

TEST(FileNames, FormedFromNameAndDrive) {
  struct Case {
    std::string name, drive, lessonFile, historyFile;
  };
  const Case cases[] = {
      {"abc", "b", "b:abcl.kv3", "b:abch.kv3"},
      {"abc", "B", "B:abcl.kv3", "B:abch.kv3"},        // the drive keeps its case
      {"  abc", "", "  abcl.kv3", "  abch.kv3"},      // leading blanks stay
      {"abc", " ", "abcl.kv3", "abch.kv3"},           // a blank drive is no drive
      {"abc", "\x01", "abcl.kv3", "abch.kv3"},        // nor is a code below the blank
      {"abc", "\x82", "\x82:abcl.kv3", "\x82:abch.kv3"},
      {"", "", "nonamel.kv3", "nonameh.kv3"},
      {"", "c", "c:nonamel.kv3", "c:nonameh.kv3"},
      {std::string(30, 'n'), "", std::string(30, 'n'), std::string(30, 'n')},  // cut to 30
      {std::string(25, 'n'), "d", "d:" + std::string(25, 'n') + "l.k", "d:" + std::string(25, 'n') + "h.k"},
  };
  for (const Case& c : cases) {
    const app::PersonalFileNames names = app::FormFileNames(c.name, c.drive);
    EXPECT_EQ(names.lessonFile, c.lessonFile) << "name '" << c.name << "' drive '" << c.drive << "'";
    EXPECT_EQ(names.historyFile, c.historyFile) << "name '" << c.name << "' drive '" << c.drive << "'";
  }
}

using StartUp = AppTest;

TEST_F(StartUp, NoParameterDrawsBannerThenSignInFormWithoutPause) {
  EXPECT_EQ(Run(), Ending::KeysRanOut);
  ASSERT_EQ(console.shownAtRead.size(), 1u);
  const VideoMemory& screen = console.shownAtRead[0];
  EXPECT_TRUE(console.delays.empty());
  const auto banner = app::BannerLines();
  for (int row = 1; row <= 13; ++row) {
    EXPECT_EQ(RowText(screen, row, 5, 69), banner[static_cast<size_t>(row - 1)]) << "row " << row;
    EXPECT_EQ(Attr(screen, row, 5), 0x02);
  }
  EXPECT_EQ(RowText(screen, 16, 1, 40), "Enter your name (7 characters maximum): ");
  EXPECT_EQ(RowText(screen, 18, 1, 61), "What drive for your lesson data (blank for default drive)? : ");
  EXPECT_EQ(RowText(screen, 20, 1, 57), "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done.");
  EXPECT_EQ(Attr(screen, 16, 1), 0x02);
  for (int col = 41; col <= 47; ++col) EXPECT_EQ(Attr(screen, 16, col), 0x20);
  EXPECT_EQ(Attr(screen, 16, 48), 0x02);
  EXPECT_EQ(Attr(screen, 18, 62), 0x20);
  for (int row : {1, 14, 25}) EXPECT_EQ(Attr(screen, row, 80), 0x02) << "row " << row;  // cleared for the banner
  EXPECT_EQ(screen.cursorRow, 16);
  EXPECT_EQ(screen.cursorCol, 41);
}

// A name the command line could not give (a character outside the PC's set) is
// refused on the sign-in form's message line; the form asks for another.
TEST_F(StartUp, ARefusedNameIsToldOnTheMessageLineOnce) {
  const std::string message = app::RefusedNameMessage("U+0141");
  console.Type("abc\r");
  EXPECT_EQ(Run({}, message), Ending::KeysRanOut);
  ASSERT_GE(console.shownAtRead.size(), 1u);
  const VideoMemory& screen = console.shownAtRead[0];
  EXPECT_EQ(RowText(screen, 22, 1, 80), message + std::string(80 - message.size(), ' '));
  EXPECT_EQ(Attr(screen, 22, 1), 0x0A);
  EXPECT_EQ(RowText(screen, 16, 1, 47), "Enter your name (7 characters maximum):        ");
  EXPECT_EQ(screen.cursorRow, 16);
  EXPECT_EQ(screen.cursorCol, 41);
  EXPECT_EQ(session.lessonFileName, "abcl.kv3");
}

TEST_F(StartUp, AFullNameLeavesTheCursorPastItsField) {
  console.Type("ABCDEFG");
  EXPECT_EQ(Run(), Ending::KeysRanOut);
  const VideoMemory& screen = console.shownAtRead.back();
  EXPECT_EQ(RowText(screen, 16, 41, 7), "ABCDEFG");
  EXPECT_EQ(screen.cursorRow, 16);
  EXPECT_EQ(screen.cursorCol, 48);
}

TEST_F(StartUp, CommandLineNameKeepsSevenLettersPausesAndOpensTheLessonMenu) {
  WriteLessonFile(folder() / "ABCDEFGl.kv3");
  console.Type("**");  // leave the lesson menu, then the main menu
  EXPECT_EQ(Run({"ABCDEFGHI"}), Ending::Exited);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(session.userName, "ABCDEFG");
  EXPECT_EQ(session.lessonFileName, "ABCDEFGl.kv3");
  EXPECT_EQ(session.historyFileName, "ABCDEFGh.kv3");
  ASSERT_EQ(console.delays, std::vector<int>{2000});
  EXPECT_EQ(RowText(console.delayScreens[0], 2, 5, 69), app::BannerLines()[1]);  // the banner stays up
  EXPECT_EQ(console.delayScreens[0].cursorRow, 13);  // on the banner's last line
  EXPECT_EQ(console.delayScreens[0].cursorCol, 5);
  EXPECT_TRUE(RowBlank(console.delayScreens[0], 16));                         // no sign-in form
  ASSERT_GE(console.shownAtRead.size(), 2u);
  // The lesson menu asks first; the main menu only when it has ended.
  EXPECT_NE(RowText(console.shownAtRead.front(), 1, 32, 9), "MAIN MENU");
  EXPECT_EQ(RowText(console.shownAtRead.back(), 1, 32, 9), "MAIN MENU");
  EXPECT_EQ(RowText(console.shownAtRead.back(), 2, 36, 7), "ABCDEFG");
}

TEST_F(StartUp, CommandLineNameOfANewUserWhoDeclinesIsAskedAgainThenCancels) {
  console.Type("N\r");  // do not create the lesson data
  console.Type("*");    // cancel the repeated question
  EXPECT_EQ(Run({"zed"}), Ending::Exited);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(console.shownAtRead.size(), 3u);
  EXPECT_EQ(RowText(console.shownAtRead[2], 1, 32, 28), "BUILD INDIVIDUAL LESSON FILE");
  for (const VideoMemory& screen : console.shownAtRead) EXPECT_NE(RowText(screen, 16, 1, 10), "Enter your");
  EXPECT_FALSE(std::filesystem::exists(folder() / "zedl.kv3"));
}

// A new user signs in through the form, accepts the lesson file and reaches the menu.
TEST_F(StartUp, NewUserFileNamesAndMenuName) {
  struct Case {
    std::string typed;  // keys on the sign-in form
    std::string userName, lessonFile, historyFile, menuName;
    std::filesystem::path builtFile;  // relative to the scratch folder
  };
  const Case cases[] = {
      {"abc  \tb\r", "abc", "b:abcl.kv3", "b:abch.kv3", "b:abc", "drive_b/abcl.kv3"},
      {"  abc\r", "  abc", "  abcl.kv3", "  abch.kv3", "  abc", "  abcl.kv3"},
      {"\r", "", "nonamel.kv3", "nonameh.kv3", "noname", "nonamel.kv3"},
      {"x\t \r", "x", "xl.kv3", "xh.kv3", "x", "xl.kv3"},  // a blank drive is no drive
      {"j.r\r", "j.r", "j.rl.kv3", "j.rh.kv3", "j.r", "j.rl.kv3"},  // a "." in the name is shown
  };
  std::filesystem::create_directories(folder() / "drive_b");
  setenv("KELVARON_DRIVE_B", (folder() / "drive_b").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lessonFile);
    console.shownAtRead.clear();
    console.Type(c.typed);
    console.Type("\r");  // create it: answer Y, 20 New Words per lesson
    console.Type("*");   // leave the main menu
    ASSERT_EQ(Run(), Ending::Exited);
    EXPECT_EQ(session.userName, c.userName);
    EXPECT_EQ(session.lessonFileName, c.lessonFile);
    EXPECT_EQ(session.historyFileName, c.historyFile);
    EXPECT_TRUE(std::filesystem::exists(folder() / c.builtFile));
    const VideoMemory& menu = console.shownAtRead.back();
    EXPECT_EQ(RowText(menu, 1, 32, 9), "MAIN MENU");
    EXPECT_EQ(RowText(menu, 2, 30, 5) + RowText(menu, 2, 36, 7), "Name:" + (c.menuName + "       ").substr(0, 7));
  }
}

TEST_F(StartUp, DecliningTheLessonFileAsksAgainOnAClearedScreenWithTheAnswers) {
  std::filesystem::create_directories(folder() / "drive_b");
  setenv("KELVARON_DRIVE_B", (folder() / "drive_b").c_str(), 1);
  console.Type("abc\tb\r");
  console.Type("N\r");
  console.Type("*");
  EXPECT_EQ(Run(), Ending::Exited);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(console.shownAtRead.size(), 9u);
  const VideoMemory& again = console.shownAtRead.back();
  for (int row = 1; row <= 13; ++row) EXPECT_TRUE(RowBlank(again, row)) << "row " << row;
  EXPECT_EQ(RowText(again, 16, 1, 47), "Enter your name (7 characters maximum): abc    ");
  EXPECT_EQ(RowText(again, 18, 62, 1), "b");
  EXPECT_EQ(again.cursorRow, 16);
  EXPECT_EQ(again.cursorCol, 41);
  EXPECT_FALSE(std::filesystem::exists(folder() / "drive_b" / "abcl.kv3"));
}

TEST_F(StartUp, KeyHelpOnSignInRedrawsTheFormWithoutTheBanner) {
  console.Type("ab");
  console.PressExtended(kAltH);
  console.PressExtended(0x44);  // F10 leaves the key help like any key
  EXPECT_EQ(Run(), Ending::KeysRanOut);
  ASSERT_EQ(console.shownAtRead.size(), 5u);
  EXPECT_EQ(RowText(console.shownAtRead[3], 1, 15, 15), "KEY ASSIGNMENTS");
  const VideoMemory& back = console.shownAtRead[4];
  for (int row = 1; row <= 13; ++row) EXPECT_TRUE(RowBlank(back, row)) << "row " << row;
  EXPECT_EQ(RowText(back, 16, 41, 7), "ab     ");
  EXPECT_EQ(back.cursorRow, 16);
  EXPECT_EQ(back.cursorCol, 41);
}

TEST_F(StartUp, CancelOnSignInClearsTheScreenInTheStartAttribute) {
  for (const char cancel : {'*', kEsc}) {
    platform::SetTextAttr(0x1E);
    console.Type("abc");
    console.keys.push_back({static_cast<uint8_t>(cancel), 0});
    ASSERT_EQ(Run(), Ending::Exited);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(keptScreen);
    EXPECT_TRUE(session.quitRequested);
    EXPECT_TRUE(session.lessonFileName.empty());
    for (const platform::Cell& cell : console.finalScreen.cells) {
      ASSERT_EQ(cell, (platform::Cell{' ', 0x1E}));
    }
    EXPECT_FALSE(std::filesystem::exists(folder() / "abcl.kv3"));
  }
}

// While another trainer holds a learner, signing in as that learner is refused
// on the sign-in screen's message line and the learner's files stay untouched;
// another name then signs in as usual.
TEST_F(StartUp, ALearnerInUseOnAnotherTerminalIsRefusedOnTheMessageLine) {
  WriteLessonFile(folder() / "abcl.kv3");
  WriteLessonFile(folder() / "zedl.kv3");
  const storage_test::Bytes before = storage_test::ReadFileBytes(folder() / "abcl.kv3");
  platform::FileLock otherTrainer;
  ASSERT_EQ(otherTrainer.Take("abcl.lck").outcome, platform::LockOutcome::Taken);
  const std::string message =
      "Lesson data for abc is in use on another terminal (process " + std::to_string(getpid()) + ").";

  // By the command line: asked for with the form, the name kept in it.
  console.Type("*");
  EXPECT_EQ(Run({"abc"}), Ending::Exited);
  ASSERT_EQ(console.shownAtRead.size(), 1u);
  EXPECT_EQ(RowText(console.shownAtRead[0], 16, 41, 7), "abc    ");
  EXPECT_EQ(RowText(console.shownAtRead[0], 22, 1, static_cast<int>(message.size())), message);
  EXPECT_EQ(Attr(console.shownAtRead[0], 22, 1), 0x0A);  // emphasized, as every message line
  EXPECT_EQ(storage_test::ReadFileBytes(folder() / "abcl.kv3"), before);
  EXPECT_FALSE(std::filesystem::exists(folder() / "abch.kv3"));

  // On the form: refused, then another learner signs in and the message is gone.
  console.shownAtRead.clear();
  console.Type("abc\r");
  console.Type(std::string(3, '\b') + "zed\r");
  EXPECT_EQ(Run(), Ending::KeysRanOut);
  ASSERT_GE(console.shownAtRead.size(), 3u);
  EXPECT_TRUE(RowBlank(console.shownAtRead.front(), 22));
  const auto refused = std::find_if(console.shownAtRead.begin(), console.shownAtRead.end(), [&](const VideoMemory& shown) {
    return RowText(shown, 22, 1, static_cast<int>(message.size())) == message;
  });
  ASSERT_NE(refused, console.shownAtRead.end()) << "the refusal is shown";
  EXPECT_EQ(RowText(*refused, 16, 41, 7), "abc    ") << "with the name kept";
  EXPECT_EQ(session.lessonFileName, "zedl.kv3");
  EXPECT_TRUE(session.learnerLock.Held());
  EXPECT_EQ(storage_test::ReadFileBytes(folder() / "abcl.kv3"), before);

  // Once the other trainer has ended, the learner signs in.
  otherTrainer.Release();
  console.shownAtRead.clear();
  console.Type("abc\r");
  EXPECT_EQ(Run(), Ending::KeysRanOut);
  EXPECT_EQ(session.lessonFileName, "abcl.kv3");
}

// A name that never gets its lesson file leaves no lock file behind: declined,
// cancelled or left with quick quit on the new-user screen; one that does keeps
// its lock for the session.
TEST_F(StartUp, ANewLearnerWhoNeverComesToBeLeavesNoLockFile) {
  const std::vector<std::vector<platform::KeyPair>> leavings{
      {{'N', 0}, {'\r', 0}, {'*', 0}}, {{'*', 0}}, {{0, kAltQ}}};
  for (const std::vector<platform::KeyPair>& keys : leavings) {
    console.keys.assign(keys.begin(), keys.end());
    EXPECT_EQ(Run({"zed"}), Ending::Exited);
    EXPECT_FALSE(std::filesystem::exists(folder() / "zedl.kv3"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "zedl.lck")) << "after key " << int{keys[0].ch};
  }
  console.Type("\r**");  // built; the lesson menu and the main menu left
  EXPECT_EQ(Run({"zed"}), Ending::Exited);
  EXPECT_TRUE(std::filesystem::exists(folder() / "zedl.kv3"));
  EXPECT_TRUE(std::filesystem::exists(folder() / "zedl.lck"));
  EXPECT_TRUE(session.learnerLock.Held());
}

// Lesson data that cannot be saved is told at sign-in, before any lesson.
TEST_F(StartUp, ALearnerWhoseFileCannotBeSavedIsToldAtSignIn) {
  WriteLessonFile(folder() / "abcl.kv3");
  ASSERT_EQ(chmod((folder() / "abcl.kv3").c_str(), 0444), 0);
  platform::SetExitNote({});
  EXPECT_EQ(Run({"abc"}), Ending::Exited);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(platform::ExitNote(), "kelvaron: " + (folder() / "abcl.kv3").string() +
                                      ": file error 5: File access denied - invalid i/o mode: lesson data cannot be "
                                      "saved there");
  for (const VideoMemory& screen : console.shownAtRead) EXPECT_NE(RowText(screen, 1, 1, 80).find("LESSON"), 0u);
  chmod((folder() / "abcl.kv3").c_str(), 0644);
}

TEST_F(StartUp, SignInRemovesTheLeftoversOfKilledSaves) {
  WriteLessonFile(folder() / "abcl.kv3");
  const std::time_t longAgo = std::time(nullptr) - 3600;
  const struct timespec times[2] = {{longAgo, 0}, {longAgo, 0}};
  for (const char* name : {".abcl.kv3.new-Q1w2E3", ".abch.kv3.new-Q1w2E3", ".abcl.bak.new-Q1w2E3", ".zedl.kv3.new-Q1w2E3"}) {
    storage_test::WriteFileBytes(folder() / name, storage_test::Bytes(512, 1));
    ASSERT_EQ(utimensat(AT_FDCWD, (folder() / name).c_str(), times, 0), 0);
  }
  console.Type("abc\r");
  EXPECT_EQ(Run(), Ending::KeysRanOut);
  for (const char* name : {".abcl.kv3.new-Q1w2E3", ".abch.kv3.new-Q1w2E3", ".abcl.bak.new-Q1w2E3"})
    EXPECT_FALSE(std::filesystem::exists(folder() / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(folder() / ".zedl.kv3.new-Q1w2E3")) << "another learner's";
}

}  // namespace
}  // namespace apptest
