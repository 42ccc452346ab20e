// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's files against a careless or hostile neighbour: links planted
// beside them, FIFOs in their place, sparse giants, a second program on the same
// learner, and the leftovers of killed saves.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/files/file_lock.h"
#include "platform/files/open_checks.h"
#include "platform/files/read_only_file.h"
#include "platform/files/stale_saves.h"
#include "session/learner_lock.h"
#include "storage/index_entry.h"
#include "storage/lesson_backup.h"
#include "storage/word_file.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

namespace fs = std::filesystem;
using platform::BlockFile;

// The result number of a call: 0 when it succeeded.
int NumberOf(const platform::FileResult<>& result) { return result ? 0 : result.Problem().number; }
template <class T>
int NumberOf(const platform::FileResult<T>& result) {
  return result ? 0 : result.Problem().number;
}

class DataSafetyTest : public StorageTest {
 protected:
  // Every way the program opens a learner's file, each giving its result number.
  struct Opening {
    std::string_view name;
    std::function<int(const std::string&)> open;
  };
  static std::vector<Opening> Openings() {
    return {
        {"read", [](const std::string& n) { BlockFile f; return NumberOf(f.Open(n, platform::OpenMode::ReadOnly)); }},
        {"rewrite", [](const std::string& n) {
           BlockFile f;
           if (const int opened = NumberOf(f.OpenForSave(n)); opened != 0) return opened;
           if (const int written = NumberOf(f.Write(Block())); written != 0) return written;
           return NumberOf(f.Close());
         }},
        {"append", [](const std::string& n) { return NumberOf(platform::AppendTextWhole(n, "line\r\n")); }},
        {"whole save", [](const std::string& n) { return NumberOf(platform::WriteWholeDosFile(n, Block())); }},
        {"read whole", [](const std::string& n) { return NumberOf(platform::ReadWholeFile(n, 1 << 20)); }},
    };
  }
  static std::span<const uint8_t, 512> Block() {
    static const std::array<uint8_t, 512> block = [] {
      std::array<uint8_t, 512> b{};
      b.fill(7);
      return b;
    }();
    return block;
  }
  static Bytes Secret() { return Bytes(512, 0x5A); }
};

// The link rule: a link is followed only to the user's own regular file inside
// the link's folder (or below it); anything else is refused with 5 and the file
// it names is never written.
TEST_F(DataSafetyTest, ALinkIsFollowedOnlyToTheUsersOwnFileInsideItsFolder) {
  fs::create_directories("inside/deeper");
  fs::create_directories("outside");
  struct Case {
    std::string_view what;
    std::string target;  // what the link annal.kv3 names
    bool followed;
  };
  const Case cases[] = {
      {"a file beside it", "target.kv3", true},
      {"a file in a folder below", "inside/deeper/target.kv3", true},
      {"a link to a file beside it", "hop.kv3", true},
      {"a file in another folder", "../" + folder().filename().string() + "-outside-target.kv3", false},
      {"a file up and back down", "inside/../../" + folder().filename().string() + "-outside-target.kv3", false},
      {"a device", "/dev/zero", false},
      {"a folder", "inside", false},
      {"nothing", "missing.kv3", false},
  };
  const std::string outsideTarget = (folder().parent_path() / (folder().filename().string() + "-outside-target.kv3")).string();
  for (const Case& c : cases) {
    for (const Opening& opening : Openings()) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::string(opening.name));
      for (const std::string& file : {std::string("target.kv3"), std::string("inside/deeper/target.kv3"), outsideTarget})
        WriteFileBytes(file, Secret());
      fs::remove("hop.kv3");
      fs::create_symlink("target.kv3", "hop.kv3");
      fs::remove("annal.kv3");
      fs::create_symlink(c.target, "annal.kv3");
      const int result = opening.open("annal.kv3");
      if (c.followed) {
        EXPECT_EQ(result, 0);
      } else {
        EXPECT_EQ(result, platform::kIoAccessDenied);
        EXPECT_EQ(ReadFileBytes(outsideTarget), Secret()) << "never written through";
      }
      EXPECT_TRUE(fs::is_symlink("annal.kv3")) << "the link stays a link";
      EXPECT_FALSE(fs::exists("missing.kv3"));
    }
  }
  fs::remove(outsideTarget);
}

