// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson file's backup and putting it back.
#include <sys/stat.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <sstream>

#include "learner_fixture.h"
#include "platform/files/file_result.h"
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
  // Runs the undo with typed as the whole of its input; an empty string means that input ends
  // before any answer.
  Answer Undo(const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out, err;
    const int status = report::UndoLastSession("annal.kv3", in, out, err);
    return {status, out.str(), err.str()};
  }
  // The lesson file one lesson later: session 6, a word moved.
  static void LessonTaken() {
    storage::LessonFileHeader h = Header();
    // LastPile stays at 9, so messages about the two states differ in the session number and still
    // name the same last lesson.
    h.Session = 6;
    std::vector<storage::PileEntry> entries = Entries();
    entries[2].Pile = 5;
    storage_test::WriteLessonFile("annal.kv3", h, entries);
  }
  // A default directory_iterator is the end, so the distance counts what is in the current folder.
  // It shows up any working file left behind by a backup or an undo.
  static size_t FilesHere() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()));
  }
};

// The extension gives way to a lower-case .bak whatever its own case, a drive prefix stays, and a
// name without an extension just gains one.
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
  // The lesson file has to change here, or a second backup that did nothing would pass the
  // comparison below.
  LessonTaken();
  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  EXPECT_EQ(storage_test::ReadFileBytes("annal.bak"), storage_test::ReadFileBytes("annal.kv3"));
  // The lesson file, the history log, the word file and the one backup.
  EXPECT_EQ(FilesHere(), 4u);  // no file left beside it
}

// The number of a failed backup; 0 when it was kept.
int FailureNumber(const platform::FileResult<>& kept) { return kept ? 0 : kept.Problem().number; }

TEST_F(BackupTest, FailuresAreResultNumbers) {
  // This comes before WriteLearner, while the folder has no lesson file yet.
  EXPECT_EQ(FailureNumber(storage::KeepLessonBackup("annal.kv3")), 2);  // no lesson file
  WriteLearner();
  // A block of zeros differs from a real lesson file, so the last check can tell whether the
  // refused backup touched the old contents.
  storage_test::WriteFileBytes("annal.bak", Bytes(512, 0));
  // With no further option, permissions replaces the whole mode, leaving the owner able to read
  // but not to write.
  std::filesystem::permissions("annal.bak", std::filesystem::perms::owner_read);
  const platform::FileResult<> refused = storage::KeepLessonBackup("annal.kv3");
  EXPECT_EQ(FailureNumber(refused), 5);  // read-only, as the trainer refuses it
  // EXPECT lets the test go on after a failure, so the problem is read only when there is one.
  if (!refused) {
    EXPECT_EQ(refused.Problem().fileName, "annal.bak");
  }
  EXPECT_EQ(storage_test::ReadFileBytes("annal.bak"), Bytes(512, 0));
}

TEST_F(BackupTest, YesPutsTheFileBackByteForByte) {
  WriteLearner();
  const Bytes before = storage_test::ReadFileBytes("annal.kv3");
  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  // Lesson file and backup must differ, or the undo would report that they are already alike and
  // ask nothing.
  LessonTaken();
  const Answer answer = Undo("y\n");
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.err, "");
  // The question ends without a newline and the typed answer is not part of the output, so the
  // closing message follows on the same line.
  EXPECT_EQ(answer.out,
            "annal.kv3 is at session 6 (Gaining Control, last lesson Recognized 1x).\n"
            "The backup annal.bak returns it to session 5 (Gaining Control, last lesson Recognized 1x), "
            "as it was when the lesson menu was last entered.\n"
            "Put the backup back? [y/N] annal.kv3 is back at session 5.\n");
  EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), before);
  EXPECT_EQ(FilesHere(), 4u);
}

