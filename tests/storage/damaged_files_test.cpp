// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged data files end the program through the file-error report instead of
// steering it outside its tables and records.
#include "storage/build_lesson_file.h"
#include "storage/lesson_file.h"
#include "storage/word_file.h"
#include "storage_fixture.h"

#include <functional>

namespace storage_test {
namespace {

// Each fixture test starts from a sound lesson file, damages chosen bytes and runs storage
// operations, comparing the text of the fatal report with the one damage made. Header fields are
// checked on reading, entries by the scans that walk them, and a rewrite must find damage before
// it changes a byte. Most operations work on the header held in the session, so ReadHeader comes
// between patching the file and scanning it. The last test stands apart and checks the counter
// that stops at its upper limit.
class DamagedFilesTest : public StorageTest {
 protected:
  // A sound 40-word lesson file (and its vocabulary), then one patch.
  void SetUp() override {
    // The order matters: the base prepares the session, and the lesson file is built from the word
    // file.
    StorageTest::SetUp();
    WriteWordFile(40);
    session::Checked(storage::BuildLessonFile(session.lessonFileName, 20));
  }
  static void PatchInt16(size_t offset, int16_t value) {
    Bytes file = ReadFileBytes("abcl.kv3");
    storage::PutInt16(file, offset, value);
    WriteFileBytes("abcl.kv3", file);
  }
};

TEST_F(DamagedFilesTest, DamagedHeaderIsRefusedWhenRead) {
  struct Case {
    size_t offset;
    int16_t value;
    std::string what;
  };
  const Case cases[] = {
      {2, 7, "session type 7"},  // one byte; the next byte is LastPile's low byte
      {3, 0, "last pile 0"},
      {3, 15, "last pile 15"},
      {5, 20, "overflow pile 20"},
      {115, -1, "word total -1"},
      {115, 2001, "word total 2001"},
  };
  // The file is built anew for each case, so that damage from an earlier one cannot be reported
  // first.
  for (const Case& c : cases) {
    session::Checked(storage::BuildLessonFile(session.lessonFileName, 20));
    Bytes file = ReadFileBytes("abcl.kv3");
    // Written as 16 bits, the 7 would also put a 0 into byte 3 and damage the last pile as well.
    if (c.offset == 2) {
      file[2] = static_cast<uint8_t>(c.value);
    } else {
      storage::PutInt16(file, c.offset, c.value);
    }
    WriteFileBytes("abcl.kv3", file);
    EXPECT_EQ(FatalReport([&] { ReadHeader(); }), "File error 200. Damaged file abcl.kv3: " + c.what);
    EXPECT_EQ(FatalReport([&] { Release(); }), "File error 200. Damaged file abcl.kv3: " + c.what);
  }
}

TEST_F(DamagedFilesTest, DamagedEntriesAreRefusedByEveryScan) {
  struct Case {
    int entry;
    // A byte offset within the entry, added to where the entry starts in the file.
    size_t field;  // 0 Pile, 2 WordNumber
    int16_t value;
    std::string what;
  };
  const Case cases[] = {
      {5, 0, 17, "pile 17 in entry 5"},
      {2, 0, 0, "pile 0 in entry 2"},
      {3, 2, 41, "word number 41 in entry 3"},
      {1, 2, -2, "word number -2 in entry 1"},
  };
  const std::pair<std::string_view, std::function<void()>> scans[] = {
      {"earliest", [&] { EarliestGroup(13); }},
      {"load", [&] { LoadLesson(13, 1); }},
      {"mark", [&] { std::string flags(2000, '0'); MarkWords(0, 0, flags); }},
      {"release", [&] { Release(); }},
  };
  for (const Case& c : cases) {
    session::Checked(storage::BuildLessonFile(session.lessonFileName, 20));
    PatchInt16(EntryFileOffset(c.entry) + c.field, c.value);
    // This must succeed, as the header is sound and the damage lies in an entry. The scans then
    // share one damaged file, which works only because each refuses it without repairing it.
    ReadHeader();
    for (const auto& [name, scan] : scans)
      EXPECT_EQ(FatalReport(scan), "File error 200. Damaged file abcl.kv3: " + c.what) << name;
  }
  // Recounting bounds word numbers by the file's slots, not by the total it recounts.
  session::Checked(storage::BuildLessonFile(session.lessonFileName, 20));
  // The file has 4 blocks: one for the header and three of 17 entries, which makes 51 slots. 52 is
  // thus the first number with no slot.
  PatchInt16(EntryFileOffset(3) + 2, 52);
  ReadHeader();
  EXPECT_EQ(FatalReport([&] { Recount(); }), "File error 200. Damaged file abcl.kv3: word number 52 in entry 3");
  // 41 is above the 40 words but within the 51 slots, so the recount takes it and still counts 40
  // used entries.
  PatchInt16(EntryFileOffset(3) + 2, 41);
  Recount();
  EXPECT_EQ(StoredHeader("abcl.kv3").TotalWords, 40);
}

TEST_F(DamagedFilesTest, BlockCountMustMatchTheFileExceptForRecount) {
  PatchInt16(9, 9);
  // Reading the header does not compare the block count with the file's size; the operations below
  // do.
  ReadHeader();
  const std::string text = "File error 200. Damaged file abcl.kv3: block count 9 for 4 blocks";
  EXPECT_EQ(FatalReport([&] { EarliestGroup(13); }), text);
  EXPECT_EQ(FatalReport([&] { LoadLesson(13, 1); }), text);
  EXPECT_EQ(FatalReport([&] { Release(); }), text);
  // Recount is the way out of this damage: it stores the true count of 4, after which the scan
  // that was refused works again.
  ReadHeader();
  Recount();
  EXPECT_EQ(StoredHeader("abcl.kv3").BlockCount, 4);
  EXPECT_EQ(EarliestGroup(13), 1);
}

TEST_F(DamagedFilesTest, WordNumbersOutsideTheFileAreNeverWritten) {
  ReadHeader();
  const Bytes before = ReadFileBytes("abcl.kv3");
  // One number past the 51 slots and two below the first. Each would lead to a place outside the
  // entries.
  for (int16_t w : {int16_t{52}, int16_t{0}, int16_t{-1}}) {
    lessonWords[0].entry = Entry(w, 9, 1);
    EXPECT_EQ(FatalReport([&] { SaveLesson(1); }),
              "File error 200. Damaged file abcl.kv3: no entry for word number " + std::to_string(w));
  }
  EXPECT_EQ(ReadFileBytes("abcl.kv3"), before);

  // 50 has a slot, but the file holds only 40 words, so loading a page bounds numbers by the word
  // total, not by the slots.
  const std::vector<int16_t> list{50};
  EXPECT_EQ(FatalReport([&] { LoadPage(list, 1, 1, 1); }),
            "File error 200. Damaged file abcl.kv3: word number 50 beyond 40 words");
}

TEST_F(DamagedFilesTest, MoreThan2000WordsAreRefused) {
  std::vector<storage::PileEntry> entries;
  // Entries 2000 and 2001 both get word number 2000; all the others are distinct.
  for (int k = 1; k <= 2001; ++k) entries.push_back(Entry(std::min(k, 2000), 13, 1));
  storage::LessonFileHeader h;
  // The header claims 40 because a total of 2001 would already be refused by ReadHeader, before
  // the recount saw the entries.
  h.TotalWords = 40;
  WriteLessonFile("abcl.kv3", h, entries);
  ReadHeader();
  // 2001 entries of word numbers 1..2000 hold one of them twice.
  EXPECT_EQ(FatalReport([&] { Recount(); }), "File error 200. Damaged file abcl.kv3: word number 2000 twice");
}

}  // namespace
}  // namespace storage_test

