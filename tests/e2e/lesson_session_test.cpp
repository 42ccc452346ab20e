// SPDX-License-Identifier: GPL-3.0-or-later
// A new user's whole New Word Review session in a real terminal: review,
// recognition drill, verdicts, score screen, error practice and the completed
// session, then the lesson file and the history log, column by column.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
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

using e2e::kDelete;

namespace fs = std::filesystem;

// Foreign word, class, English, clue, definition 1, definition 2, tag; UTF-8.
constexpr const char* kVocabulary =
    "s\xc3\xa9lo\tintj\thello\tsay low\ta greeting for any hour\t\tgr\n"
    "vanu\tintj\tgoodbye\tthe van drives off\tsaid when two people part\t\tgr\n"
    "kaf\xc3\xa9\tnoun\tcaf\xc3\xa9\ta coffee place\twhere coffee is drunk\t\thm\n"
    "si\tparticle\tyes\tsee? yes!\tagrees with what was said\t\tfn\n"
    "vo\tparticle\tno\tvo means no go\tanswers no\t\tfn\n"
    "ven\tpron\tI\tVen the vendor\tthe one who speaks\t\tpr\n";

// Word asked (as the screen shows it) -> the English the learner types.
const std::map<std::string, std::string> kAnswers{
    {"s\xc3\xa9lo", "hello"}, {"vanu", "goodbye"}, {"kaf\xc3\xa9", "caf\xc3\xa9"}, {"si", "yes"}};
constexpr const char* kMissed = "vanu";  // answered wrongly in the New Word lesson

// The word asked on a drill screen: columns 1-20 of row 5, which may hold UTF-8.
std::string WordAsked(const e2e::PtySession& app) {
  const std::string row = app.Text(5);
  return TrimRight(row.substr(0, row.find("SELMA'O")));
}

using e2e::ReadAll;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class LessonSessionTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kelvaron_e2e_lesson_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "words.tsv") << kVocabulary;
    const std::string command = std::string("'") + e2e::BuildPath("kelvaron-vocab") + "' build '" + (folder_ / "words.tsv").string() +
                                "' --dir '" + folder_.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Answers the drill's questions; returns how many were asked.
  int AnswerQuestions(e2e::PtySession& app, bool errorsLesson) {
    int asked = 0;
    while (Columns(app, 23, 1).rfind("Move with ARROWs", 0) == 0) {
      ++asked;
      const std::string word = WordAsked(app);
      const auto answer = kAnswers.find(word);
      EXPECT_NE(answer, kAnswers.end()) << word;
      if (answer == kAnswers.end()) return asked;
      const bool right = errorsLesson || word != kMissed;
      Type(app, right ? answer->second : "farewell");
      Type(app, "\r");
      EXPECT_EQ(Columns(app, 15, 1, 26), right ? "*** CORRECT ***" : "No. The correct answer is:") << word;
      if (!right) {
        EXPECT_EQ(Columns(app, 18, 1, 20), "goodbye");
        EXPECT_EQ(Columns(app, 18, 25), "CLUE WORD: the van drives off");
      }
      EXPECT_EQ(Columns(app, 23, 1), " Hit any key to continue, * to end");
      Type(app, " ");
    }
    return asked;
  }

  fs::path folder_;
};

