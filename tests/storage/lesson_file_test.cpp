// SPDX-License-Identifier: GPL-3.0-or-later
// The personal lesson file: its layout, the build for a new user, and the
// header's read and write.
#include "storage/build_lesson_file.h"
#include "storage/lesson_file.h"

#include "session/settings.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

using LessonFileTest = StorageTest;

// The offset counts bytes and may be odd: the header packs one-byte fields between its 16-bit
// ones.
int16_t Int16At(const Bytes& file, size_t offset) { return storage::GetInt16(file, offset); }

TEST(PileEntryLayoutTest, FieldsAreLittleEndianAtTheirOffsets) {
  storage::PileEntry e;
  // The two bytes of each value differ, so a swapped order would show: 0x0102 must be stored as 02
  // 01. Due is signed, and -2 becomes FE FF.
  e.Pile = 0x0102;
  e.WordNumber = 0x0304;
  e.Due = -2;
  e.SetAside = 1;
  e.FirstNewWordLesson = 7;
  // This value and the next two equal the offsets they are stored at, so the checks below read as
  // byte 17 holds 17.
  e.FirstUnderControlLesson = 17;
  e.ErrorReleases = 19;
  e.RecogSuccesses = 21;
  e.RecallFailures = 0x1B1C;
  std::array<uint8_t, 30> bytes;
  // A non-zero fill exposes any byte the encoder skips, above all the reserved last one, which
  // must come out as 0.
  bytes.fill(0xEE);
  storage::EncodePileEntry(e, bytes);
  const Bytes expectedStart{0x02, 0x01, 0x04, 0x03, 0xFE, 0xFF, 0x01, 0x07, 0x00};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), expectedStart);
  EXPECT_EQ(bytes[17], 17);
  EXPECT_EQ(bytes[19], 19);
  EXPECT_EQ(bytes[21], 21);
  EXPECT_EQ(bytes[27], 0x1C);
  EXPECT_EQ(bytes[28], 0x1B);
  EXPECT_EQ(bytes[29], 0) << "the reserved byte is zero";
  EXPECT_EQ(storage::DecodePileEntry(bytes), e);
}

TEST(PileEntryLayoutTest, EntryOfWordLiesInItsBlockAndSlot) {
  // Words count from 1, an entry takes 30 bytes, and 17 of them fit a block after the header
  // block. Word 17 starts at 16 * 30 = 480. For word 40, 39 / 17 is 2, giving block 3, and the
  // remainder 5 gives offset 150.
  const std::array<std::array<int, 3>, 4> cases{{{1, 1, 0}, {17, 1, 480}, {18, 2, 0}, {40, 3, 150}}};
  for (const auto& [w, block, offset] : cases) {
    EXPECT_EQ(storage::EntryBlock(w), block) << w;
    EXPECT_EQ(storage::EntryOffset(w), static_cast<size_t>(offset)) << w;
  }
}

