// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in a pseudo-terminal: banner, sign-in, key help, quick quit,
// leaving, a new user's first main menu, stored colours, drives and file errors.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "screen/menu.h"
#include "storage/bytes.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

using e2e::Type;

using e2e::kAltH;
using e2e::kAltQ;

namespace fs = std::filesystem;

using e2e::ShellQuoted;

int ShellStatus(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using e2e::ReadAll;

class AppTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / ("kelvaron_e2e_app_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The sample vocabulary, built into the scratch folder by the vocabulary tool.
  void MakeVocabulary() {
    const std::string command = ShellQuoted(e2e::BuildPath("kelvaron-vocab")) + " build " +
                                ShellQuoted(std::string(KELVARON_SOURCE_DIR) + "/data/ostrel.tsv") + " --dir " +
                                ShellQuoted(folder_.string()) + " >/dev/null";
    ASSERT_EQ(ShellStatus(command), 0);
    ASSERT_TRUE(fs::exists(folder_ / "KELDATA.KV3"));
  }

  std::unique_ptr<e2e::PtySession> Start(std::vector<std::string> args = {}, std::vector<std::string> env = {}) {
    return e2e::StartTrainer(folder_, std::move(args), std::move(env));
  }

  // Signs a new user in with the sign-in keys given and accepts the lesson file.
  std::unique_ptr<e2e::PtySession> NewUserAtMainMenu(const std::string& signInKeys,
                                                     std::vector<std::string> env = {}) {
    auto app = Start({}, std::move(env));
    EXPECT_TRUE(app->WaitForReady());
    Type(*app, signInKeys);
    EXPECT_NE(app->Text(1).find("BUILD INDIVIDUAL LESSON FILE"), std::string::npos) << app->Text(1);
    Type(*app, "\r");
    return app;
  }

  // The trainer started by a shell that has printed a line first, on a terminal
  // of type `term` (xterm-256color has an alternate screen, linux none).
  std::unique_ptr<e2e::PtySession> StartAfterShellOutput(std::string term = "xterm-256color") {
    e2e::ProgramOptions options;
    options.path = "/bin/sh";
    options.args = {"-c", "printf 'earlier output of the shell\\n'; exec \"$0\"", e2e::BuildPath("kelvaron")};
    options.workingDir = folder_.string();
    options.term = std::move(term);
    auto app = std::make_unique<e2e::PtySession>(options);
    EXPECT_TRUE(app->Started());
    return app;
  }

  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

void ExpectColour(const e2e::PtySession& app, int row, int col, int attr) {
  const e2e::ScreenCell cell = app.CellAt(row, col);
  EXPECT_EQ(cell.fg, attr & 0x0F) << "row " << row << " col " << col;
  EXPECT_EQ(cell.bg, (attr >> 4) & 0x07) << "row " << row << " col " << col;
}

TEST_F(AppTerminal, BannerAndSignInFormInTheDefaultColours) {
  MakeVocabulary();
  auto app = Start();
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_EQ(app->Text(1).substr(4, 69), std::string(69, '*'));
  EXPECT_NE(app->Text(2).find("KELVARON 3 OSTREL LEARNING"), std::string::npos) << app->Text(2);
  EXPECT_EQ(app->Text(16).substr(0, 40), "Enter your name (7 characters maximum): ");
  EXPECT_EQ(app->Text(18).substr(0, 61), "What drive for your lesson data (blank for default drive)? : ");
  ExpectColour(*app, 2, 5, 0x02);
  ExpectColour(*app, 16, 1, 0x02);
  for (int col = 41; col <= 47; ++col) ExpectColour(*app, 16, col, 0x20);
  ExpectColour(*app, 18, 62, 0x20);
  EXPECT_EQ(app->Cursor(), (e2e::CursorPosition{16, 41}));
  app->SendKeys("*");
  EXPECT_EQ(app->WaitForExit(), 0);
}

TEST_F(AppTerminal, KeyHelpShowsItsBoxAndReturnsToTheForm) {
  MakeVocabulary();
  auto app = Start();
  ASSERT_TRUE(app->WaitForReady());
  Type(*app, "ab");
  app->SendKeys(kAltH);
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_NE(app->Text(1).find("KEY ASSIGNMENTS"), std::string::npos) << app->Text(1);
  EXPECT_EQ(app->CellAt(17, 1).ch, U'\u2554');  // code page 437 0xC9, the double-line corner
  EXPECT_EQ(app->CellAt(17, 2).ch, U'\u2550');
  app->SendKeys("x");
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_EQ(app->Text(2), std::string(80, ' '));  // no banner any more
  EXPECT_EQ(app->Text(16).substr(0, 47), "Enter your name (7 characters maximum): ab     ");
  EXPECT_EQ(app->Cursor(), (e2e::CursorPosition{16, 41}));
  app->SendKeys(kAltQ);
  EXPECT_EQ(app->WaitForExit(), 0);
}

// Where the terminal has no alternate screen, DONE stays on its one screen.
TEST_F(AppTerminal, QuickQuitLeavesDoneAndEndsWithStatusZero) {
  MakeVocabulary();
  auto app = StartAfterShellOutput("linux");
  ASSERT_TRUE(app->WaitForReady());
  app->SendKeys(kAltQ);
  EXPECT_EQ(app->WaitForExit(), 0);
  EXPECT_EQ(app->Text(12).substr(37, 4), "DONE");
  ExpectColour(*app, 12, 38, 0x02);
  for (int row : {1, 11, 13, 25}) EXPECT_EQ(app->Text(row), std::string(80, ' ')) << "row " << row;
}

constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";

// Every ending leaves the alternate screen, and the shell's earlier output is
// there again as it was; what the program showed last was drawn before it left.
TEST_F(AppTerminal, EveryEndingGivesTheShellsScreenBack) {
  MakeVocabulary();
  struct Case {
    const char* ending;
    std::string keys;  // none: ended by SIGTERM
    int status;
    const char* lastShown;  // drawn on the alternate screen just before leaving it
  };
  const Case cases[] = {
      {"ESC at sign-in", "\x1b", 0, "Enter your name"},
      {"quick quit", kAltQ, 0, "DONE"},
      {"SIGTERM", "", 128 + SIGTERM, "Enter your name"},
  };
  for (const Case& c : cases) {
    auto app = StartAfterShellOutput();
    ASSERT_TRUE(app->WaitForReady()) << c.ending;
    if (c.keys.empty()) kill(app->Pid(), SIGTERM);
    else app->SendKeys(c.keys);
    EXPECT_EQ(app->WaitForExit(), c.status) << c.ending;
    EXPECT_EQ(app->Text(1).rfind("earlier output of the shell", 0), 0u) << c.ending << ": " << app->Text(1);
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(app->Text(row), std::string(80, ' ')) << c.ending << ", row " << row;
    const std::string& output = app->AllOutput();
    const size_t leave = output.rfind(kLeaveAlternateScreen);
    ASSERT_NE(leave, std::string::npos) << c.ending;
    EXPECT_LT(output.rfind(c.lastShown), leave) << c.ending;
    EXPECT_EQ(output.find("\x1b[H\x1b[2J", leave), std::string::npos) << c.ending << ": nothing cleared after leaving";
  }
}

TEST_F(AppTerminal, EscapeOnTheSignInFormEndsTheProgram) {
  MakeVocabulary();
  auto app = Start();
  ASSERT_TRUE(app->WaitForReady());
  app->SendKeys("\x1b");
  EXPECT_EQ(app->WaitForExit(), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(app->Text(row), std::string(80, ' ')) << "row " << row;
  EXPECT_FALSE(fs::exists(folder() / "nonamel.kv3"));
}

TEST_F(AppTerminal, AnAccentedLetterTypedInUtf8ShowsAsTyped) {
  MakeVocabulary();
  auto app = Start();
  ASSERT_TRUE(app->WaitForReady());
  Type(*app, "ren");
  app->SendKeys("\xc3\xa9");
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_EQ(app->Text(16).substr(40, 5), "ren\xc3\xa9");  // é is two bytes in the row's UTF-8
  EXPECT_EQ(app->Cursor(), (e2e::CursorPosition{16, 45}));
  app->SendKeys("*");
  EXPECT_EQ(app->WaitForExit(), 0);
}

TEST_F(AppTerminal, NewUserBuildsALessonFileAndReachesTheMainMenu) {
  MakeVocabulary();
  auto app = NewUserAtMainMenu("abc\r");
  EXPECT_NE(app->Text(1).find("MAIN MENU"), std::string::npos) << app->Text(1);
  EXPECT_EQ(app->Text(2).substr(29, 9), "Name: abc");
  ExpectColour(*app, 1, 32, 0x02);
  ExpectColour(*app, 4, 1, 0x0A);
  ExpectColour(*app, 4, 4, 0x02);
  ExpectColour(*app, 22, 30, 0x20);
  EXPECT_EQ(app->Cursor(), (e2e::CursorPosition{22, 30}));
  EXPECT_TRUE(fs::exists(folder() / "abcl.kv3"));
  app->SendKeys("*");
  EXPECT_EQ(app->WaitForExit(), 0);
}

TEST_F(AppTerminal, StoredColoursOfAUserShowOnTheMainMenu) {
  MakeVocabulary();
  {
    auto first = NewUserAtMainMenu("abc\r");
    first->SendKeys("*");
    ASSERT_EQ(first->WaitForExit(), 0);
  }
  // The colour fields of the header, block 0 bytes 132, 134 and 136.
  std::string file = ReadAll(folder() / "abcl.kv3");
  ASSERT_GE(file.size(), storage::kBlockSize);
  std::span<uint8_t> header(reinterpret_cast<uint8_t*>(file.data()), storage::kBlockSize);
  storage::PutInt16(header, 132, 0x1E);
  storage::PutInt16(header, 134, 0x1C);
  storage::PutInt16(header, 136, 0x4F);
  std::ofstream(folder() / "abcl.kv3", std::ios::binary) << file;

  auto app = Start();
  ASSERT_TRUE(app->WaitForReady());
  ExpectColour(*app, 16, 41, 0x20);  // sign-in stays in the defaults
  Type(*app, "abc\r");
  EXPECT_NE(app->Text(1).find("MAIN MENU"), std::string::npos) << app->Text(1);
  ExpectColour(*app, 1, 32, 0x1E);
  ExpectColour(*app, 25, 80, 0x1E);
  ExpectColour(*app, 4, 1, 0x1C);
  ExpectColour(*app, 22, 30, 0x4F);
  // The first key past the menu's table is refused.
  Type(*app, std::string(1, screen::KeyPastTheTable(app::MainMenuOptions())) + "\r");
  const app::MainMenuTexts texts = app::MenuTexts();
  EXPECT_EQ(app->Text(23).substr(0, texts.illegal.size), texts.illegal.view());
  ExpectColour(*app, 23, 1, 0x1C);
  app->SendKeys(kAltQ);
  EXPECT_EQ(app->WaitForExit(), 0);
  EXPECT_LT(app->AllOutput().rfind("DONE"), app->AllOutput().rfind(kLeaveAlternateScreen));
}

TEST_F(AppTerminal, AUserOnAMappedDriveIsNamedWithTheDrive) {
  MakeVocabulary();
  fs::create_directories(folder() / "drive_b");
  auto app = NewUserAtMainMenu("abc\tb\r", {"KELVARON_DRIVE_B=" + (folder() / "drive_b").string()});
  EXPECT_EQ(app->Text(2).substr(29, 11), "Name: b:abc");
  EXPECT_TRUE(fs::exists(folder() / "drive_b" / "abcl.kv3"));
  app->SendKeys("\x1b");
  EXPECT_EQ(app->WaitForExit(), 0);
}

// The file error's screen shows on the alternate screen; after it the shell's
// screen comes back, and the line on standard error follows below its output.
TEST_F(AppTerminal, AMissingWordFileIsReportedAndEndsWithStatusOne) {
  auto app = StartAfterShellOutput();  // no vocabulary in the folder
  ASSERT_TRUE(app->WaitForReady());
  Type(*app, "abc\r");
  app->SendKeys("\r");
  EXPECT_EQ(app->WaitForExit(), 1);
  const std::string& output = app->AllOutput();
  const size_t shown = output.find("File error 2. File not found");
  const size_t leave = output.rfind(kLeaveAlternateScreen);
  ASSERT_NE(shown, std::string::npos);
  ASSERT_NE(leave, std::string::npos);
  EXPECT_LT(shown, leave) << "the message is shown before the alternate screen is left";
  // After the restored terminal, one line names the file and what to do.
  const std::string noteText =
      "kelvaron: " + (folder() / "KELDATA.KV3").string() + ": file error 2: File not found; no vocabulary here";
  const size_t note = output.find(noteText);
  ASSERT_NE(note, std::string::npos) << output;
  EXPECT_GT(note, leave) << "the note comes after the screen's report";
  EXPECT_EQ(app->Text(1).rfind("earlier output of the shell", 0), 0u) << app->Text(1);
  EXPECT_EQ(app->Text(2).rfind(noteText.substr(0, 80), 0), 0u) << app->Text(2);
}

// Without an alternate screen the file error's message stays on the terminal.
TEST_F(AppTerminal, WithoutAnAlternateScreenAFileErrorStaysOnTheScreen) {
  auto app = StartAfterShellOutput("linux");
  ASSERT_TRUE(app->WaitForReady());
  Type(*app, "abc\r");
  app->SendKeys("\r");
  EXPECT_EQ(app->WaitForExit(), 1);
  bool shownAfterTheEnd = false;
  for (int row = 1; row <= 25; ++row)
    shownAfterTheEnd = shownAfterTheEnd || app->Text(row).find("File error 2. File not found") != std::string::npos;
  EXPECT_TRUE(shownAfterTheEnd) << "the message stays on the terminal";
}

// ALT with a key that has no letter never acts as ESC (which would end the
// program here); the glyphs of code page 437 below 20h are typed as themselves.
TEST_F(AppTerminal, AltChordsStayOnTheFormAndParagraphSignsAreTyped) {
  MakeVocabulary();
  auto app = Start();
  ASSERT_TRUE(app->WaitForReady());
  Type(*app, "ab");
  for (const char* chord : {"\x1b\x7f", "\x1b\r", "\x1b/", "\x1b,", "\x1b.", "\x1b*", "\x1b;"}) {
    app->SendKeys(chord);
    ASSERT_TRUE(app->WaitForReady()) << "the program ended on ALT+" << int(chord[1]);
  }
  app->SendKeys("\x1b ");
  ASSERT_TRUE(app->WaitForReady());
  app->SendKeys("\xc2\xa7");
  ASSERT_TRUE(app->WaitForReady());
  app->SendKeys("\xc2\xb6");
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_EQ(app->Text(16).substr(40, 7), "ab \xc2\xa7\xc2\xb6");
  EXPECT_EQ(app->Bells(), 0);
  app->SendKeys("*");
  EXPECT_EQ(app->WaitForExit(), 0);
}

TEST_F(AppTerminal, CommandLineOptions) {
  const std::string program = ShellQuoted(e2e::BuildPath("kelvaron"));
  const fs::path out = folder() / "out";
  const fs::path err = folder() / "err";
  const std::string redirect = " </dev/null >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());

  EXPECT_EQ(ShellStatus(program + " --help" + redirect), 0);
  EXPECT_EQ(ReadAll(out).rfind("Usage: kelvaron [--speak] [--voice NAME] [NAME]\n", 0), 0u) << ReadAll(out);
  // The version as GNU programs state it, with the licence.
  const std::string version =
      "kelvaron 3.0\n"
      "Copyright (C) 2024-2027 Kelvaron developers\n"
      "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n";
  EXPECT_EQ(ShellStatus(program + " --version" + redirect), 0);
  EXPECT_EQ(ReadAll(out), version);
  EXPECT_EQ(ShellStatus(program + " -V" + redirect), 0);
  EXPECT_EQ(ReadAll(out), version);
  const std::string usage =
      "Usage: kelvaron [--speak] [--voice NAME] [NAME]\n"
      "       kelvaron --report [D:]NAME [--format text|tsv|html]\n"
      "       kelvaron --undo [D:]NAME\n"
      "       kelvaron --where [D:]NAME\n"
      "       kelvaron --course NAME|--vocabulary DIR [OPTION]... [NAME]\n"
      "       kelvaron --courses\n"
      "       kelvaron --help | --version\n"
      "Try 'kelvaron --help' for more information.\n";
  EXPECT_EQ(ShellStatus(program + " -x" + redirect), 2);
  EXPECT_EQ(ReadAll(err), "kelvaron: unknown option '-x'\n" + usage);
  EXPECT_EQ(ReadAll(out), "");
  EXPECT_EQ(ShellStatus(program + " anna bert" + redirect), 2);
  EXPECT_EQ(ReadAll(err), "kelvaron: unexpected argument 'bert'\n" + usage);
  EXPECT_EQ(ShellStatus(program + " --report=" + redirect), 2);
  EXPECT_EQ(ReadAll(err), "kelvaron: option '--report' needs a NAME\n" + usage);
  EXPECT_EQ(ReadAll(out), "");
  // A learner without a lesson file: the folder looked in, and --where to ask.
  EXPECT_EQ(ShellStatus(program + " --report nobody" + redirect), 1);
  EXPECT_NE(ReadAll(err).find("kelvaron: nobodyl.kv3: File error 2. File not found in /"), std::string::npos)
      << ReadAll(err);
  EXPECT_NE(ReadAll(err).find("; 'kelvaron --where nobody' tells where"), std::string::npos) << ReadAll(err);
  EXPECT_EQ(ShellStatus(program + " --v anna" + redirect), 2);
  EXPECT_EQ(ReadAll(err).rfind("kelvaron: option '--v' is ambiguous; possibilities: '--version' '--voice' '--vocabulary'\n", 0), 0u)
      << ReadAll(err);
  EXPECT_EQ(ShellStatus(program + " anna" + redirect), 1);  // not a terminal
  const std::string why = ReadAll(err);
  EXPECT_EQ(why.rfind("kelvaron: ", 0), 0u) << why;
  EXPECT_EQ(why.find('\n'), why.size() - 1) << why;  // one line
  EXPECT_FALSE(fs::exists(folder() / "annal.kv3"));
}

// The help names the language of the vocabulary the trainer would use here.
TEST_F(AppTerminal, HelpNamesTheVocabularysLanguage) {
  const std::string build = ShellQuoted(e2e::BuildPath("kelvaron-vocab")) + " build " +
                            ShellQuoted(std::string(KELVARON_SOURCE_DIR) + "/data/ostrel.tsv") + " --dir " +
                            ShellQuoted(folder().string()) + " --language Fran\xc3\xa7" "ais >/dev/null";
  ASSERT_EQ(ShellStatus(build), 0);
  const fs::path out = folder() / "out";
  ASSERT_EQ(ShellStatus("cd " + ShellQuoted(folder().string()) + " && " + ShellQuoted(e2e::BuildPath("kelvaron")) + " -h >" +
                        ShellQuoted(out.string())),
            0);
  const std::string help = ReadAll(out);
  EXPECT_NE(help.find("Kelvaron 3, the Fran\xc3\xa7" "ais vocabulary trainer."), std::string::npos) << help;
  EXPECT_EQ(help.find("Ostrel"), std::string::npos) << help;
}

// A name from the command line that the PC's characters cannot spell is
// refused on the sign-in form; no file with "?" in its name is made.
TEST_F(AppTerminal, ANameOutsideThePcCharactersIsRefusedAtSignIn) {
  MakeVocabulary();
  auto app = Start({"\xc5\x81ukasz"});
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_EQ(e2e::Columns(*app, 22, 1), "Invalid Entry - U+0141 is not a PC character; please enter another name");
  ExpectColour(*app, 22, 1, 0x0A);
  EXPECT_EQ(app->Cursor(), (e2e::CursorPosition{16, 41}));
  app->SendKeys("\x1b");
  EXPECT_EQ(app->WaitForExit(), 0);
  for (const auto& entry : fs::directory_iterator(folder()))
    EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos) << entry.path();
}

// Under a locale that is not UTF-8, one line on standard error says what
// accented letters need, and the trainer runs as before.
TEST_F(AppTerminal, ALocaleWithoutUtf8IsToldOnStandardError) {
  MakeVocabulary();
  auto app = Start({}, {"LANG=C", "LC_ALL=C"});
  ASSERT_TRUE(app->WaitForReady());
  EXPECT_NE(app->Text(16).find("Enter your name"), std::string::npos);
  app->SendKeys("\x1b");
  EXPECT_EQ(app->WaitForExit(), 0);
  const std::string& output = app->AllOutput();
  const std::string notice = "kelvaron: accented letters need a UTF-8 locale, for example LANG=C.UTF-8\r\n";
  const size_t at = output.find(notice);
  ASSERT_NE(at, std::string::npos) << output.substr(0, 200);
  EXPECT_EQ(output.find(notice, at + 1), std::string::npos) << "one line";
  EXPECT_LT(at, output.find("\x1b[?1049h")) << "before the full-screen mode";
  EXPECT_EQ(app->Text(1).rfind("kelvaron: accented letters need a UTF-8 locale", 0), 0u) << app->Text(1);

  auto utf8 = Start();
  ASSERT_TRUE(utf8->WaitForReady());
  utf8->SendKeys("\x1b");
  EXPECT_EQ(utf8->WaitForExit(), 0);
  EXPECT_EQ(utf8->AllOutput().find("UTF-8 locale"), std::string::npos);
}

// A vocabulary from elsewhere keeps its learners' files in the data home, so
// that a learner started from another folder is the same learner; --where and
// --report find the files there too.
TEST_F(AppTerminal, ALearnerOfAVocabularyFromElsewhereIsFoundFromAnyFolder) {
  MakeVocabulary();
  const fs::path dataHome = folder() / "data";
  for (const char* sub : {"one", "two"}) fs::create_directories(folder() / sub);
  const std::vector<std::string> env = {"KELVARON_VOCABULARY=" + folder().string(), "XDG_DATA_HOME=" + dataHome.string()};
  {
    auto first = e2e::StartTrainer(folder() / "one", {}, env);
    ASSERT_TRUE(first->WaitForReady());
    Type(*first, "abc\r");
    EXPECT_NE(first->Text(1).find("BUILD INDIVIDUAL LESSON FILE"), std::string::npos) << first->Text(1);
    Type(*first, "\r");
    EXPECT_NE(first->Text(1).find("MAIN MENU"), std::string::npos) << first->Text(1);
    first->SendKeys("*");
    EXPECT_EQ(first->WaitForExit(), 0);
  }
  // The vocabulary's course is named after its folder and records where the vocabulary is.
  std::vector<fs::path> courses;
  for (const auto& entry : fs::directory_iterator(dataHome / "kelvaron")) courses.push_back(entry.path());
  ASSERT_EQ(courses.size(), 1u);
  const fs::path course = courses.front();
  EXPECT_EQ(course.filename().string().rfind("kelvaron_e2e_app_", 0), 0u) << course;
  EXPECT_TRUE(fs::exists(course / "abcl.kv3"));
  EXPECT_EQ(ReadAll(course / "COURSE.KV3"), fs::canonical(folder()).string() + "\n");
  EXPECT_EQ(fs::status(course).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(folder() / "one"));
  auto second = e2e::StartTrainer(folder() / "two", {}, env);
  ASSERT_TRUE(second->WaitForReady());
  Type(*second, "abc\r");
  EXPECT_NE(second->Text(1).find("MAIN MENU"), std::string::npos) << second->Text(1);
  second->SendKeys("*");
  EXPECT_EQ(second->WaitForExit(), 0);

  std::string prefix = "cd " + ShellQuoted((folder() / "two").string()) + " && KELVARON_VOCABULARY=" + ShellQuoted(folder().string()) +
                       " XDG_DATA_HOME=" + ShellQuoted(dataHome.string()) + " " + ShellQuoted(e2e::BuildPath("kelvaron"));
  const fs::path out = folder() / "out";
  EXPECT_EQ(ShellStatus(prefix + " --where abc >" + ShellQuoted(out.string())), 0);
  EXPECT_EQ(ReadAll(out), course.string() + "\n");
  EXPECT_EQ(ShellStatus(prefix + " --report abc >" + ShellQuoted(out.string())), 0);
  EXPECT_FALSE(ReadAll(out).empty());
  EXPECT_TRUE(fs::is_empty(folder() / "two"));
}

}  // namespace