TEST_F(BackupTest, AnythingButYesChangesNothing) {
  // The empty string stands for input that ends without a line, and "\n" for Enter alone; both
  // count as no, the default shown by the capital N.
  for (const char* typed : {"n\n", "\n", "", "no\n", "maybe\n"}) {
    WriteLearner();
    ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
    LessonTaken();
    const Bytes taken = storage_test::ReadFileBytes("annal.kv3");
    const Answer answer = Undo(typed);
    // Declining is an ordinary outcome, so the status is 0 and not 1.
    EXPECT_EQ(answer.status, 0) << typed;
    EXPECT_TRUE(answer.out.ends_with("[y/N] Nothing changed.\n")) << answer.out;
    EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), taken) << typed;
  }
}

// Two ways to have nothing to do: a missing backup is an error with status 1, while a backup equal
// to the lesson file is reported with status 0.
TEST_F(BackupTest, NothingToPutBack) {
  WriteLearner();
  Answer answer = Undo("y\n");
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.err, "kelvaron: no backup annal.bak to put back; one is kept each time the lesson menu is entered\n");

  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  // No answer is supplied, and the exact output holds no question: equal files are settled before
  // asking.
  answer = Undo("");
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.out, "annal.kv3 is already as the backup keeps it, at session 5 (Gaining Control, last lesson Recognized 1x).\n");
}

TEST_F(BackupTest, ADamagedBackupIsNotPutBack) {
  WriteLearner();
  storage::LessonFileHeader h = Header();
  h.LastPile = 31;
  // Written straight to the backup's name, because KeepLessonBackup would refuse a file with last
  // pile 31.
  storage_test::WriteLessonFile("annal.bak", h, Entries());
  const Bytes before = storage_test::ReadFileBytes("annal.kv3");
  const Answer answer = Undo("y\n");
  EXPECT_EQ(answer.status, 1);
  // The first line carries the result number and the detail of the check, the second says what
  // this means for the undo.
  EXPECT_EQ(answer.err,
            "kelvaron: File error 200. Damaged file annal.bak: last pile 31\n"
            "kelvaron: the backup annal.bak is damaged, so it cannot be put back; annal.kv3 is left as it is\n");
  EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), before);
}

// One damage of a sound lesson file image, and what the whole-file check calls it.
struct Damage {
  // Compared word for word with the detail of the reported problem, so a change to the check's
  // wording must be made here too.
  std::string what;
  std::function<void(Bytes&)> apply;
};

void PutAt(Bytes& file, size_t offset, int16_t value) { storage::PutInt16(file, offset, value); }

std::vector<Damage> DamageCases() {
  using storage_test::EntryFileOffset;
  // Offsets count from the start of the file; within an entry the pile is at 0 and the word number
  // at 2. Each case alters one thing in the image from WriteLearner. Writing 4 into entry 5
  // repeats the number of entry 4, and 0 in entry 2 leaves a gap before used entries.
  return {
      {"size not a whole number of blocks", [](Bytes& f) { f.pop_back(); }},
      {"size of 1 blocks", [](Bytes& f) { f.resize(512); }},
      {"size of 32768 blocks", [](Bytes& f) { f.resize(size_t{32768} * 512); }},
      {"session type 0", [](Bytes& f) { f[2] = 0; }},
      {"last pile 15", [](Bytes& f) { PutAt(f, 3, 15); }},
      {"overflow pile 20", [](Bytes& f) { PutAt(f, 5, 20); }},
      {"word total -1", [](Bytes& f) { PutAt(f, 115, -1); }},
      {"session 0", [](Bytes& f) { PutAt(f, 0, 0); }},
      {"total sessions -4", [](Bytes& f) { PutAt(f, 238, -4); }},
      {"maximum lesson size 1000", [](Bytes& f) { PutAt(f, 128, 1000); }},
      {"practice errors 0", [](Bytes& f) { PutAt(f, 124, 0); }},
      {"new words per lesson 251", [](Bytes& f) { PutAt(f, 130, 251); }},
      {"under control sample 2001", [](Bytes& f) { PutAt(f, 126, 2001); }},
      {"entry colour 256", [](Bytes& f) { PutAt(f, 136, 256); }},
      {"history log 2", [](Bytes& f) { f[123] = 2; }},
      {"new word order 88", [](Bytes& f) { f[138] = 'X'; }},
      {"pile 17 in entry 3", [](Bytes& f) { PutAt(f, EntryFileOffset(3), 17); }},
      {"pile 0 in entry 1", [](Bytes& f) { PutAt(f, EntryFileOffset(1), 0); }},
      {"word number 2001 in entry 2", [](Bytes& f) { PutAt(f, EntryFileOffset(2) + 2, 2001); }},
      {"word number -2 in entry 6", [](Bytes& f) { PutAt(f, EntryFileOffset(6) + 2, -2); }},
      {"word number 4 twice", [](Bytes& f) { PutAt(f, EntryFileOffset(5) + 2, 4); }},
      {"word number 0 in entry 2", [](Bytes& f) { PutAt(f, EntryFileOffset(2) + 2, 0); }},
      {"word total 7 for 6 used entries", [](Bytes& f) { PutAt(f, 115, 7); }},
      {"recall failures -3 in entry 4", [](Bytes& f) { PutAt(f, EntryFileOffset(4) + 27, -3); }},
      {"first New Word lesson -1 in entry 1", [](Bytes& f) { PutAt(f, EntryFileOffset(1) + 7, -1); }},
      {"error releases -32768 in entry 2", [](Bytes& f) { PutAt(f, EntryFileOffset(2) + 19, INT16_MIN); }},
  };
}