TEST_F(LessonFileTest, FortyWordsInGroupsOfTwenty) {
  WriteWordFile(40, "Ostrel");
  session::Checked(storage::BuildLessonFile(session.lessonFileName, 20));
  const Bytes file = ReadFileBytes("abcl.kv3");
  ASSERT_EQ(file.size(), 4u * 512) << "header and blocks of 17, 17 and 6 entries";

  // A new file has every word in pile 13, whose count lies at 11 + 2 * 12, since piles count from
  // 1 and take two bytes each.
  const std::pair<size_t, int> fields[] = {
      {0, 1},      // Session
      {3, 12},     // LastPile
      {5, 0},      // OverflowPile
      {7, 2},      // NewWordLessons
      {9, 4},      // BlockCount
      {11 + 24, 40},  // PileCount[13]
      {115, 40},   // TotalWords
      {124, 6},    // PracticeErrors
      {126, 8},    // UnderControlSample
      {128, 0},    // MaxLessonSize
      {130, 20},   // NewWordsPerLesson
      {132, 0x02}, {134, 0x0A}, {136, 0x20},  // colours
      {238, 1},    // TotalSessions
  };
  for (const auto& [offset, value] : fields) EXPECT_EQ(Int16At(file, offset), value) << "offset " << offset;
  EXPECT_EQ(file[2], 1) << "SessionType";
  const Bytes options{0, 0, 0, 1, 1};  // typo retries, skip new words, drop back, history on
  EXPECT_EQ(Bytes(file.begin() + 119, file.begin() + 124), options);
  // The name is stored with its length in front: byte 39 holds 6 and the letters start at 40.
  EXPECT_EQ(file[39], 6);
  EXPECT_EQ(std::string(file.begin() + 40, file.begin() + 46), "Ostrel");
  EXPECT_EQ(file[55], 17);
  for (size_t p = 1; p <= 14; ++p) {
    if (p != 13) {
      EXPECT_EQ(Int16At(file, 11 + 2 * (p - 1)), 0) << "PileCount " << p;
    }
  }
  for (size_t i = 139; i < 512; ++i) {
    // Bytes 238 to 261 hold fields again, such as TotalSessions, so they are left out of the check
    // for zeros.
    if (i < 238 || i >= 262) {
      EXPECT_EQ(file[i], 0) << "reserved byte " << i;
    }
  }

  const std::vector<storage::PileEntry> entries = StoredEntries("abcl.kv3");
  ASSERT_EQ(entries.size(), 40u);
  // Words 1 to 20 fall due in lesson 1, and 21 to 40 in lesson 2.
  for (int w = 1; w <= 40; ++w) EXPECT_EQ(entries[static_cast<size_t>(w - 1)], Entry(w, 13, w <= 20 ? 1 : 2)) << w;
  // The last block holds 6 entries, 180 bytes, and the other 332 must be zero.
  EXPECT_EQ(Bytes(file.begin() + 3 * 512 + 180, file.end()), Bytes(512 - 180, 0)) << "the last block is zero-filled";
  // 17 entries fill 510 bytes, so a full block has two left over at its end.
  EXPECT_EQ(file[512 + 510], 0);
}

TEST_F(LessonFileTest, BlockCountsAndGroupsForOtherSizes) {
  struct Case {
    int words, groupSize, blocks, newWordLessons, lastDue;
  };
  // 18 words need a second data block, and even 0 words keep one. The lesson counts fit (words -
  // 1) / groupSize + 1 with division toward zero: 7 by 3 gives 3, 0 by 20 gives 1 and 0 by 1 gives
  // 0.
  const Case cases[] = {
      {17, 20, 2, 1, 1}, {18, 20, 3, 1, 1}, {0, 20, 2, 1, 0}, {0, 1, 2, 0, 0}, {7, 3, 2, 3, 3}, {250, 250, 16, 1, 1},
  };
  for (const Case& c : cases) {
    WriteWordFile(c.words);
    // Each build replaces the file of the case before. Going from 18 words to 0, it must shrink
    // from 3 blocks to 2.
    session::Checked(storage::BuildLessonFile(session.lessonFileName, c.groupSize));
    EXPECT_EQ(ReadFileBytes("abcl.kv3").size(), static_cast<size_t>(c.blocks) * 512) << c.words;
    const storage::LessonFileHeader h = StoredHeader("abcl.kv3");
    EXPECT_EQ(h.BlockCount, c.blocks) << c.words;
    EXPECT_EQ(h.NewWordLessons, c.newWordLessons) << c.words << " by " << c.groupSize;
    const auto entries = StoredEntries("abcl.kv3");
    ASSERT_EQ(entries.size(), static_cast<size_t>(c.words));
    // With no words there is no last entry, and back() on an empty vector is undefined.
    if (c.words > 0) {
      EXPECT_EQ(entries.back().Due, c.lastDue) << c.words << " by " << c.groupSize;
    }
  }
}

