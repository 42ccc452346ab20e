// SPDX-License-Identifier: GPL-3.0-or-later
// Every rewrite of the lesson file and every history line reaches the disk
// whole: killed at any step, failing at any call or on a full disk, the files
// are the old ones or the new ones, byte for byte.
#include <signal.h>
#include <sys/resource.h>

#include <sstream>

#include "model/learning_model.h"
#include "report/undo_session.h"
#include "storage/build_lesson_file.h"
#include "storage/grow_lesson_file.h"
#include "storage/history_log.h"
#include "storage/lesson_backup.h"
#include "storage/lesson_file.h"
#include "storage/pile_moves.h"
#include "storage/word_file.h"
#include "storage_fixture.h"
#include "tests/storage/whole_save.h"

namespace storage_test {
namespace {

// One row of the table that Saves() builds. The cut-off tests call run many times over, restoring
// the starting files in between, so it must not rely on what an earlier run left on disk.
// leastCalls is a floor for the count FailEachCallInTurn returns; without it, a save that bypassed
// the counted file calls would pass with hardly a failure tried.
struct Save {
  const char* name;
  std::string path;  // the file the save rewrites
  std::function<void()> run;
  int leastCalls;    // the save's counted file calls, at least
};

class WholeSavesTest : public StorageTest {
 protected:
  // The order matters: built_ is read before the entries are patched and old_ is taken after, so
  // the backup and the lesson file differ. With equal bytes, keeping the backup or putting it back
  // would change nothing, and the check that a save alters its file would fail.
  void SetUp() override {
    StorageTest::SetUp();
    WriteWordFile(40);
    session::Checked(storage::BuildLessonFile(session.lessonFileName, 20));
    built_ = ReadFileBytes("abcl.kv3");
    ReadHeader();
    // Some words in error piles and a lesson's results in memory, so every save changes the file.
    Bytes file = ReadFileBytes("abcl.kv3");
    // Positions 18 to 22 inclusive, so five entries get the value 10 in their first two bytes.
    for (int w = 18; w <= 22; ++w) storage::PutInt16(file, EntryFileOffset(w), 10);
    WriteFileBytes("abcl.kv3", file);
    old_ = file;
    words_ = ReadFileBytes(storage::kWordFileName);
    WriteFileBytes("abcl.bak", built_);
  }

  // The files every save starts from: the lesson file, its backup (the file as
  // it was built) and the vocabulary.
  void StartingFiles() {
    // Only the files go back. The header and generator in the session stay as the last run left
    // them, which is why several saves call ReadHeader, Fresh or PrepareLesson first.
    WriteFileBytes("abcl.kv3", old_);
    WriteFileBytes("abcl.bak", built_);
    WriteFileBytes(storage::kWordFileName, words_);
  }

  // Builds a finished lesson in memory only; the caller writes it, by SaveResults(17) or by
  // SaveLesson(17) and WriteSettings. The header is read again first because an earlier run has
  // changed the one in memory. LoadLesson must have filled at least 17 places of lessonWords,
  // since the loop indexes 0 to 16.
  void PrepareLesson() {
    ReadHeader();
    LoadLesson(13, 1);
    for (int i = 0; i < 17; ++i) {
      lessonWords[static_cast<size_t>(i)].entry.Pile = 11;
      lessonWords[static_cast<size_t>(i)].entry.RecogSuccesses = 1;
    }
    session.header.Session = 2;
    // Matches the 17 entries just moved to pile 11, so that header and entries tell the same
    // story.
    session.header.PileCount[11] = 17;
  }

  // The header read afresh and the generator at a fixed seed, so each run of a
  // save writes the same bytes.
  void Fresh() {
    ReadHeader();
    session.random.seed = 12345;
  }

  // Word 5, the middle record of its block, with a new English text.
  static storage::LessonWord EditedWord() {
    storage::LessonWord word;
    word.entry.WordNumber = 5;
    word.word = SampleWord(5);
    word.word.English = "edited";
    return word;
  }

  // The undo reports a failure as a status; it ends the save as a file error does.
  static void Ended(int status) {
    if (status != 0) throw platform::ProgramExit{status};
  }
  static void Ended(platform::FileResult<> result) { session::Checked(std::move(result)); }
  static void Undo() {
    // The single line y is all the input the undo gets, so it runs without a terminal. What it
    // prints is collected and dropped; only its status counts.
    std::istringstream in("y\n");
    std::ostringstream out, err;
    Ended(report::UndoLastSession("abcl.kv3", in, out, err));
  }