namespace storage_test {
namespace {

// Damage that a rewrite would make permanent is found before anything is written.
class DamageBeforeRewriteTest : public DamagedFilesTest {};

TEST_F(DamageBeforeRewriteTest, DamagedFileIsReportedAndNeverRewritten) {
  struct Case {
    // A function rather than an offset and a value, since some cases cut the file short.
    std::function<void(Bytes&)> damage;
    std::string what;
  };
  // The inner lambda copies offset and value, as it runs after the outer call has returned.
  auto int16At = [](size_t offset, int16_t value) { return [=](Bytes& f) { storage::PutInt16(f, offset, value); }; };
  auto byteAt = [](size_t offset, uint8_t value) { return [=](Bytes& f) { f[offset] = value; }; };
  // Cut to 3 blocks, the file keeps two blocks of 17 entries, hence 34 for a total of 40. Letters
  // are reported by their code, so 'X' reads as 88.
  const Case cases[] = {
      {[](Bytes& f) { f.resize(f.size() - 100); }, "size not a whole number of blocks"},
      {[](Bytes& f) { f.resize(512); }, "size of 1 blocks"},
      {[](Bytes& f) { f.resize(3 * 512); }, "word total 40 for 34 used entries"},
      {int16At(EntryFileOffset(7) + 2, 3), "word number 3 twice"},
      {int16At(EntryFileOffset(1) + 2, 0), "word number 0 in entry 1"},
      {int16At(0, 0), "session 0"},
      {int16At(238, -5), "total sessions -5"},
      {int16At(124, -1), "practice errors -1"},
      {int16At(124, 32767), "practice errors 32767"},
      {int16At(124, 0), "practice errors 0"},
      {int16At(128, -1), "maximum lesson size -1"},
      {int16At(128, 1000), "maximum lesson size 1000"},
      {int16At(130, 0), "new words per lesson 0"},
      {int16At(130, 251), "new words per lesson 251"},
      {int16At(126, -32768), "under control sample -32768"},
      {int16At(132, -1), "normal colour -1"},
      {int16At(134, 256), "emphasized colour 256"},
      {int16At(136, 300), "entry colour 300"},
      {byteAt(119, 2), "recognition typo retry 2"},
      {byteAt(123, 7), "history log 7"},
      {byteAt(138, 'X'), "new word order 88"},
  };
  const Bytes sound = ReadFileBytes("abcl.kv3");
  const std::vector<std::function<void()>> rewrites{
      [&] { Recount(); }, [&] { session::Checked(storage::WriteSettings(session.lessonFileName, session.header)); },
      [&] { session::Checked(storage::SaveLessonResults(session.lessonFileName, session.header, {})); },
      [&] { Release(); }};
  for (const Case& c : cases) {
    Bytes file = sound;
    c.damage(file);
    for (const auto& rewrite : rewrites) {
      // The damaged bytes are put back before each rewrite, so that none depends on what the one
      // before it did.
      WriteFileBytes("abcl.kv3", file);
      // The session's header comes from the sound copy, so the damage can only be found by
      // checking the file itself, not the values passed in.
      session.header = storage::DecodeLessonFileHeader(std::span<const uint8_t>(sound).first(512));
      EXPECT_EQ(FatalReport(rewrite), "File error 200. Damaged file abcl.kv3: " + c.what);
      EXPECT_EQ(ReadFileBytes("abcl.kv3"), file) << c.what;
    }
  }
}

// The other side of the limits above: 999, 250 and 255 are taken where 1000, 251 and 256 are
// refused.
TEST_F(DamageBeforeRewriteTest, SoundLimitsAreTaken) {
  Bytes file = ReadFileBytes("abcl.kv3");
  storage::PutInt16(file, 0, 32767);
  storage::PutInt16(file, 124, 99);
  storage::PutInt16(file, 128, 999);
  storage::PutInt16(file, 130, 250);
  storage::PutInt16(file, 132, 255);
  file[138] = 'R';
  WriteFileBytes("abcl.kv3", file);
  ReadHeader();
  Recount();
  EXPECT_EQ(session.header.TotalWords, 40);
}

TEST(CountUpTest, StopsAtTheTop) {
  // 32766 still goes up by one, while 32767 stays, since one more would not fit in 16 bits and
  // would turn negative.
  for (const auto& [from, to] : {std::pair<int16_t, int16_t>{0, 1}, {32766, 32767}, {32767, 32767}}) {
    int16_t counter = from;
    storage::CountUp(counter);
    EXPECT_EQ(counter, to);
  }
}

}  // namespace
}  // namespace storage_test
