// Every rewrite of the lesson file and every history line reaches the disk
// whole: killed at any step, failing at any call or on a full disk, the files
// are the old ones or the new ones, byte for byte.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/whole_file.h"
#include "storage/history_log.h"
#include "storage/build_lesson_file.h"
#include "storage/lesson_file.h"
#include "storage_fixture.h"
#include "tests/storage/whole_save.h"

namespace storage_test {
namespace {

int killAtStep = 0;
void KillAtStep(int step) {
  if (step == killAtStep) raise(SIGKILL);
}

struct Save {
  const char* name;
  std::function<void()> run;
};

class WholeSavesTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    WriteWordFile(40);
    storage::BuildLessonFile(session.lessonFileName, 20);
    ReadHeader();
    // Some words in error piles and a lesson's results in memory, so every save changes the file.
    Bytes file = ReadFileBytes("abcl.kv3");
    for (int w = 18; w <= 22; ++w) storage::PutInt16(file, EntryFileOffset(w), 10);
    WriteFileBytes("abcl.kv3", file);
    old_ = file;
  }

  void PrepareLesson() {
    ReadHeader();
    LoadLesson(13, 1);
    for (int i = 0; i < 17; ++i) {
      lessonWords[static_cast<size_t>(i)].entry.Pile = 11;
      lessonWords[static_cast<size_t>(i)].entry.RecogSuccesses = 1;
    }
    session.header.Session = 2;
    session.header.PileCount[11] = 17;
  }

  std::vector<Save> Saves() {
    return {
        {"settings", [this] { ReadHeader(); session.header.PracticeErrors = 9; storage::WriteSettings(session.lessonFileName, session.header); }},
        {"recount", [&] { ReadHeader(); Recount(); }},
        {"lesson results", [this] { PrepareLesson(); SaveResults(17); }},
        {"error release", [&] { Release(); }},
    };
  }

  // Runs `save` in a child killed at disk step k, for k = 1, 2, ... until a
  // child is not killed; each time the file must be `before` or `after`.
  void KillAtEveryStep(const std::string& path, bool existed, const Bytes& before, const Bytes& after,
                       const std::function<void()>& save, const char* what) {
    bool sawNew = false;  // some cut falls after the rename
    for (int step = 1; step < 100; ++step) {
      if (existed) WriteFileBytes(path, before); else std::filesystem::remove(path);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        killAtStep = step;
        platform::SetDiskStepHookForTesting(KillAtStep);
        try {
          save();
        } catch (...) {
          _exit(2);
        }
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      const Bytes now = Exists(path) ? ReadFileBytes(path) : Bytes{};
      const bool isOld = existed ? now == before : !Exists(path);
      const bool isNew = now == after;
      EXPECT_TRUE(isOld || isNew) << what << ", killed at step " << step;
      sawNew = sawNew || isNew;
      // A kill before the rename may leave the temporary file; the data files are whole.
      for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (entry.path().filename().string()[0] == '.') std::filesystem::remove(entry.path());
      if (!killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
        EXPECT_TRUE(isNew) << what << ": the save completes";
        EXPECT_GT(step, 3) << what << ": the commit has its steps";
        EXPECT_TRUE(sawNew);
        return;
      }
    }
    ADD_FAILURE() << what << " was killed at every step";
  }

  Bytes old_;
};

TEST_F(WholeSavesTest, EverySaveIsOldOrNewWhereverItIsCut) {
  for (const Save& save : Saves()) {
    WriteFileBytes("abcl.kv3", old_);
    save.run();
    const Bytes after = ReadFileBytes("abcl.kv3");
    ASSERT_NE(after, old_) << save.name;
    const int calls = FailEachCallInTurn("abcl.kv3", true, old_, after, [&] {}, save.run);
    EXPECT_GT(calls, 5) << save.name;
    KillAtEveryStep("abcl.kv3", true, old_, after, save.run, save.name);
  }
}