  // The lambdas outlive this call. Those with [&] use nothing but members, so they hold the
  // fixture's this pointer and no local; a local variable named in one would dangle by the time
  // the test runs it.
  std::vector<Save> Saves() {
    return {
        {"settings", "abcl.kv3", [this] { ReadHeader(); session.header.PracticeErrors = 9; session::Checked(storage::WriteSettings(session.lessonFileName, session.header)); }, 6},
        {"recount", "abcl.kv3", [&] { ReadHeader(); Recount(); }, 6},
        {"lesson results", "abcl.kv3", [this] { PrepareLesson(); SaveResults(17); }, 6},
        {"error release", "abcl.kv3", [&] { Release(); }, 6},
        {"restart", "abcl.kv3", [this] {
           Fresh();
           session::Checked(storage::ApplySessionTypeChange(session.lessonFileName, session.header,
                                                        session.header.SessionType, storage::kRestartType, 0,
                                                        storage::kPresetOrder, session.random));
         }, 6},
        {"session type change", "abcl.kv3", [this] {
           Fresh();
           session::Checked(storage::ApplySessionTypeChange(session.lessonFileName, session.header, model::kNewWordReview,
                                                        model::kMaintenance, 0, storage::kPresetOrder, session.random));
         }, 6},
        {"regroup in order", "abcl.kv3", [this] {
           Fresh();
           session::Checked(storage::RegroupPile(session.lessonFileName, session.header, model::kNewWord, 0,
                                             storage::kPresetOrder, 7, session.random));
         }, 6},
        {"regroup at random", "abcl.kv3", [this] {
           // The random order takes its numbers from session.random. Without the seed that Fresh
           // sets, a repeated run could order the words differently and its bytes would not match
           // those of the first run.
           Fresh();
           session::Checked(storage::RegroupPile(session.lessonFileName, session.header, model::kNewWord, 3,
                                             storage::kRandomOrder, 4, session.random));
         }, 6},
        {"new words at sign-in", "abcl.kv3", [this] { session::Checked(storage::AddNewWords(session.lessonFileName, session.header, 70)); }, 6},
        {"word edit", storage::kWordFileName, [] { session::Checked(storage::WriteWordRecord(EditedWord())); }, 5},
        {"backup kept", "abcl.bak", [] { Ended(storage::KeepLessonBackup("abcl.kv3")); }, 1},
        {"backup put back", "abcl.kv3", [] { Undo(); }, 1},
    };
  }

