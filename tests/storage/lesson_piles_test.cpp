// SPDX-License-Identifier: GPL-3.0-or-later
// Pile bookkeeping in the lesson file: recount, error-pile release, the earliest
// group of a pile, the marks of a listing, and saving a lesson's entries.
#include "model/learning_model.h"
#include "storage/lesson_file.h"
#include "storage_fixture.h"
#include "tests/storage/whole_save.h"

namespace storage_test {
namespace {

using LessonPilesTest = StorageTest;

// One word in each lesson pile number 1..14, then a set-aside New Word.
std::vector<storage::PileEntry> OneWordPerPile() {
  // Each word's number is also its pile and its Due, so a test can tell from WordNumber where an
  // entry started. Word 15 is the exception: it sits in pile 13 beside word 13.
  std::vector<storage::PileEntry> entries;
  for (int p = 1; p <= 14; ++p) entries.push_back(Entry(p, p, p));
  storage::PileEntry setAside = Entry(15, 13, 1);
  setAside.SetAside = 1;
  entries.push_back(setAside);
  return entries;
}

TEST_F(LessonPilesTest, RecountSetsCountsTotalAndBlockCountFromTheFile) {
  storage::LessonFileHeader h;
  // No pile holds 99 words, so a count the recount failed to replace would show up in the loop
  // below.
  h.PileCount.fill(99);
  h.BlockCount = 9;  // disagrees with the file: recounting corrects it
  h.TotalWords = 3;
  WriteLessonFile("abcl.kv3", h, OneWordPerPile(), 1);
  ReadHeader();
  Recount();
  const storage::LessonFileHeader stored = StoredHeader("abcl.kv3");
  EXPECT_EQ(stored.BlockCount, 3);
  // The set-aside word belongs to the total although no pile count includes it: 14 counted words
  // and word 15.
  EXPECT_EQ(stored.TotalWords, 15);
  for (size_t p = 1; p <= 14; ++p) EXPECT_EQ(stored.PileCount[p], 1) << "the set-aside word is not counted in 13";
  EXPECT_EQ(session.header.TotalWords, 15);
}

TEST_F(LessonPilesTest, ReleaseMovesEveryErrorWordToItsReleasePile) {
  struct Case {
    int sessionType;
    uint8_t dropBack;
    // Indexed by the pile number itself. The zeros at odd positions are never looked up, because
    // only error piles reach this table.
    std::array<int, 15> releasedTo;  // by error pile 2, 4, ..., 14
  };
  // With drop back, Gaining Control sends every error word to 11. Without it, pile p goes to p + 1
  // but no higher than 11, so 4 goes to 5 while 12 and 14 go to 11. Maintenance differs from that
  // at pile 4, which goes to 7.
  const Case cases[] = {
      {model::kGainingControl, 1, {0, 0, 11, 0, 11, 0, 11, 0, 11, 0, 11, 0, 11, 0, 11}},
      {model::kGainingControl, 0, {0, 0, 3, 0, 5, 0, 7, 0, 9, 0, 11, 0, 11, 0, 11}},
      {model::kMaintenance, 0, {0, 0, 3, 0, 7, 0, 7, 0, 9, 0, 11, 0, 11, 0, 11}},
      {model::kNewWordReview, 1, {0, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 11, 0, 11}},  // drop back is not for R
  };
  for (const Case& c : cases) {
    storage::LessonFileHeader h;
    h.SessionType = static_cast<uint8_t>(c.sessionType);
    h.DropBackErrors = c.dropBack;
    WriteLessonFile("abcl.kv3", h, OneWordPerPile());
    ReadHeader();
    Recount();
    // Set after Recount, so these values exist only in memory; a release that worked from them
    // would store type 4 below.
    session.header.SessionType = 4;  // the copy in memory is discarded
    session.header.PracticeErrors = 77;
    Release();

    const auto entries = StoredEntries("abcl.kv3");
    std::array<int16_t, 15> counts{};
    for (const storage::PileEntry& e : entries) {
      const int before = e.WordNumber <= 14 ? e.WordNumber : 13;
      const bool released = model::IsErrorPile(before);
      EXPECT_EQ(e.Pile, released ? c.releasedTo[static_cast<size_t>(before)] : before)
          << "type " << c.sessionType << " pile " << before;
      EXPECT_EQ(e.ErrorReleases, released ? 1 : 0);
      // Tallies the stored entries by the recount's rule, so that the header's counts are checked
      // against the entries. In the first case pile 11 gets 8: its own word and the seven released
      // ones.
      if (!(e.Pile == 13 && e.SetAside)) ++counts[static_cast<size_t>(e.Pile)];
    }
    const storage::LessonFileHeader stored = StoredHeader("abcl.kv3");
    for (size_t p = 1; p <= 14; ++p) EXPECT_EQ(stored.PileCount[p], counts[p]) << "type " << c.sessionType << " pile " << p;
    EXPECT_EQ(stored.SessionType, c.sessionType);
    EXPECT_EQ(stored.PracticeErrors, 6);
    EXPECT_EQ(session.header.PileCount, stored.PileCount);
  }
}

TEST_F(LessonPilesTest, FailedReleaseLeavesTheFileAsItWas) {
  // 40 words in three entry blocks; only block 2 (words 18..34) holds error words.
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= 40; ++w) entries.push_back(Entry(w, w >= 18 && w <= 34 ? 10 : 9, 1));
  storage::LessonFileHeader h;
  h.SessionType = model::kGainingControl;  // errors drop back to 11
  WriteLessonFile("abcl.kv3", h, entries);
  ReadHeader();
  Recount();
  // Taken after Recount, which rewrites the header; this image is what each failed release must
  // leave behind.
  const Bytes before = ReadFileBytes("abcl.kv3");
  Release();
  const Bytes after = ReadFileBytes("abcl.kv3");
  // The setup step can stay empty because Release takes its header from the restored file, not
  // from the copy in memory. The last run has no failing call, so the checks below see a completed
  // release.
  EXPECT_GT(FailEachCallInTurn("abcl.kv3", true, before, after, [&] {}, [&] { Release(); }), 10);
  const auto stored = StoredEntries("abcl.kv3");
  EXPECT_EQ(stored[17].Pile, 11);
  EXPECT_EQ(stored[33].ErrorReleases, 1);
  EXPECT_EQ(StoredHeader("abcl.kv3").PileCount[10], 0);
}

TEST_F(LessonPilesTest, EarliestGroupIsTheSmallestDueOr9999) {
  // The smallest Due of pile 13 is in its second entry, and the smaller Due of word 3 belongs to
  // another pile, so neither file order nor a missing pile test gives 3.
  WriteLessonFile("abcl.kv3", {}, {Entry(1, 13, 4), Entry(2, 13, 3), Entry(3, 1, 1), Entry(4, 13, 5)});
  ReadHeader();
  EXPECT_EQ(EarliestGroup(13), 3);
  EXPECT_EQ(EarliestGroup(1), 1);
  EXPECT_EQ(EarliestGroup(9), 9999);
}

TEST_F(LessonPilesTest, MarkPileWordsByPileAndGroup) {
  WriteLessonFile("abcl.kv3", {}, {Entry(1, 13, 1), Entry(2, 13, 2), Entry(3, 9, 2), Entry(4, 13, 2)});
  ReadHeader();
  struct Case {
    int pile, group, count;
    std::string flags;
  };
  // A 0 for pile or group matches any. The flag of word w is at w - 1: pile 0 with group 2 marks
  // words 2, 3 and 4, giving "0111".
  const Case cases[] = {{0, 0, 4, "1111"}, {13, 0, 3, "1101"}, {13, 2, 2, "0101"}, {0, 2, 3, "0111"}, {5, 0, 0, "0000"}};
  for (const Case& c : cases) {
    std::string flags(4, '0');
    EXPECT_EQ(MarkWords(c.pile, c.group, flags), c.count) << c.pile << "/" << c.group;
    EXPECT_EQ(flags, c.flags) << c.pile << "/" << c.group;
  }
}

TEST_F(LessonPilesTest, SaveWritesEachEntryIntoItsSlot) {
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= 40; ++w) entries.push_back(Entry(w, 13, 1));
  WriteLessonFile("abcl.kv3", {}, entries);
  const Bytes before = ReadFileBytes("abcl.kv3");
  // The slot follows from WordNumber, not from the position in lessonWords: word 18 comes first
  // here yet must land in entries[17].
  lessonWords[0].entry = Entry(18, 9, 5);
  lessonWords[0].entry.RecogSuccesses = 1;
  lessonWords[1].entry = Entry(2, 14, 5);
  SaveLesson(2);
  entries[17] = lessonWords[0].entry;
  entries[1] = lessonWords[1].entry;
  EXPECT_EQ(StoredEntries("abcl.kv3"), entries);
  const Bytes after = ReadFileBytes("abcl.kv3");
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 512, after.begin())) << "the header is not written";
}

TEST_F(LessonPilesTest, FailedSaveLeavesTheFileAsItWas) {
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= 40; ++w) entries.push_back(Entry(w, 13, 1));
  WriteLessonFile("abcl.kv3", {}, entries);
  // Words 1 and 30 lie in different entry blocks, so a save that stopped between the two would
  // leave a mixed file.
  lessonWords[0].entry = Entry(1, 9, 5);
  lessonWords[1].entry = Entry(30, 9, 5);
  const Bytes before = ReadFileBytes("abcl.kv3");
  SaveLesson(2);
  const Bytes after = ReadFileBytes("abcl.kv3");
  // Without a real difference between the images, the check for the old file would pass whatever a
  // failed save did.
  EXPECT_NE(after, before);
  FailEachCallInTurn("abcl.kv3", true, before, after, [&] {}, [&] { SaveLesson(2); });
}

}  // namespace
}  // namespace storage_test
