// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture of the lesson tests: a scratch folder holding a small vocabulary
// and a lesson file made with the storage codecs, a fixed clock, and a console
// whose learner answers what the screen asks.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lessons/drills.h"
#include "lessons/lesson.h"
#include "platform/console/console.h"
#include "platform/keys/keys.h"
#include "session/session.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_rows.h"

namespace lessons::testing {

// A console that, when its queued keys run out, asks `respond` for more with the
// screen as it stands; no keys then ends the run with platform::KeysExhausted.
class LearnerConsole final : public platform::ConsoleBackend {
 public:
  std::deque<platform::KeyPair> keys;
  std::function<void(LearnerConsole&, const platform::VideoMemory&)> respond;
  std::vector<platform::VideoMemory> screens;  // the screen at every key read

  platform::KeyPair ReadKey(const platform::VideoMemory& screen) override;
  void Bell() override {}
  void Delay(int, const platform::VideoMemory&) override {}
  void Flush(const platform::VideoMemory&) override {}
  [[noreturn]] void Exit(int code, bool keepScreen, const platform::VideoMemory&) override;

  void Type(std::string_view cp437);
  void Press(uint8_t ch, uint8_t ext = 0) { keys.push_back({ch, ext}); }
};

using screen_test::RowText;
std::string Trimmed(std::string text);

inline constexpr uint8_t kEnter = platform::keys::kEnter.ch;
inline constexpr uint8_t kEsc = platform::keys::kEscape.ch;
inline constexpr uint8_t kAltQ = platform::keys::kAltQ.ext;  // extended code

// What each kind of lesson screen looks like.
bool IsQuestion(const platform::VideoMemory& s);
bool IsVerdict(const platform::VideoMemory& s);
bool IsScore(const platform::VideoMemory& s);
bool IsReview(const platform::VideoMemory& s);
bool IsStatus(const platform::VideoMemory& s);

// Plays the lesson screens: answers each question right or wrong as `rightAnswer`
// decides, passes the verdicts, the score screen and the review, and at the
// status screen types the next of `menuChoices` ("*" leaves). `stopAtVerdict`
// makes it end the lesson with "*" on the verdict of that question (1-based). On the
// session type screen it types the next of `sessionTypes` and confirms with y;
// with none left, or when a letter is refused, it leaves with ESC.
struct Learner {
  std::map<std::string, std::string> answers;  // word asked -> right answer
  std::function<bool(const std::string& asked, int question, bool secondTry)> rightAnswer =
      [](const std::string&, int, bool) { return true; };
  std::vector<std::string> menuChoices{"*"};
  std::vector<std::string> sessionTypes;
  int stopAtVerdict = 0;

  int questions = 0;
  std::vector<std::string> asked;
  std::vector<platform::VideoMemory> seen;  // each screen as it waited for input
  size_t nextChoice = 0;
  size_t nextSessionType = 0;

  void Respond(LearnerConsole& console, const platform::VideoMemory& screen);
};

struct TestWord {
  std::string foreign, english, wordClass = "noun", clue = "clue", definition1 = "def one",
                                definition2 = "def two";
};

// The test words: foreign "fw1".."fwN", English "english1".."englishN".
std::vector<TestWord> NumberedWords(int n);

// Header of a new user's lesson file for `wordCount` words in one New Word group.
storage::LessonFileHeader NewUserHeader(int wordCount, int groupSize);
// Entries 1..N all in New Word, in groups of `groupSize`.
std::vector<storage::PileEntry> NewUserEntries(int wordCount, int groupSize);

class LessonTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteVocabulary(const std::vector<TestWord>& words);
  // Holds the words in lesson_ as a loaded lesson of `pile` for the session type,
  // with the lesson state RunLesson sets (vocabulary and lesson file written too).
  void HoldLesson(int type, int pile, const std::vector<TestWord>& words);
  // Writes the lesson file and takes its header into the session; pile counts
  // and TotalWords are taken from the entries.
  void WriteLessonFile(storage::LessonFileHeader header, const std::vector<storage::PileEntry>& entries);
  // A vocabulary of n words and a new user's file for it.
  void NewUser(int wordCount, int groupSize);

  storage::LessonFileHeader DiskHeader() const;
  std::vector<storage::PileEntry> DiskEntries() const;
  std::string LessonFileBytes() const;
  std::vector<std::string> HistoryLines() const;  // lines without CR LF

  // Runs fn and tells how it ended: returned, ended the program (quick quit),
  // or waited for a key that no one gave.
  enum class Ending { Returned, ProgramExit, KeysExhausted };
  Ending Run(const std::function<void()>& fn);
  // The learner plays whatever screens fn shows.
  Ending Play(Learner& learner, const std::function<void()>& fn);

  // An operation of the lesson screens called on the test's session and lesson;
  // a drill's outcome is kept in outcome_.
  std::function<void()> Call(void (*operation)(session::Session&));
  std::function<void()> Call(void (*operation)(session::Session&, Lesson&));
  std::function<void()> Call(DrillOutcome (*operation)(session::Session&, Lesson&));

  storage_test::ScratchFolder scratch_;
  LearnerConsole console_;
  std::vector<TestWord> words_;
  session::Session session_;
  Lesson lesson_;
  DrillOutcome outcome_ = DrillOutcome::Finished;
};

}  // namespace lessons::testing
