// The lesson file's backup and putting it back.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "learner_fixture.h"
#include "report/undo_session.h"
#include "storage/lesson_backup.h"

namespace report_test {
namespace {

class BackupTest : public LearnerTest {
 protected:
  struct Answer {
    int status;
    std::string out, err;
  };
  Answer Undo(const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out, err;
    const int status = report::UndoLastSession("annal.kv3", in, out, err);
    return {status, out.str(), err.str()};
  }
  // The lesson file one lesson later: session 6, a word moved.
  static void LessonTaken() {
    storage::LessonFileHeader h = Header();
    h.Session = 6;
    std::vector<storage::PileEntry> entries = Entries();
    entries[2].Pile = 5;
    storage_test::WriteLessonFile("annal.kv3", h, entries);
  }
  static size_t FilesHere() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()));
  }
};

TEST(BackupName, SameFolderAndName) {
  EXPECT_EQ(storage::BackupName("annal.kv3"), "annal.bak");
  EXPECT_EQ(storage::BackupName("b:annal.kv3"), "b:annal.bak");
  EXPECT_EQ(storage::BackupName("ANNAL.KV3"), "ANNAL.bak");
  EXPECT_EQ(storage::BackupName("odd"), "odd.bak");
}

TEST_F(BackupTest, KeptWholeAndReplacedEachTime) {
  WriteLearner();
  const Bytes first = storage_test::ReadFileBytes("annal.kv3");
  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  EXPECT_EQ(storage_test::ReadFileBytes("annal.bak"), first);
  LessonTaken();
  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  EXPECT_EQ(storage_test::ReadFileBytes("annal.bak"), storage_test::ReadFileBytes("annal.kv3"));
  EXPECT_EQ(FilesHere(), 4u);  // no file left beside it
}

// The number of a failed backup; 0 when it was kept.
int FailureNumber(const platform::FileResult<>& kept) { return kept ? 0 : kept.Problem().number; }

TEST_F(BackupTest, FailuresAreResultNumbers) {
  EXPECT_EQ(FailureNumber(storage::KeepLessonBackup("annal.kv3")), 2);  // no lesson file
  WriteLearner();
  storage_test::WriteFileBytes("annal.bak", Bytes(512, 0));
  std::filesystem::permissions("annal.bak", std::filesystem::perms::owner_read);
  const platform::FileResult<> refused = storage::KeepLessonBackup("annal.kv3");
  EXPECT_EQ(FailureNumber(refused), 5);  // read-only, as the trainer refuses it
  if (!refused) {
    EXPECT_EQ(refused.Problem().fileName, "annal.bak");
  }
  EXPECT_EQ(storage_test::ReadFileBytes("annal.bak"), Bytes(512, 0));
}

TEST_F(BackupTest, YesPutsTheFileBackByteForByte) {
  WriteLearner();
  const Bytes before = storage_test::ReadFileBytes("annal.kv3");
  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  LessonTaken();
  const Answer answer = Undo("y\n");
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.err, "");
  EXPECT_EQ(answer.out,
            "annal.kv3 is at session 6 (Gaining Control, last lesson Recognized 1x).\n"
            "The backup annal.bak returns it to session 5 (Gaining Control, last lesson Recognized 1x), "
            "as it was when the lesson menu was last entered.\n"
            "Put the backup back? [y/N] annal.kv3 is back at session 5.\n");
  EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), before);
  EXPECT_EQ(FilesHere(), 4u);
}

TEST_F(BackupTest, AnythingButYesChangesNothing) {
  for (const char* typed : {"n\n", "\n", "", "no\n", "maybe\n"}) {
    WriteLearner();
    ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
    LessonTaken();
    const Bytes taken = storage_test::ReadFileBytes("annal.kv3");
    const Answer answer = Undo(typed);
    EXPECT_EQ(answer.status, 0) << typed;
    EXPECT_TRUE(answer.out.ends_with("[y/N] Nothing changed.\n")) << answer.out;
    EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), taken) << typed;
  }
}

TEST_F(BackupTest, NothingToPutBack) {
  WriteLearner();
  Answer answer = Undo("y\n");
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.err, "kelvaron: no backup annal.bak to put back; one is kept each time the lesson menu is entered\n");

  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  answer = Undo("");
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.out, "annal.kv3 is already as the backup keeps it, at session 5 (Gaining Control, last lesson Recognized 1x).\n");
}

TEST_F(BackupTest, ADamagedBackupIsNotPutBack) {
  WriteLearner();
  storage::LessonFileHeader h = Header();
  h.LastPile = 31;
  storage_test::WriteLessonFile("annal.bak", h, Entries());
  const Bytes before = storage_test::ReadFileBytes("annal.kv3");
  const Answer answer = Undo("y\n");
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.err, "kelvaron: File error 200. Damaged file annal.bak: last pile 31\n");
  EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), before);
}

TEST_F(BackupTest, AMissingLessonFileComesBack) {
  WriteLearner();
  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  const Bytes before = storage_test::ReadFileBytes("annal.kv3");
  std::filesystem::remove("annal.kv3");
  const Answer answer = Undo("Y\n");
  EXPECT_EQ(answer.status, 0);
  EXPECT_TRUE(answer.out.starts_with("annal.kv3 does not exist.\n")) << answer.out;
  EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), before);
}

}  // namespace
}  // namespace report_test