TEST_F(WholeSavesTest, NewFilesAreBornWhole) {
  storage::BuildLessonFile(session.lessonFileName, 20);
  const Bytes lessonFile = ReadFileBytes("abcl.kv3");
  FailEachCallInTurn("abcl.kv3", false, {}, lessonFile, [&] {}, [&] { storage::BuildLessonFile(session.lessonFileName, 20); });
  KillAtEveryStep("abcl.kv3", false, {}, lessonFile, [&] { storage::BuildLessonFile(session.lessonFileName, 20); }, "build");

  Append("first");
  const Bytes log = ReadFileBytes("abch.kv3");
  FailEachCallInTurn("abch.kv3", false, {}, log, [&] {}, [&] { Append("first"); });
  KillAtEveryStep("abch.kv3", false, {}, log, [&] { Append("first"); }, "new log");

  Bytes longer = log;
  for (char c : std::string_view("second\r\n")) longer.push_back(static_cast<uint8_t>(c));
  FailEachCallInTurn("abch.kv3", true, log, longer, [&] {}, [&] { Append("second"); });
  KillAtEveryStep("abch.kv3", true, log, longer, [&] { Append("second"); }, "appended line");
}

TEST_F(WholeSavesTest, OneLessonSaveGivesTheBytesOfEntriesThenHeader) {
  PrepareLesson();
  SaveLesson(17);
  storage::WriteSettings(session.lessonFileName, session.header);
  const Bytes twoSteps = ReadFileBytes("abcl.kv3");
  WriteFileBytes("abcl.kv3", old_);
  PrepareLesson();
  SaveResults(17);
  EXPECT_EQ(ReadFileBytes("abcl.kv3"), twoSteps);
}

TEST_F(WholeSavesTest, SaveKeepsPermissionsAndWritesNothingWhenUnchanged) {
  chmod("abcl.kv3", 0640);
  storage::WriteSettings(session.lessonFileName, session.header);
  struct stat st {};
  ASSERT_EQ(stat("abcl.kv3", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  const ino_t inode = st.st_ino;
  EarliestGroup(13);  // reads only
  ASSERT_EQ(stat("abcl.kv3", &st), 0);
  EXPECT_EQ(st.st_ino, inode);
}

// A file size limit stands in for a full disk: writes past it fail (EFBIG), a
// write across it is cut short.
class FullDiskTest : public WholeSavesTest {
 protected:
  void Limit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  void TearDown() override {
    if (saved_.rlim_max != 0) setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_DFL);
    WholeSavesTest::TearDown();
  }
  rlimit saved_{};
};

TEST_F(FullDiskTest, FailedCreationLeavesNoFile) {
  std::filesystem::remove("abcl.kv3");
  Limit(1000);
  EXPECT_EQ(FatalReport([&] { storage::BuildLessonFile(session.lessonFileName, 20); }), "File error 101. Disk write error - disk full");
  EXPECT_FALSE(Exists("abcl.kv3"));
  EXPECT_EQ(FatalReport([&] { Append(std::string(2000, 'x')); }), "File error 101. Disk write error - disk full");
  EXPECT_FALSE(Exists("abch.kv3"));
  for (const auto& entry : std::filesystem::directory_iterator(folder()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "no temporary file stays";
}

TEST_F(FullDiskTest, HistoryLineIsWholeOrCutBack) {
  Append("first");
  const Bytes log = ReadFileBytes("abch.kv3");
  Limit(log.size() + 30);
  EXPECT_EQ(FatalReport([&] { Append(std::string(80, 'x')); }), "File error 101. Disk write error - disk full");
  EXPECT_EQ(ReadFileBytes("abch.kv3"), log) << "the 30 bytes that fitted are cut back";
  Append("short");
  EXPECT_EQ(ReadFileBytes("abch.kv3").size(), log.size() + 7) << "the next line starts on its own";
}

TEST_F(FullDiskTest, HeldHistoryFailureIsReportedAfterTheSave) {
  Append("first");
  const Bytes log = ReadFileBytes("abch.kv3");
  EXPECT_EQ(FatalReport([&] {
              storage::HistoryFailureHold hold{true, 0};
              platform::FailFileCallForTesting(1, 101);
              // held: the lesson goes on
              storage::AppendHistory(session.historyFileName, session.userName, "lesson line", &hold);
              PrepareLesson();
              SaveResults(17);
              hold.Report();
            }),
            "File error 101. Disk write error - disk full");
  EXPECT_EQ(StoredEntries("abcl.kv3")[0].Pile, 11) << "the lesson's results were saved";
  EXPECT_EQ(StoredHeader("abcl.kv3").Session, 2);
  EXPECT_EQ(ReadFileBytes("abch.kv3"), log);
}

}  // namespace
}  // namespace storage_test
