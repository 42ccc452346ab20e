// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer: DOS names on Linux folders, drives, blocks, text lines and result numbers.
#include "platform/files/dos_files.h"

#include <sys/stat.h>

#include <cerrno>

#include "storage_fixture.h"

namespace storage_test {
namespace {

using platform::BlockFile;
using platform::TextFile;

// The first failure among the calls of a test's step, taken by each check, so
// that a step of several calls is checked at once.
class DosFilesTest : public StorageTest {
 protected:
  // A failed result yields T{}, so the step runs on with a harmless value: SizeInBlocks on a file
  // that did not open gives 0 here while the problem is kept for the check. T must therefore be
  // default-constructible.
  template <class T>
  T Keep(platform::FileResult<T> result) {
    if (result) return std::move(result).Value();
    Remember(result.Problem());
    return T{};
  }
  // Results without a value come here, since overload resolution prefers an exact non-template
  // match to the template above.
  void Keep(const platform::FileResult<>& result) {
    if (!result) Remember(result.Problem());
  }
  // Setting the number back to 0 also lets Remember take the next failure. The detail stays
  // behind, so a test can still fetch it afterwards, as long as no further failure has replaced
  // it.
  int TakeFirstFailure() { return std::exchange(first_.number, 0); }
  std::string TakeFirstFailureDetail() { return std::exchange(first_.detail, std::string()); }