TEST_F(LessonSessionTerminal, NewUserPlaysAWholeNewWordReviewSession) {
  e2e::ProgramOptions options;
  options.path = e2e::BuildPath("kelvaron");
  options.args = {"anna"};
  options.workingDir = folder_.string();
  e2e::PtySession app(options);
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.WaitForReady());  // the new-user question, after the banner's pause
  ASSERT_NE(app.Text(3).find("Create it? (Y/N):"), std::string::npos);
  Type(app, "\t4");  // groups of 4 new words: "20" becomes "40", then DEL
  Press(app, kDelete);
  Type(app, "\r");

  // The lesson menu at once: the first New Word group comes next.
  ASSERT_EQ(Columns(app, 1, 9, 13), "LESSON STATUS");
  EXPECT_EQ(Columns(app, 9, 1, 54), "   New Word              6  <--NEXT      0");
  Type(app, "1\r");

  // The review of the four new words, then the drill.
  EXPECT_NE(app.Text(1).find("REVIEW"), std::string::npos);
  Type(app, "*");
  EXPECT_EQ(Columns(app, 1, 16), "0% correct on New Word recognition");
  EXPECT_EQ(Columns(app, 2, 16), "0 correct out of 0 with 4 left");
  EXPECT_EQ(Columns(app, 10, 1), "Type the ENGLISH translation");
  EXPECT_EQ(AnswerQuestions(app, false), 4);

  EXPECT_EQ(Columns(app, 1, 16), "Your score was 75% correct on New Word recognition");
  EXPECT_EQ(Columns(app, 2, 16), "3 correct out of 4");
  EXPECT_EQ(Columns(app, 15, 5), " Hit any key to continue");
  Type(app, " ");

  // Its errors come next: reviewed, then practised six times in a row.
  EXPECT_EQ(Columns(app, 9, 1, 54), "   New Word              2  NEXT-->      1");
  Type(app, "1\r");
  EXPECT_NE(app.Text(1).find("REVIEW"), std::string::npos);
  Type(app, "*");
  EXPECT_EQ(Columns(app, 1, 16), "Practice 1 New Word Recognize Errors 6 times");
  EXPECT_EQ(AnswerQuestions(app, true), 6);

  // The session is complete: the error words are released at once.
  EXPECT_EQ(Columns(app, 23, 1), "You have completed session 1.  Use option #1 to start the next session.");
  EXPECT_EQ(app.CellAt(23, 1).fg, 10);  // emphasized
  EXPECT_EQ(Columns(app, 7, 1, 54), "   Recognized 1x         3  <--NEXT      0");
  EXPECT_EQ(Columns(app, 8, 1, 54), "   Drop Back             1               0");
  Type(app, "*");  // leave the lesson menu
  app.SendKeys("*");  // and the program
  ASSERT_EQ(app.WaitForExit(), 0);

  // The lesson file: header fields by offset, then the six pile entries.
  const std::string file = ReadAll(folder_ / "annal.kv3");
  ASSERT_EQ(file.size(), 2 * storage::kBlockSize);
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  EXPECT_EQ(storage::GetInt16(bytes, 0), 1);   // Session
  EXPECT_EQ(bytes[2], 1);                      // SessionType: New Word Review
  EXPECT_EQ(storage::GetInt16(bytes, 3), 14);  // LastPile: the New Word errors
  EXPECT_EQ(storage::GetInt16(bytes, 5), 0);   // OverflowPile
  EXPECT_EQ(storage::GetInt16(bytes, 7), 1);   // NewWordLessons: one group still to come
  EXPECT_EQ(storage::GetInt16(bytes, 9), 2);   // BlockCount
  const int piles[15] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 2, 0};
  for (int p = 1; p <= 14; ++p) EXPECT_EQ(storage::GetInt16(bytes, 11 + 2 * (p - 1)), piles[p]) << "pile " << p;
  EXPECT_EQ(storage::GetInt16(bytes, 115), 6);  // TotalWords
  EXPECT_EQ(storage::GetInt16(bytes, 117), 0);  // OverflowBatch
  EXPECT_EQ(storage::GetInt16(bytes, 124), 6);  // PracticeErrors
  EXPECT_EQ(storage::GetInt16(bytes, 130), 4);  // NewWordsPerLesson
  EXPECT_EQ(storage::GetInt16(bytes, 238), 1);  // TotalSessions
  EXPECT_EQ(storage::GetInt16(bytes, 259), 0);  // SkippedNewWordSessions

  struct Entry {
    int pile, due, errorReleases;
  };
  const Entry entries[6] = {{9, 1, 0}, {11, 1, 1}, {9, 1, 0}, {9, 1, 0}, {13, 2, 0}, {13, 2, 0}};
  for (int w = 1; w <= 6; ++w) {
    const auto e = bytes.subspan(storage::kBlockSize + 30 * static_cast<size_t>(w - 1), 30);
    const Entry& want = entries[w - 1];
    EXPECT_EQ(storage::GetInt16(e, 0), want.pile) << "word " << w;
    EXPECT_EQ(storage::GetInt16(e, 2), w);
    EXPECT_EQ(storage::GetInt16(e, 4), want.due) << "word " << w;
    EXPECT_EQ(e[6], 0);
    for (size_t at = 7; at <= 17; at += 2) EXPECT_EQ(storage::GetInt16(e, at), 0) << "first lesson at " << at;
    EXPECT_EQ(storage::GetInt16(e, 19), want.errorReleases) << "word " << w;
    for (size_t at = 21; at <= 27; at += 2) EXPECT_EQ(storage::GetInt16(e, at), 0) << "counter at " << at;
  }
  EXPECT_EQ(storage::GetInt16(bytes.subspan(storage::kBlockSize + 30 * 6, 30), 2), 0);  // the end of the entries

  // The history log: its five header lines, then one line per event.
  const std::vector<std::string> history = Lines(ReadAll(folder_ / "annah.kv3"));
  ASSERT_EQ(history.size(), 8u);
  const std::regex stamp(R"(\d\d/\d\d/\d{4} \d\d:\d\d)");
  auto expectEvent = [&](const std::string& line, const std::string& lesson, const std::string& counts,
                         const std::string& note) {
    ASSERT_EQ(line.size(), 80u);
    EXPECT_TRUE(std::regex_match(line.substr(0, 16), stamp)) << line;
    EXPECT_EQ(line.substr(16, 6), "     1");  // the session, ending in column 22
    EXPECT_EQ(line.substr(22, 2), "  ");
    EXPECT_EQ(line.substr(24, 15), lesson + std::string(15 - lesson.size(), ' '));
    EXPECT_EQ(line.substr(39, 18), counts.empty() ? std::string(18, ' ') : counts);
    EXPECT_EQ(line.substr(57, 2), "  ");
    EXPECT_EQ(line.substr(59), note + std::string(21 - note.size(), ' '));
  };
  expectEvent(history[5], "", "", "Lessons started");
  expectEvent(history[6], "New Word", "     3     4    75", "Recognition");
  expectEvent(history[7], "New Word", "", "Error Practice done");
}