  // The lesson file as BuildLessonFile left it; also the content of the starting backup.
  Bytes built_;
  // The same file with five entries patched: the lesson file each save starts from.
  Bytes old_;
  // The vocabulary of 40 words, put back because the word edit rewrites it.
  Bytes words_;
};

// An undisturbed run first yields the new bytes. The same save is then repeated with failing calls
// and with kills, and the file is compared with these two states.
TEST_F(WholeSavesTest, EverySaveIsOldOrNewWhereverItIsCut) {
  for (const Save& save : Saves()) {
    StartingFiles();
    const Bytes before = ReadFileBytes(save.path);
    save.run();
    const Bytes after = ReadFileBytes(save.path);
    // Were the two states equal, the old-or-new comparison could not tell a finished save from one
    // that never happened.
    ASSERT_NE(after, before) << save.name;
    // The true says that the file exists before the save, with the bytes in before; the tests for
    // new files pass false and empty bytes.
    const int calls = FailEachCallInTurn(save.path, true, before, after, [&] { StartingFiles(); }, save.run);
    EXPECT_GE(calls, save.leastCalls) << save.name;
    KillAtEveryStep(save.path, true, before, after, [&] { StartingFiles(); }, save.run, save.name);
  }
}

// For a new file the old state is no file at all, so a cut may leave either nothing or the
// complete file. The last part covers a log that already exists, where the old state is the
// shorter log.
TEST_F(WholeSavesTest, NewFilesAreBornWhole) {
  session::Checked(storage::BuildLessonFile(session.lessonFileName, 20));
  const Bytes lessonFile = ReadFileBytes("abcl.kv3");
  FailEachCallInTurn("abcl.kv3", false, {}, lessonFile, [&] {}, [&] { session::Checked(storage::BuildLessonFile(session.lessonFileName, 20)); });
  KillAtEveryStep("abcl.kv3", false, {}, lessonFile, [] {}, [&] { session::Checked(storage::BuildLessonFile(session.lessonFileName, 20)); }, "build");

  Append("first");
  const Bytes log = ReadFileBytes("abch.kv3");
  FailEachCallInTurn("abch.kv3", false, {}, log, [&] {}, [&] { Append("first"); });
  KillAtEveryStep("abch.kv3", false, {}, log, [] {}, [&] { Append("first"); }, "new log");

  // The expected log is put together by hand, not taken from a run, so it also pins the format:
  // the text and a CR LF, here 8 more bytes.
  Bytes longer = log;
  for (char c : std::string_view("second\r\n")) longer.push_back(static_cast<uint8_t>(c));
  FailEachCallInTurn("abch.kv3", true, log, longer, [&] {}, [&] { Append("second"); });
  KillAtEveryStep("abch.kv3", true, log, longer, [] {}, [&] { Append("second"); }, "appended line");
}

// Saves the same lesson twice from the same old file: first entries and header in two steps, then
// both through SaveResults. PrepareLesson runs again in between because it rereads the header from
// the restored file.
TEST_F(WholeSavesTest, OneLessonSaveGivesTheBytesOfEntriesThenHeader) {
  PrepareLesson();
  SaveLesson(17);
  session::Checked(storage::WriteSettings(session.lessonFileName, session.header));
  const Bytes twoSteps = ReadFileBytes("abcl.kv3");
  WriteFileBytes("abcl.kv3", old_);
  PrepareLesson();
  SaveResults(17);
  EXPECT_EQ(ReadFileBytes("abcl.kv3"), twoSteps);
}

TEST_F(WholeSavesTest, SaveKeepsPermissionsAndWritesNothingWhenUnchanged) {
  chmod("abcl.kv3", 0640);
  session::Checked(storage::WriteSettings(session.lessonFileName, session.header));
  struct stat st {};
  ASSERT_EQ(stat("abcl.kv3", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // A save that puts a new file in place of the old one would show as another inode, even with
  // equal bytes.
  const ino_t inode = st.st_ino;
  EarliestGroup(13);  // reads only
  ASSERT_EQ(stat("abcl.kv3", &st), 0);
  EXPECT_EQ(st.st_ino, inode);
}

// A file size limit stands in for a full disk: writes past it fail (EFBIG), a
// write across it is cut short.
class FullDiskTest : public WholeSavesTest {
 protected:
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the program
  // can report. Only the soft limit is lowered, so TearDown can raise it again without privileges.
  void Limit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  void TearDown() override {
    // saved_ starts zeroed, so a zero hard limit means Limit was never called and there is nothing
    // to restore. The limit is lifted before the base class cleans up.
    if (saved_.rlim_max != 0) setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_DFL);
    WholeSavesTest::TearDown();
  }
  rlimit saved_{};
};

TEST_F(FullDiskTest, FailedCreationLeavesNoFile) {
  // SetUp has already built a lesson file; it has to go so that the build below creates one.
  std::filesystem::remove("abcl.kv3");
  // Less than two blocks of 512 bytes, while a lesson file needs a header block and at least one
  // block of entries.
  Limit(1000);
  EXPECT_EQ(FatalReport([&] { session::Checked(storage::BuildLessonFile(session.lessonFileName, 20)); }), "File error 101. Disk write error - disk full");
  EXPECT_FALSE(Exists("abcl.kv3"));
  EXPECT_EQ(FatalReport([&] { Append(std::string(2000, 'x')); }), "File error 101. Disk write error - disk full");
  EXPECT_FALSE(Exists("abch.kv3"));
  // The iterator skips the entries . and .., so a leading dot here can only belong to a real file
  // left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "no temporary file stays";
}

TEST_F(FullDiskTest, HistoryLineIsWholeOrCutBack) {
  Append("first");
  const Bytes log = ReadFileBytes("abch.kv3");
  // The line of 80 characters needs 82 bytes with its CR LF. 30 of them fit and the rest is
  // refused, so the log ends up in the middle of a line unless the append cuts it back.
  Limit(log.size() + 30);
  EXPECT_EQ(FatalReport([&] { Append(std::string(80, 'x')); }), "File error 101. Disk write error - disk full");
  EXPECT_EQ(ReadFileBytes("abch.kv3"), log) << "the 30 bytes that fitted are cut back";
  // The limit still holds, but 5 characters and CR LF make 7 bytes, which fit in the 30. Had the
  // cut-off part stayed, this line would have been joined to it.
  Append("short");
  EXPECT_EQ(ReadFileBytes("abch.kv3").size(), log.size() + 7) << "the next line starts on its own";
}

TEST_F(FullDiskTest, HeldHistoryFailureIsReportedAfterTheSave) {
  Append("first");
  const Bytes log = ReadFileBytes("abch.kv3");
  EXPECT_EQ(FatalReport([&] {
              storage::HistoryFailureHold hold{true, std::nullopt};
              // Makes the first file call from here on fail with error 101. That call belongs to
              // AppendHistory, so the lesson save after it runs undisturbed.
              platform::FailFileCallForTesting(1, 101);
              // held: the lesson goes on
              session::Checked(storage::AppendHistory(session.historyFileName, session.userName, "lesson line", &hold));
              PrepareLesson();
              SaveResults(17);
              // Release hands over the failure that was kept. It is asked for after SaveResults
              // because reporting it ends the run, and the results would be lost if that came
              // first.
              if (const auto held = hold.Release()) session::EndOnFileProblem(*held);
            }),
            "File error 101. Disk write error - disk full");
  EXPECT_EQ(StoredEntries("abcl.kv3")[0].Pile, 11) << "the lesson's results were saved";
  EXPECT_EQ(StoredHeader("abcl.kv3").Session, 2);
  EXPECT_EQ(ReadFileBytes("abch.kv3"), log);
}

}  // namespace
}  // namespace storage_test