TEST_F(LessonFileTest, BuildOverwritesAFileMatchingIgnoringCase) {
  // Ten blocks of old data make leftovers visible: five words need two blocks, so the size must
  // drop to 1024.
  WriteFileBytes("ABCL.KV3", Bytes(10 * 512, 0xFF));
  WriteWordFile(5);
  session::Checked(storage::BuildLessonFile(session.lessonFileName, 20));
  EXPECT_FALSE(Exists("abcl.kv3"));
  EXPECT_EQ(ReadFileBytes("ABCL.KV3").size(), 2u * 512);
}

TEST_F(LessonFileTest, SettingsAreReadWithTheirColoursAndWrittenBack) {
  storage::LessonFileHeader h;
  h.ColorNormal = 0x17;
  h.ColorEmphasized = 0x1F;
  h.ColorEntry = 0x70;
  // These bytes belong to no field. They survive only because the header keeps the raw block it
  // was read from and writes its fields over that.
  h.rawBlock[200] = 0x5A;  // a reserved byte
  h.rawBlock[400] = 0xA5;
  WriteLessonFile("abcl.kv3", h, {Entry(1, 13, 1)});
  session::ReadSettings(session);
  EXPECT_EQ(session.screen.colors.normal, 0x17);
  EXPECT_EQ(session.screen.colors.emphasized, 0x1F);
  EXPECT_EQ(session.screen.colors.entry, 0x70);
  session.header.PracticeErrors = 9;
  session.header.SkippedNewWordSessions = 3;
  session::Checked(storage::WriteSettings(session.lessonFileName, session.header));
  const Bytes file = ReadFileBytes("abcl.kv3");
  EXPECT_EQ(Int16At(file, 124), 9);
  // This field lies among the later ones, at an odd offset.
  EXPECT_EQ(Int16At(file, 259), 3);
  EXPECT_EQ(file[200], 0x5A) << "reserved bytes are written back as read";
  EXPECT_EQ(file[400], 0xA5);
  EXPECT_EQ(StoredEntries("abcl.kv3").size(), 1u) << "only block 0 is written";
}

TEST_F(LessonFileTest, MissingOrUnwritableFileEndsTheProgram) {
  EXPECT_EQ(FatalReport([&] { ReadHeader(); }), "File error 2. File not found");
  WriteLessonFile("abcl.kv3", {}, {Entry(1, 13, 1)});
  // Even reading the header needs a file that may be written: mode 0444 already gives 5.
  chmod("abcl.kv3", 0444);
  EXPECT_EQ(FatalReport([&] { ReadHeader(); }), "File error 5. File access denied - invalid i/o mode");
}

TEST_F(LessonFileTest, FailedBuildStepsAreReported) {
  // The word count fixes the call numbers below: 40 words make 4 blocks, so the lesson file takes
  // calls 5 to 14, with create at 5, a seek and a write for each block from 6 to 13, and the close
  // at 14. Another size would move them.
  WriteWordFile(40);
  // Calls: word file open, seek, read, close; lesson file create, seek 0, write 0, seek 1, write 1 ... close
  struct Case {
    int call, number;
    std::string text;
  };
  const Case cases[] = {
      {5, 150, "File error 150. Disk is write protected"},
      {9, 101, "File error 101. Disk write error - disk full"},
      {14, 101, "File error 101. Disk write error - disk full"},  // the close commits
  };
  for (const Case& c : cases) {
    platform::FailFileCallForTesting(c.call, c.number);
    EXPECT_EQ(FatalReport([&] { session::Checked(storage::BuildLessonFile(session.lessonFileName, 20)); }), c.text);
  }
  EXPECT_FALSE(Exists("abcl.kv3")) << "a failed creation leaves no file";
  // The one file left is the vocabulary written at the start, so the unfinished data was removed
  // after every one of the failures.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 1) << "nor a temporary file";
}

}  // namespace
}  // namespace storage_test