// Another user's link in a shared folder with the sticky bit, as in /tmp.
TEST_F(DataSafetyTest, APlantedLinkInAStickyFolderIsNeverFollowed) {
  fs::create_directory("shared");
  ASSERT_EQ(chmod("shared", 01777), 0);
  setenv("KELVARON_DRIVE_B", fs::absolute("shared").c_str(), 1);
  WriteFileBytes("secret", Secret());
  for (const char* name : {"annal.bak", "annah.kv3", "annal.kv3"}) {
    const std::string planted = std::string("shared/") + name;
    fs::create_symlink(fs::absolute("secret"), planted);
    for (const Opening& opening : Openings())
      EXPECT_EQ(opening.open(std::string("b:") + name), 5) << name << ", " << opening.name;
    fs::remove(planted);
  }
  // The same link inside the folder is refused too when it is not the user's own.
  if (geteuid() == 0) {
    WriteFileBytes("shared/annal.kv3", Secret());
    fs::create_symlink("annal.kv3", "shared/annah.kv3");
    ASSERT_EQ(lchown("shared/annah.kv3", 4242, 4242), 0);
    for (const Opening& opening : Openings()) EXPECT_EQ(opening.open("b:annah.kv3"), 5) << opening.name;
    fs::remove("shared/annah.kv3");
    fs::create_symlink("annal.kv3", "shared/annah.kv3");
    ASSERT_EQ(chown("shared/annal.kv3", 4242, 4242), 0);
    EXPECT_EQ(NumberOf(platform::ReadWholeFile("b:annah.kv3", 1 << 20)), 5) << "a file of another user";
    fs::remove("shared/annah.kv3");
  }
  EXPECT_EQ(ReadFileBytes("secret"), Secret());

  // The backup of a learner in that folder is refused, not written through a link.
  WriteWordFile(40);
  ASSERT_TRUE(storage::BuildLessonFile(session.lessonFileName, 20));
  fs::current_path("shared");
  fs::remove("annal.kv3");
  fs::copy_file("../abcl.kv3", "annal.kv3");
  fs::create_symlink(fs::absolute("../secret"), "annal.bak");
  EXPECT_EQ(NumberOf(storage::KeepLessonBackup("annal.kv3")), 5);
  fs::current_path(folder());
  EXPECT_EQ(ReadFileBytes("secret"), Secret());
}

// A FIFO would hang a plain open for ever: every open refuses it at once.
TEST_F(DataSafetyTest, AFifoIsRefusedAtOnceByEveryOpen) {
  WriteWordFile(5);
  ASSERT_EQ(mkfifo("annal.kv3", 0600), 0);
  ASSERT_EQ(mkfifo("annal.lck", 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  for (const Opening& opening : Openings()) EXPECT_EQ(opening.open("annal.kv3"), 5) << opening.name;
  EXPECT_EQ(NumberOf(storage::KeepLessonBackup("annal.kv3")), 5);
  platform::FileLock lock;
  EXPECT_EQ(lock.Take("annal.lck").error, 5);
  EXPECT_FALSE(lock.Held());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "nothing waited";
}

// A sparse file far beyond what the format allows is refused by its size, before
// any of it is read into memory.
TEST_F(DataSafetyTest, ASparseGiantIsRefusedByItsSize) {
  WriteWordFile(40);
  ASSERT_TRUE(storage::BuildLessonFile(session.lessonFileName, 20));
  ASSERT_EQ(truncate("abcl.kv3", int64_t{16} << 30), 0);  // 16 GB of holes
  const platform::FileResult<std::vector<uint8_t>> read = platform::ReadWholeFile("abcl.kv3", platform::kMaxBlockFileBytes);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Problem().number, 200);
  EXPECT_EQ(read.Problem().detail, "size of 17179869184 bytes, more than 16776704");
  BlockFile file;
  // Every block file is refused by its size at the open, the vocabulary and its indexes too.
  const platform::FileResult<storage::LessonFileHeader> header = storage::ReadSettings(session.lessonFileName);
  ASSERT_FALSE(header);
  EXPECT_EQ(header.Problem().detail, "size of 17179869184 bytes, more than 16776704");
  for (const char* name : {storage::kWordFileName, storage::kEnglishIndexName, storage::kForeignIndexName}) {
    if (!Exists(name)) WriteFileBytes(name, Bytes{});
    ASSERT_EQ(truncate(name, int64_t{4} << 30), 0) << name;
    EXPECT_EQ(NumberOf(file.Open(name, platform::OpenMode::ReadOnly)), 200) << name;
  }
  EXPECT_EQ(NumberOf(file.OpenForSave("abcl.kv3")), 5) << "no block file is that large";
}

TEST_F(DataSafetyTest, TheLockIsOneProgramsAtATime) {
  platform::FileLock first;
  EXPECT_EQ(first.Take("annal.lck").outcome, platform::LockOutcome::Taken);
  platform::FileLock second;
  const platform::LockAttempt refused = second.Take("ANNAL.LCK");  // the same file to DOS
  EXPECT_EQ(refused.outcome, platform::LockOutcome::HeldElsewhere);
  EXPECT_EQ(refused.holder, getpid());
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Take("annal.lck").outcome, platform::LockOutcome::Taken);
  second.Release();

  // A process killed while it holds the lock leaves none behind.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::FileLock held;
    const bool taken = held.Take("annal.lck").outcome == platform::LockOutcome::Taken;
    const char byte = taken ? 'y' : 'n';
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  platform::FileLock waiting;
  const platform::LockAttempt whileAlive = waiting.Take("annal.lck");
  EXPECT_EQ(whileAlive.outcome, platform::LockOutcome::HeldElsewhere);
  EXPECT_EQ(whileAlive.holder, child) << "the holder's process id is named";
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(waiting.Take("annal.lck").outcome, platform::LockOutcome::Taken);
}