// Each damage is tried from both sides: first in the lesson file, where the good backup must
// survive, then in the backup, where the good lesson file must survive.
TEST_F(BackupTest, ADamagedLessonFileNeverReplacesTheBackup) {
  for (const Damage& damage : DamageCases()) {
    WriteLearner();
    ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
    const Bytes sound = storage_test::ReadFileBytes("annal.bak");
    Bytes damaged = storage_test::ReadFileBytes("annal.kv3");
    damage.apply(damaged);
    storage_test::WriteFileBytes("annal.kv3", damaged);
    const platform::FileResult<> kept = storage::KeepLessonBackup("annal.kv3");
    ASSERT_FALSE(kept) << damage.what;
    EXPECT_EQ(kept.Problem().number, 200) << damage.what;
    EXPECT_EQ(kept.Problem().fileName, "annal.kv3");
    EXPECT_EQ(kept.Problem().detail, damage.what);
    EXPECT_EQ(storage_test::ReadFileBytes("annal.bak"), sound) << damage.what << ": backup unchanged";

    // The same damage in the backup itself is named and never put back.
    storage_test::WriteFileBytes("annal.kv3", sound);
    storage_test::WriteFileBytes("annal.bak", damaged);
    const Answer answer = Undo("y\n");
    EXPECT_EQ(answer.status, 1) << damage.what;
    // The newline in the search text pins the end of the detail, so a longer number starting with
    // the same digits would not match.
    EXPECT_NE(answer.err.find("Damaged file annal.bak: " + damage.what + "\n"), std::string::npos) << answer.err;
    EXPECT_NE(answer.err.find("the backup annal.bak is damaged"), std::string::npos) << damage.what;
    EXPECT_EQ(storage_test::ReadFileBytes("annal.kv3"), sound) << damage.what;
  }
}

TEST_F(BackupTest, AHugeSparseLessonFileIsRefusedByItsSize) {
  WriteLearner();
  ASSERT_TRUE(storage::KeepLessonBackup("annal.kv3"));
  const Bytes sound = storage_test::ReadFileBytes("annal.bak");
  // The shift is done in 64 bits since 2 << 30 does not fit a 32-bit int. 2147483648 bytes / 512
  // gives the 4194304 blocks named below.
  ASSERT_EQ(truncate("annal.kv3", int64_t{2} << 30), 0);  // 2 GB of holes
  const platform::FileResult<> kept = storage::KeepLessonBackup("annal.kv3");
  ASSERT_FALSE(kept);
  EXPECT_EQ(kept.Problem().number, 200);
  EXPECT_EQ(kept.Problem().detail, "size of 4194304 blocks");
  EXPECT_EQ(storage_test::ReadFileBytes("annal.bak"), sound);
}

// With no lesson file there is no session to compare, yet the question is still put and a capital
// Y is accepted as yes.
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