// The learner's history log on a small disk that is full, the lesson file on
// another with room: the lesson's score line cannot be written, and the lesson
// is saved all the same before the error is shown.
class FullLogDiskTerminal : public LessonSessionTerminal {
 protected:
  void SetUp() override {
    LessonSessionTerminal::SetUp();
    if (HasFatalFailure()) return;
    // A mount namespace of this test program's own, so the small disk goes away with it.
    if (unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no mount namespace may be made here: " << std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      GTEST_SKIP() << "the mounts cannot be made private here: " << std::strerror(errno);
    disk_ = folder_ / "small";
    fs::create_directories(disk_);
    if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << std::strerror(errno);
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) umount2(disk_.c_str(), MNT_DETACH);
    LessonSessionTerminal::TearDown();
  }

  // Moves the log onto the small disk, behind a link of its name, grown by
  // copies of its last line until the end of its last block has room for one
  // line more but not two; then fills the disk.
  void LogOnTheFullDisk(size_t lineSize) {
    std::string log = ReadAll(folder_ / "annah.kv3");
    ASSERT_GE(log.size(), lineSize);
    const std::string last = log.substr(log.size() - lineSize);
    struct statvfs disk {};
    ASSERT_EQ(statvfs(disk_.c_str(), &disk), 0);
    const size_t block = disk.f_bsize;
    while (block - log.size() % block < lineSize || block - log.size() % block >= 2 * lineSize) log += last;
    std::ofstream(disk_ / "annah.kv3", std::ios::binary) << log;
    fs::remove(folder_ / "annah.kv3");
    fs::create_symlink(disk_ / "annah.kv3", folder_ / "annah.kv3");
    std::ofstream filler(disk_ / "filler", std::ios::binary);
    const std::string chunk(block, 'x');
    while (filler.write(chunk.data(), static_cast<std::streamsize>(chunk.size())) && filler.flush()) {
    }
    ASSERT_EQ(statvfs(disk_.c_str(), &disk), 0);
    ASSERT_EQ(disk.f_bavail, 0u) << "the small disk is full";
  }

  fs::path disk_;
  bool mounted_ = false;
};

TEST_F(FullLogDiskTerminal, ALessonWhoseLogLineCannotBeWrittenIsSavedAndTheErrorShown) {
  e2e::ProgramOptions options;
  options.path = e2e::BuildPath("kelvaron");
  options.args = {"anna"};
  options.workingDir = folder_.string();
  {
    e2e::PtySession app(options);  // a new learner with groups of 4, on the roomy disk
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.WaitForReady());
    Type(app, "\t4");
    Press(app, kDelete);
    Type(app, "\r");
    ASSERT_EQ(Columns(app, 1, 9, 13), "LESSON STATUS");
    Type(app, "*");
    app.SendKeys("*");
    ASSERT_EQ(app.WaitForExit(), 0);
  }
  constexpr size_t kLineSize = 82;  // 80 columns and CR LF
  LogOnTheFullDisk(kLineSize);
  const std::string logBefore = ReadAll(disk_ / "annah.kv3");

  e2e::PtySession app(options);
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.WaitForReady());  // the lesson status screen; "Lessons started" still fits
  ASSERT_EQ(Columns(app, 1, 9, 13), "LESSON STATUS");
  Type(app, "1\r*");
  EXPECT_EQ(AnswerQuestions(app, false), 4);
  EXPECT_EQ(Columns(app, 1, 16), "Your score was 75% correct on New Word recognition");
  app.SendKeys(" ");  // the score line fails, the lesson is saved, then the error
  EXPECT_EQ(app.WaitForExit(), 1);
  EXPECT_NE(app.AllOutput().find("File error 101. Disk write error - disk full"), std::string::npos);

  // The lesson's results: three words recognized, one in the New Word errors.
  const std::string file = ReadAll(folder_ / "annal.kv3");
  ASSERT_EQ(file.size(), 2 * storage::kBlockSize);
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  EXPECT_EQ(storage::GetInt16(bytes, 0), 1);   // Session
  EXPECT_EQ(storage::GetInt16(bytes, 3), 13);  // LastPile: the New Word lesson
  const int piles[15] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2, 1};
  for (int p = 1; p <= 14; ++p) EXPECT_EQ(storage::GetInt16(bytes, 11 + 2 * (p - 1)), piles[p]) << "pile " << p;
  for (int w = 1; w <= 4; ++w) {
    const int pile = storage::GetInt16(bytes.subspan(storage::kBlockSize + 30 * static_cast<size_t>(w - 1), 30), 0);
    EXPECT_EQ(pile, w == 2 ? 14 : 9) << "word " << w;
  }

  // The log holds the session's first line whole and nothing of the score line.
  const std::string log = ReadAll(disk_ / "annah.kv3");
  ASSERT_EQ(log.size(), logBefore.size() + kLineSize);
  EXPECT_EQ(log.substr(0, logBefore.size()), logBefore);
  EXPECT_NE(log.substr(logBefore.size()).find("Lessons started"), std::string::npos);
}

}  // namespace