// Whatever stands in the lock file's place that is not a lock file of the user's
// is refused with 5 and left as it was: the lock writes only into itself.
TEST_F(DataSafetyTest, TheLockWritesOnlyIntoItself) {
  struct Case {
    std::string_view name;
    std::function<void()> plant;
  };
  const Bytes log = Bytes(467, 'h');
  const std::vector<Case> cases{
      {"a link to the history log", [] { fs::create_symlink("annah.kv3", "annal.lck"); }},
      {"a link to the lesson file", [] { fs::create_symlink("annal.kv3", "annal.lck"); }},
      {"a link to the vocabulary", [] { fs::create_symlink(storage::kWordFileName, "annal.lck"); }},
      {"a dangling link", [] { fs::create_symlink("nowhere", "annal.lck"); }},
      {"a hard link to the history log", [] { fs::create_hard_link("annah.kv3", "annal.lck"); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("annal.lck", 0600), 0); }},
      {"a folder", [] { fs::create_directory("annal.lck"); }},
      {"a file with more than a process id", [&] { WriteFileBytes("annal.lck", log); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordFile(5);
    WriteFileBytes("annah.kv3", log);
    WriteFileBytes("annal.kv3", Bytes(1024, 'l'));
    const Bytes words = ReadFileBytes(storage::kWordFileName);
    c.plant();
    platform::FileLock lock;
    const platform::LockAttempt refused = lock.Take("annal.lck");
    EXPECT_EQ(refused.error, 5);
    EXPECT_FALSE(refused.refusal.empty());
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(ReadFileBytes("annah.kv3"), log);
    EXPECT_EQ(ReadFileBytes("annal.kv3"), Bytes(1024, 'l'));
    EXPECT_EQ(ReadFileBytes(storage::kWordFileName), words);
    fs::remove_all("annal.lck");
    fs::remove("nowhere");
  }
  // The holder's id goes into the file without cutting it: an old id is overwritten.
  WriteFileBytes("annal.lck", Bytes{'9', '9', '9', '9', '9', '9', '9', '9', '\n'});
  platform::FileLock lock;
  ASSERT_EQ(lock.Take("annal.lck").outcome, platform::LockOutcome::Taken);
  const Bytes recorded = ReadFileBytes("annal.lck");
  EXPECT_EQ(recorded.size(), 12u);
  EXPECT_EQ(std::string(recorded.begin(), recorded.begin() + static_cast<long>(std::to_string(getpid()).size())),
            std::to_string(getpid()));
  platform::FileLock second;
  EXPECT_EQ(second.Take("annal.lck").holder, getpid());
}

// A lock file removed while its trainer runs is noticed before the next save:
// taken again when free, refused when another trainer took it meanwhile.
TEST_F(DataSafetyTest, ALockFileRemovedWhileHeldIsTakenAgainOrRefused) {
  platform::FileLock first;
  ASSERT_EQ(first.Take("annal.lck").outcome, platform::LockOutcome::Taken);
  EXPECT_EQ(first.Keep("annal.lck").outcome, platform::LockOutcome::Taken);
  fs::remove("annal.lck");
  EXPECT_EQ(first.Keep("annal.lck").outcome, platform::LockOutcome::Taken) << "taken again";
  ASSERT_TRUE(fs::exists("annal.lck"));
  platform::FileLock second;
  EXPECT_EQ(second.Take("annal.lck").outcome, platform::LockOutcome::HeldElsewhere);

  fs::remove("annal.lck");
  ASSERT_EQ(second.Take("annal.lck").outcome, platform::LockOutcome::Taken) << "a second trainer gets in";
  const platform::LockAttempt refused = first.Keep("annal.lck");
  EXPECT_EQ(refused.outcome, platform::LockOutcome::HeldElsewhere);
  EXPECT_EQ(refused.holder, getpid());
  EXPECT_FALSE(first.Held());
}

// A learner without a lesson file keeps no lock file once the lock is released.
TEST_F(DataSafetyTest, NoLockFileStaysForALearnerWithoutALessonFile) {
  platform::FileLock lock;
  ASSERT_EQ(lock.Take("ghostl.lck").outcome, platform::LockOutcome::Taken);
  session::ReleaseLearnerLock(lock, "ghostl.kv3");
  EXPECT_FALSE(fs::exists("ghostl.lck"));
  WriteFileBytes("annal.kv3", Bytes(1024, 0));
  ASSERT_EQ(lock.Take("annal.lck").outcome, platform::LockOutcome::Taken);
  session::ReleaseLearnerLock(lock, "annal.kv3");
  EXPECT_TRUE(fs::exists("annal.lck"));
  EXPECT_FALSE(lock.Held());
}

TEST_F(DataSafetyTest, AFolderThatTakesNoNewFileDoesNotStopTheLearner) {
  fs::create_directory("readonly");
  WriteFileBytes("readonly/annal.lck", Bytes{});
  ASSERT_EQ(chmod("readonly/annal.lck", 0444), 0);
  ASSERT_EQ(chmod("readonly", 0555), 0);
  setenv("KELVARON_DRIVE_B", fs::absolute("readonly").c_str(), 1);
  platform::FileLock lock;
  // An existing lock file is locked even through a read-only descriptor.
  EXPECT_EQ(lock.Take("b:annal.lck").outcome, platform::LockOutcome::Taken);
  platform::FileLock other;
  EXPECT_EQ(other.Take("b:annal.lck").outcome, platform::LockOutcome::HeldElsewhere);
  lock.Release();
  if (geteuid() != 0) {
    // No lock file and none can be made: nothing to guard, the learner goes on.
    EXPECT_EQ(lock.Take("b:annah.lck").outcome, platform::LockOutcome::NotPossible);
    EXPECT_EQ(lock.Take("b:annah.lck").error, 0);
  }
  chmod("readonly", 0755);
}

TEST_F(DataSafetyTest, OnlyTheLearnersOwnOldTemporaryFilesAreRemoved) {
  struct Case {
    std::string name;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {".annal.kv3.new-Ab3dE9", true, true},
      {".ANNAL.KV3.new-zzzzzz", true, true},  // the same file to DOS
      {".annal.kv3.new-Ab3dE9x", true, false},  // not a name mkostemp makes
      {".annal.kv3.new-young1", false, false},  // a save running now
      {".bobl.kv3.new-Ab3dE9", true, false},   // another learner's
      {"annal.kv3.new-Ab3dE9", true, false},
  };
  WriteFileBytes("annal.kv3", Bytes(1024, 1));
  const std::time_t longAgo = std::time(nullptr) - 3600;
  for (const Case& c : cases) {
    WriteFileBytes(c.name, Bytes(1024, 2));
    if (c.old) {
      const struct timespec times[2] = {{longAgo, 0}, {longAgo, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, c.name.c_str(), times, 0), 0);
    }
  }
  EXPECT_EQ(platform::RemoveStaleSaves("annal.kv3"), 2);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists("annal.kv3"));
  // With the files' lock held no save of them can be running: one made this
  // very moment goes too, whatever its time stamp says.
  EXPECT_EQ(platform::RemoveStaleSaves("annal.kv3", platform::StaleSaves::AllLockHeld), 1);
  EXPECT_FALSE(fs::exists(".annal.kv3.new-young1"));
  EXPECT_TRUE(fs::exists(".bobl.kv3.new-Ab3dE9"));
}

}  // namespace
}  // namespace storage_test