 private:
  // Number 0 stands for "nothing kept". Later failures are dropped because they mostly follow from
  // the first: after an Open that gives 2, the 103 of the next call would hide the cause.
  void Remember(const platform::FileProblem& problem) {
    if (first_.number == 0) first_ = problem;
  }
  platform::FileProblem first_;
};

std::array<uint8_t, 512> BlockOf(uint8_t fill) {
  std::array<uint8_t, 512> block{};
  block.fill(fill);
  return block;
}

TEST_F(DosFilesTest, NamesMatchIgnoringCaseAndCreatingOverwritesTheMatch) {
  // The spelling on disk is mixed, so two of the three names below match only if case is ignored.
  WriteFileBytes("Keldata.Kv3", Bytes(512, 7));
  for (const char* name : {"KELDATA.KV3", "keldata.kv3", "Keldata.Kv3"}) {
    EXPECT_TRUE(platform::FindFile(name)) << name;
    BlockFile file;
    Keep(file.Open(name));
    EXPECT_EQ(Keep(file.SizeInBlocks()), 1) << name;
    EXPECT_EQ(TakeFirstFailure(), 0) << name;
  }
  BlockFile file;
  Keep(file.Create("KELDATA.KV3"));
  Keep(file.Write(BlockOf(1)));
  Keep(file.Write(BlockOf(2)));
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  // Had Create made a file under its own spelling, the folder would now hold two entries.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 1) << "no second file";
  EXPECT_EQ(ReadFileBytes("Keldata.Kv3").size(), 1024u);
  // The name must match in full: this one lacks only the final "3".
  EXPECT_FALSE(platform::FindFile("keldata.kv"));
}

// Leading blanks are part of the name, so the search without them finds nothing.
TEST_F(DosFilesTest, NewFileKeepsTheNameAsGivenAndLeadingBlanks) {
  TextFile file;
  Keep(file.Create("  Abcl.KV3"));
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  EXPECT_TRUE(Exists("  Abcl.KV3"));
  EXPECT_FALSE(platform::FindFile("abcl.kv3"));
}

// Names are UTF-8 on disk; a file written earlier under the raw code page 437
// byte is still found, and written to where it lies.
TEST_F(DosFilesTest, AccentedNamesAreUtf8OnDiskAndEarlierRawNamesAreFound) {
  // In code page 437 byte 0x82 is an accented e, in UTF-8 the pair C3 A9. A hex escape swallows
  // every hex digit after it, so in these literals the next letter must not be a to f; "l" and "n"
  // end it.
  TextFile file;
  Keep(file.Create("j\x82l.kv3"));
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  EXPECT_TRUE(Exists("j\xc3\xa9l.kv3"));
  EXPECT_FALSE(Exists("j\x82l.kv3"));
  // Only the plain letters differ in case here; the accent is the same byte as in the name
  // created.
  EXPECT_TRUE(platform::FindFile("J\x82L.KV3"));

  // This file lies on disk under the raw bytes. Opening, writing and FullPathOf must all settle on
  // it, or a save would leave the old data behind and start a second file under the UTF-8 name.
  WriteFileBytes("r\x82n\x82l.kv3", Bytes(512, 5));
  EXPECT_TRUE(platform::FindFile("r\x82n\x82l.kv3"));
  BlockFile earlier;
  Keep(earlier.Open("r\x82n\x82l.kv3"));
  Keep(earlier.Write(BlockOf(6)));
  Keep(earlier.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  EXPECT_EQ(ReadFileBytes("r\x82n\x82l.kv3"), Bytes(512, 6)) << "the earlier file itself";
  EXPECT_FALSE(Exists("r\xc3\xa9n\xc3\xa9l.kv3"));
  EXPECT_EQ(platform::FullPathOf("r\x82n\x82l.kv3"), (folder() / "r\x82n\x82l.kv3").string());
  // Nothing matches this name, so the path is the one a new file would get: 0x94 becomes C3 B6.
  EXPECT_EQ(platform::FullPathOf("\x94l.kv3"), (folder() / "\xc3\xb6l.kv3").string()) << "a new file: UTF-8";
}

TEST_F(DosFilesTest, DriveLetterIsTheFolderOfItsVariable) {
  std::filesystem::create_directory("drive-b");
  // The last argument 1 replaces any value already set in the environment the tests were started
  // with.
  setenv("KELVARON_DRIVE_B", (folder() / "drive-b").c_str(), 1);
  BlockFile file;
  Keep(file.Create("b:abcl.kv3"));
  Keep(file.Write(BlockOf(3)));
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  EXPECT_TRUE(Exists("drive-b/abcl.kv3"));
  EXPECT_FALSE(Exists("abcl.kv3"));
  // Case is ignored both in the drive letter and in the name on that drive.
  EXPECT_TRUE(platform::FindFile("B:ABCL.KV3"));
  // A name without a drive means the current folder alone; drives are not searched for it.
  EXPECT_FALSE(platform::FindFile("abcl.kv3"));
}

TEST_F(DosFilesTest, RefusedNamesAndMissingDrives) {
  setenv("KELVARON_DRIVE_B", (folder() / "no-such-folder").c_str(), 1);
  // This file makes the bad names tempting: if a path were cut down to its last part, or a name
  // cut at a zero byte, "x" would be found and opened instead of refused.
  WriteFileBytes("x", Bytes(512, 0));
  struct Case {
    std::string name;
    int number;
  };
  // 15 means the drive has no variable or is no letter, 152 that its folder does not exist, and 3
  // that the name itself is refused: a slash or backslash, "..", nothing at all, or a zero byte.
  // The string with the zero byte needs its explicit length 3, because a plain literal would end
  // at "x".
  const Case cases[] = {
      {"c:abcl.kv3", 15},  // no KELVARON_DRIVE_C
      {"1:abcl.kv3", 15},
      {"b:abcl.kv3", 152},  // its folder is missing
      {"../x", 3},         {"sub/x", 3}, {"..\\x", 3}, {"..", 3}, {"", 3},
      {std::string("x\0y", 3), 3},
  };
  // Open and Create must agree on the number, so a refused name fails in the same way whether the
  // file was to be read or made. Fresh objects keep one call's state out of the other.
  for (const Case& c : cases) {
    BlockFile opened;
    Keep(opened.Open(c.name));
    EXPECT_EQ(TakeFirstFailure(), c.number) << "open " << c.name;
    BlockFile created;
    Keep(created.Create(c.name));
    EXPECT_EQ(TakeFirstFailure(), c.number) << "create " << c.name;
    EXPECT_FALSE(platform::FindFile(c.name)) << c.name;
  }
  // The one entry left is the "x" written above.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 1) << "nothing was created";
}

TEST_F(DosFilesTest, BlocksAreWrittenAndReadWhereSought) {
  BlockFile file;
  Keep(file.Create("data.kv3"));
  for (uint8_t b = 0; b < 3; ++b) Keep(file.Write(BlockOf(b)));
  // Blocks count from 0, so this goes back to the second one. The three writes had left the
  // position at the end.
  Keep(file.Seek(1));
  Keep(file.Write(BlockOf(9)));
  // Rewriting a block in place must not lengthen the file.
  EXPECT_EQ(Keep(file.SizeInBlocks()), 3);
  std::array<uint8_t, 512> block{};
  Keep(file.Seek(2));
  Keep(file.Read(block));
  EXPECT_EQ(block, BlockOf(2));
  Keep(file.Seek(1));
  Keep(file.Read(block));
  EXPECT_EQ(block, BlockOf(9));
  Keep(file.Read(block));  // reading moves on to the next block
  EXPECT_EQ(block, BlockOf(2));
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
}

TEST_F(DosFilesTest, ReadingPastTheEndOrAPartBlockIs100) {
  // 612 bytes make one whole block and 100 bytes over, and SizeInBlocks rounds down to 1.
  Bytes bytes(512 + 100, 5);
  WriteFileBytes("part.kv3", bytes);
  BlockFile file;
  Keep(file.Open("part.kv3"));
  EXPECT_EQ(Keep(file.SizeInBlocks()), 1) << "a part block is not counted";
  std::array<uint8_t, 512> block{};
  Keep(file.Seek(1));
  Keep(file.Read(block));
  EXPECT_EQ(TakeFirstFailure(), 100);
  // The buffer is still zero: the 100 bytes of value 5 that do exist in the part block are not
  // handed over.
  EXPECT_EQ(block, BlockOf(0));
  // Block 7 lies wholly past the end. Seek and Read are checked as one step, and 100 is the first
  // failure of the two.
  Keep(file.Seek(7));
  Keep(file.Read(block));
  EXPECT_EQ(TakeFirstFailure(), 100);
}

TEST_F(DosFilesTest, MissingFileIs2ForBlockAndAppendOpens) {
  BlockFile file;
  Keep(file.Open("missing.kv3"));
  EXPECT_EQ(TakeFirstFailure(), 2);
  EXPECT_FALSE(file.IsOpen());
  TextFile text;
  // Appending does not create the file. A caller that wants a new one has to use Create, as the
  // last check confirms.
  Keep(text.OpenAppend("missing.kv3"));
  EXPECT_EQ(TakeFirstFailure(), 2);
  EXPECT_FALSE(Exists("missing.kv3"));
}

TEST_F(DosFilesTest, ReadOnlyFileRefusesWritingWith5) {
  WriteFileBytes("KELDATA.KV3", Bytes(512, 1));
  chmod("KELDATA.KV3", 0444);
  BlockFile file;
  // Without a mode argument Open asks for writing too, so a read-only file fails already here and
  // not at the first Write. The next test opens the same kind of file with OpenMode::ReadOnly.
  Keep(file.Open("keldata.kv3"));
  EXPECT_EQ(TakeFirstFailure(), 5);
  // Linux would allow a read-only file to be replaced by renaming another over it, since that
  // depends on the folder's permissions. Create must refuse all the same.
  Keep(file.Create("keldata.kv3"));
  EXPECT_EQ(TakeFirstFailure(), 5);
  TextFile text;
  Keep(text.OpenAppend("KELDATA.KV3"));
  EXPECT_EQ(TakeFirstFailure(), 5);
  EXPECT_EQ(ReadFileBytes("KELDATA.KV3"), Bytes(512, 1));
}

TEST_F(DosFilesTest, ReadOnlyOpenReadsAndRefusesWritesWith5) {
  WriteFileBytes("KELDATA.KV3", Bytes(1024, 4));
  chmod("KELDATA.KV3", 0444);
  BlockFile file;
  Keep(file.Open("keldata.kv3", platform::OpenMode::ReadOnly));
  EXPECT_EQ(Keep(file.SizeInBlocks()), 2);
  std::array<uint8_t, 512> block{};
  Keep(file.Seek(1));
  Keep(file.Read(block));
  EXPECT_EQ(block, BlockOf(4));
  EXPECT_EQ(TakeFirstFailure(), 0);
  Keep(file.Seek(0));
  // The seek is allowed and the write is what fails. The refused write leaves nothing pending, so
  // the Close after it succeeds.
  Keep(file.Write(BlockOf(9)));
  EXPECT_EQ(TakeFirstFailure(), 5);
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  EXPECT_EQ(ReadFileBytes("KELDATA.KV3"), Bytes(1024, 4));
}

TEST_F(DosFilesTest, RoutedNamesLiveInTheirFolderAndOthersStay) {
  std::filesystem::create_directory("shared");
  // The two files of one name differ in length, 1 block in the shared folder and 2 in the current
  // one, so the block count tells which was opened.
  WriteFileBytes("shared/KELDATA.KV3", Bytes(512, 1));
  WriteFileBytes("KELDATA.KV3", Bytes(1024, 2));
  std::filesystem::create_directory("drive-b");
  setenv("KELVARON_DRIVE_B", (folder() / "drive-b").c_str(), 1);
  // Routing goes by the listed names and not by what the folder holds: ENGNDX.KV3 exists nowhere,
  // yet its path still points into the shared folder.
  platform::RouteFilesToFolder({"KELDATA.KV3", "ENGNDX.KV3"}, (folder() / "shared").string());
  const auto blocksOf = [this](std::string_view name) {
    BlockFile file;
    Keep(file.Open(name, platform::OpenMode::ReadOnly));
    const int blocks = Keep(file.SizeInBlocks());
    // A file that is not found would count as 0 blocks. Its failure is dropped here, so that it
    // cannot turn up in a later check of the test.
    TakeFirstFailure();
    return blocks;
  };
  EXPECT_EQ(blocksOf("keldata.kv3"), 1) << "matched as DOS matches names";
  EXPECT_EQ(platform::FullPathOf("KELDATA.KV3"), (folder() / "shared/KELDATA.KV3").string());
  EXPECT_EQ(platform::FullPathOf("ENGNDX.KV3"), (folder() / "shared/ENGNDX.KV3").string()) << "missing there";
  EXPECT_FALSE(platform::FindFile("b:KELDATA.KV3")) << "a drive is not routed";
  TextFile learner;
  Keep(learner.Create("abcl.kv3"));
  Keep(learner.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  EXPECT_TRUE(Exists("abcl.kv3")) << "other files stay in the current folder";
  EXPECT_EQ(platform::FullPathOf("abcl.kv3"), (folder() / "abcl.kv3").string());
  // A folder that is missing or has an empty name simply holds no file; neither is reported as an
  // error.
  EXPECT_TRUE(platform::FolderHoldsFile((folder() / "shared").string(), "keldata.KV3"));
  EXPECT_FALSE(platform::FolderHoldsFile((folder() / "shared").string(), "OSNDX.KV3"));
  EXPECT_FALSE(platform::FolderHoldsFile((folder() / "missing").string(), "KELDATA.KV3"));
  EXPECT_FALSE(platform::FolderHoldsFile("", "KELDATA.KV3"));

  // The route stays in force from call to call until another list replaces it, and an empty list
  // ends it.
  platform::RouteFilesToFolder({}, {});
  EXPECT_EQ(blocksOf("KELDATA.KV3"), 2) << "back to the current folder";
  EXPECT_EQ(platform::FullPathOf("c:abcl.kv3"), "c:abcl.kv3") << "no place: the name as given";
}

TEST_F(DosFilesTest, OnlyRegularFilesAreDataFiles) {
  // A FIFO would block an open for ever; a device or folder is no data file.
  ASSERT_EQ(mkfifo("fifo.kv3", 0600), 0);
  std::filesystem::create_directory("folder.kv3");
  // Both links lead to devices, and it is the target's type that counts. Reading /dev/zero would
  // never reach an end. Writing to /dev/full fails with ENOSPC, which is 101 in the table, so
  // getting 5 shows the refusal came before any write.
  std::filesystem::create_symlink("/dev/zero", "zero.kv3");
  std::filesystem::create_symlink("/dev/full", "full.kv3");
  for (const char* name : {"fifo.kv3", "FOLDER.KV3", "zero.kv3", "full.kv3"}) {
    // FindFile asks only whether the name is taken. The type is checked by the calls that open,
    // append or create.
    EXPECT_TRUE(platform::FindFile(name)) << name;
    BlockFile file;
    Keep(file.Open(name));
    EXPECT_EQ(TakeFirstFailure(), 5) << name;
    Keep(file.OpenForSave(name));
    EXPECT_EQ(TakeFirstFailure(), 5) << name;
    Keep(file.Create(name));
    EXPECT_EQ(TakeFirstFailure(), 5) << name;
    TextFile text;
    Keep(text.OpenAppend(name));
    EXPECT_EQ(TakeFirstFailure(), 5) << name;
    Keep(platform::AppendTextWhole(name, "x"));
    EXPECT_EQ(TakeFirstFailure(), 5) << name;
    Keep(platform::CreateTextFileWhole(name, "x"));
    EXPECT_EQ(TakeFirstFailure(), 5) << name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo("fifo.kv3")) << "not replaced";
  // A link to a regular file is followed, and a save keeps the link.
  WriteFileBytes("target.kv3", Bytes(512, 3));
  std::filesystem::create_symlink("target.kv3", "link.kv3");
  BlockFile file;
  Keep(file.OpenForSave("link.kv3"));
  Keep(file.Write(BlockOf(4)));
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  // Replacing the name itself would have left a regular file here and the old bytes in the target.
  EXPECT_TRUE(std::filesystem::is_symlink("link.kv3"));
  EXPECT_EQ(ReadFileBytes("target.kv3"), Bytes(512, 4));
}

TEST_F(DosFilesTest, TwoSpellingsOfOneName) {
  // This needs a file system that tells case apart; elsewhere the second write would overwrite the
  // first file.
  WriteFileBytes("abcl.kv3", Bytes(512, 1));
  WriteFileBytes("ABCL.KV3", Bytes(512, 2));
  // The exact spelling wins.
  for (const char* name : {"abcl.kv3", "ABCL.KV3"}) {
    BlockFile file;
    Keep(file.Open(name));
    std::array<uint8_t, 512> block{};
    Keep(file.Read(block));
    EXPECT_EQ(TakeFirstFailure(), 0) << name;
    // The fill byte identifies the file: 1 in the lower-case one, 2 in the upper-case one.
    EXPECT_EQ(block[0], name[0] == 'a' ? 1 : 2) << name;
  }
  // Otherwise neither is taken, and both are named.
  EXPECT_TRUE(platform::FindFile("Abcl.kv3"));
  BlockFile file;
  Keep(file.Open("Abcl.kv3"));
  EXPECT_EQ(TakeFirstFailure(), 5);
  EXPECT_EQ(TakeFirstFailureDetail(), "ABCL.KV3 and abcl.kv3 both match Abcl.kv3");
  // Saving under the third spelling is refused as well, because it would have to pick one of the
  // two or add a third.
  Keep(file.CreateForSave("Abcl.kv3"));
  EXPECT_EQ(TakeFirstFailure(), 5);
  EXPECT_EQ(TakeFirstFailureDetail(), "ABCL.KV3 and abcl.kv3 both match Abcl.kv3");
  EXPECT_EQ(ReadFileBytes("abcl.kv3"), Bytes(512, 1));
  EXPECT_EQ(ReadFileBytes("ABCL.KV3"), Bytes(512, 2));
}

// A failure is the failed call's own result: it names the call's file, and
// the calls after it work as if it had not happened.
TEST_F(DosFilesTest, FailureIsTheCallsOwnResult) {
  BlockFile missing;
  const platform::FileResult<> opened = missing.Open("missing.kv3");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.Problem().number, 2);
  EXPECT_EQ(opened.Problem().fileName, "missing.kv3");
  EXPECT_EQ(opened.Problem().detail, "");
  BlockFile file;
  EXPECT_TRUE(file.Create("new.kv3"));
  EXPECT_TRUE(Exists("new.kv3"));
  // The object remembers the name from its failed Open, so this later problem can still name the
  // file.
  const platform::FileResult<int> size = missing.SizeInBlocks();
  ASSERT_FALSE(size);
  EXPECT_EQ(size.Problem().number, 103) << "a file that never opened is not open";
  EXPECT_EQ(size.Problem().fileName, "missing.kv3");
  // Even with no bytes to write the drive is looked up first. The problem carries the name as
  // given, as there is no path for it.
  const platform::FileResult<> written = platform::WriteWholeDosFile("c:abcl.kv3", std::span<const uint8_t>());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.Problem().number, 15);
  EXPECT_EQ(written.Problem().fileName, "c:abcl.kv3");
}

TEST_F(DosFilesTest, SeamFailsTheChosenCallOnly) {
  // Calls are counted from here: the third gives 101 and the seam is then spent, so the fourth and
  // later ones are real.
  platform::FailFileCallForTesting(3, 101);
  BlockFile file;
  Keep(file.Create("seam.kv3"));  // 1
  Keep(file.Seek(0));             // 2
  EXPECT_EQ(TakeFirstFailure(), 0);
  Keep(file.Write(BlockOf(4)));  // 3: fails and writes nothing
  EXPECT_EQ(TakeFirstFailure(), 101);
  EXPECT_EQ(ReadFileBytes("seam.kv3").size(), 0u);
  // The retry has no Seek before it. The file ends at 512 bytes only because the failed write left
  // the position at block 0; had it moved on, the block would land at 512 and the size would be
  // 1024.
  Keep(file.Write(BlockOf(4)));
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  EXPECT_EQ(ReadFileBytes("seam.kv3").size(), 512u);
}

TEST_F(DosFilesTest, TextLinesEndWithCarriageReturnAndLineFeed) {
  TextFile file;
  Keep(file.Create("log.kv3"));
  Keep(file.WriteLine("one"));
  Keep(file.Close());
  Keep(file.OpenAppend("LOG.KV3"));
  Keep(file.WriteLine("two"));
  Keep(file.WriteLine(""));
  Keep(file.Close());
  EXPECT_EQ(TakeFirstFailure(), 0);
  // 5 bytes for "one", 5 for "two" and 2 for the empty line, which is its line end alone.
  // Reopening through the upper-case name continued the same file.
  const Bytes expected{'o', 'n', 'e', '\r', '\n', 't', 'w', 'o', '\r', '\n', '\r', '\n'};
  EXPECT_EQ(ReadFileBytes("log.kv3"), expected);
}

TEST(DosFilesErrnoTest, ErrnoBecomesANumberOfTheTable) {
  struct Case {
    int err;
    int number;
  };
  const Case cases[] = {{ENOENT, 2},   {ENOTDIR, 3}, {EMFILE, 4},  {ENFILE, 4},   {EACCES, 5},
                        {EPERM, 5},    {EISDIR, 5},  {EBADF, 6},   {ENOSPC, 101}, {EDQUOT, 101},
                        {EROFS, 150},  {ENXIO, 152}, {EXDEV, 17},  {EPROTO, 162}};
  for (const Case& c : cases) EXPECT_EQ(platform::IoResultFromErrno(c.err), c.number) << c.err;
  // EIO alone does not settle the number, so the second argument chooses between 161 and 160.
  EXPECT_EQ(platform::IoResultFromErrno(EIO, false), 161);
  EXPECT_EQ(platform::IoResultFromErrno(EIO, true), 160);
}

}  // namespace
}  // namespace storage_test
