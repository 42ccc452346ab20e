// SPDX-License-Identifier: GPL-3.0-or-later
// The English index rebuild, the ordered list and the search in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browse/list_words.h"
#include "browse_fixture.h"
#include "platform/files/whole_file.h"
#include "storage/english_index.h"
#include "storage/index_entry.h"
#include "storage/selection_list.h"
#include "storage/word_file.h"
#include "tests/storage/whole_save.h"

namespace browse_test {
namespace {

using storage::IndexEntry;

// Entries are 23 bytes, 22 to a 512-byte block, and none crosses a block border: 22 * 23 = 506.
// Entry 22 therefore starts at byte 483 and entry 23 at byte 512, not 506. The file must really
// hold count entries, since subspan does not check its bounds.
std::vector<IndexEntry> StoredIndex(const std::filesystem::path& path, int count) {
  const storage_test::Bytes bytes = storage_test::ReadFileBytes(path);
  std::vector<IndexEntry> entries;
  for (int k = 1; k <= count; ++k) {
    const size_t at = static_cast<size_t>((k - 1) / 22) * 512 + 23 * static_cast<size_t>((k - 1) % 22);
    entries.push_back(storage::DecodeIndexEntry(std::span<const uint8_t>(bytes).subspan(at, 23)));
  }
  return entries;
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own and
// InterruptedRebuildTest a base.
class EnglishIndexTest : public BrowseTest {};

// The words are chosen so that each rule shows: a space sorts before letters ("A B" before "ANT"),
// a prefix before the longer key ("APP" before "APPLE"), and the blanks typed after "APPLE" are
// not kept in the key.
TEST_F(EnglishIndexTest, SortsInCapitalsWithPrefixesFirstAndKeepsKeysAsTyped) {
  WriteVocabulary({Word("a", "Zebra"), Word("b", "apple"), Word("c", "a b"), Word("d", "APPLE   "), Word("e", "ant"),
                   Word("f", "Apple"), Word("g", "app"), Word("h", "zebra crossing")});
  const std::vector<IndexEntry> index = StoredIndex(storage::kEnglishIndexName, 8);
  std::vector<std::string> keys;
  // Put in capitals only for the comparison: the three spellings of apple may come in any order,
  // so the keys as stored could not be matched against one fixed list.
  for (const IndexEntry& e : index) keys.push_back(platform::UpperText(e.Key));
  EXPECT_EQ(keys, (std::vector<std::string>{"A B", "ANT", "APP", "APPLE", "APPLE", "APPLE", "ZEBRA", "ZEBRA CROSSING"}));
  // Equal keys stand in no defined order, but each keeps its own word and spelling.
  for (const IndexEntry& e : index) {
    // WordNumber counts from 1 in the order the words were written, so entry number 2 must carry
    // "apple" exactly, however the sort placed it.
    const std::string typed = platform::TrimTrailing(std::vector<std::string>{"Zebra", "apple", "a b", "APPLE", "ant", "Apple", "app", "zebra crossing"}[static_cast<size_t>(e.WordNumber - 1)]);
    EXPECT_EQ(e.Key, typed) << "word " << e.WordNumber;
  }
  EXPECT_EQ(storage::CompareCapitals("apple", "APPLE"), 0);
  // By plain byte value both of these would come out the other way, because small letters stand
  // after all capitals in ASCII.
  EXPECT_LT(storage::CompareCapitals("ant", "Apple"), 0);
  EXPECT_LT(storage::CompareCapitals("a b", "Z"), 0);
}

// The partition sort as the index has always been written, keys compared in
// capitals one by one: the rebuild must give its order byte for byte, equal
// keys included.
void ReferenceSort(std::vector<std::pair<std::string, int16_t>>& list, int lo, int hi) {
  // A copy, not a reference: the swaps below can move the middle element while both scans still
  // compare against it. Positions count from 1, so for lo 1 and hi 4 the pivot is position 2,
  // element 1 of the vector.
  const std::string pivot = list[static_cast<size_t>((lo + hi) / 2 - 1)].first;
  int i = lo;
  int j = hi;
  // Both scans stop at a key equal to the pivot as well, so neither runs out of the range. Equal
  // keys are therefore swapped too, which is what fixes their final order; a stable sort would
  // give another one.
  do {
    while (storage::CompareCapitals(list[static_cast<size_t>(i - 1)].first, pivot) < 0) ++i;
    while (storage::CompareCapitals(pivot, list[static_cast<size_t>(j - 1)].first) < 0) --j;
    // When i and j meet on one element it is swapped with itself and both still move on; with a
    // plain less-than the loop would never end.
    if (i <= j) {
      std::swap(list[static_cast<size_t>(i - 1)], list[static_cast<size_t>(j - 1)]);
      ++i;
      --j;
    }
  } while (i <= j);
  // Here j is below i, and an element left between them equals the pivot and is already in place.
  // A part of one element needs no further sorting.
  if (lo < j) ReferenceSort(list, lo, j);
  if (i < hi) ReferenceSort(list, i, hi);
}

// The stems with "[", "_", "`" and "{" tell which case the keys are folded to: against capitals
// all four sort after the letters, while against small letters the first three would sort before
// them.
TEST_F(EnglishIndexTest, SortGivesThePartitionSortsOrderEqualKeysIncluded) {
  // Scattered keys with many equal in capitals, bytes above 127, prefixes and the full 20 characters.
  const std::vector<std::string> stems{"apple", "APPLE", "Apple", "app", "a b", "Z", "zebra", "caf\x82",
                                       "CAF\x82", "\x9a ber", "twenty characters ok", "Twenty Characters OK",
                                       "[", "_under", "`tick", "{brace"};
  // Two and three entries exercise the smallest partitions; from 17 on there are more keys than
  // the 16 stems, so repeats are certain.
  for (int count : {2, 3, 17, 200, 1999}) {
    SCOPED_TRACE(count);
    auto list = std::make_unique<storage::SelectionList>();
    std::vector<std::pair<std::string, int16_t>> reference;
    for (int p = 1; p <= count; ++p) {
      // A fixed scatter, so every run sorts the same list: p = 1 gives 7919 % 16 = 15, "{brace",
      // and p = 2 gives 5831 % 16 = 7, "caf\x82". The largest product, 1999 * 7919, still fits an
      // int.
      const std::string key = stems[static_cast<size_t>((p * 7919) % 10007) % stems.size()];
      list->ListKey[static_cast<size_t>(p - 1)] = key;
      // The word number records the place before the sort; it is the only thing that tells two
      // identical keys apart afterwards.
      list->ListWord[static_cast<size_t>(p - 1)] = static_cast<int16_t>(p);
      reference.emplace_back(key, static_cast<int16_t>(p));
    }
    storage::SortListByKey(*list, count);
    ReferenceSort(reference, 1, count);
    for (int p = 1; p <= count; ++p) {
      ASSERT_EQ(list->ListKey[static_cast<size_t>(p - 1)], reference[static_cast<size_t>(p - 1)].first) << p;
      // This is the check that catches a different order among equal keys, where the key
      // comparison above sees no difference.
      ASSERT_EQ(list->ListWord[static_cast<size_t>(p - 1)], reference[static_cast<size_t>(p - 1)].second) << p;
    }
  }
}

// The counts sit on the block border: 22 words fill one block exactly, 23 open a second one, and
// 44 fill two without starting a third.
TEST_F(EnglishIndexTest, BlockLayoutFor23And44Words) {
  struct Case {
    int words;
    size_t bytes;
  };
  for (const Case c : {Case{23, 1024}, Case{44, 1024}, Case{22, 512}, Case{1, 512}}) {
    SCOPED_TRACE(c.words);
    WriteVocabulary(NumberedWords(c.words));
    const storage_test::Bytes bytes = storage_test::ReadFileBytes(storage::kEnglishIndexName);
    ASSERT_EQ(bytes.size(), c.bytes);
    const std::vector<IndexEntry> index = StoredIndex(storage::kEnglishIndexName, c.words);
    // The numbered words are already in alphabetical order, so the entry at position k must name
    // word k, across the block border too.
    for (int k = 1; k <= c.words; ++k) EXPECT_EQ(index[static_cast<size_t>(k - 1)].WordNumber, k);
    // After the last entry the block is zeros, the 6 spare bytes of full blocks too.
    const size_t lastEntryEnd = static_cast<size_t>((c.words - 1) / 22) * 512 + 23 * static_cast<size_t>((c.words - 1) % 22 + 1);
    // For 23 words the last entry ends at 512 + 23 = 535, so bytes 535 to 1023 are checked; for 22
    // words it is just 506 to 511.
    for (size_t at = lastEntryEnd; at < bytes.size(); ++at) ASSERT_EQ(bytes[at], 0) << "byte " << at;
    // The check is made after the rebuild has returned, when its temporary file, whose name starts
    // with a dot, must have become the index or be gone.
    for (const auto& entry : std::filesystem::directory_iterator("."))
      EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file is left";
  }
}

TEST_F(EnglishIndexTest, RebuildReplacesTheFileFoundInAnyCase) {
  WriteVocabulary(NumberedWords(3));
  std::filesystem::rename("ENGNDX.KV3", "engndx.kv3");
  // Longer than the new index and free of zero bytes, so anything left of the old file would show
  // in the size.
  storage_test::WriteFileBytes("engndx.kv3", storage_test::Bytes(2048, 0xFF));
  session::Checked(storage::RebuildEnglishIndex(3));
  // The new index must appear under the name that was found; a second file in capitals beside it
  // would leave two indexes in the folder.
  EXPECT_EQ(storage_test::ReadFileBytes("engndx.kv3").size(), 512u);
  EXPECT_FALSE(std::filesystem::exists("ENGNDX.KV3"));
}

// The count passed in decides the size, not the word file, which still holds one word here. The
// result is an existing file of 0 bytes.
TEST_F(EnglishIndexTest, EmptyVocabularyWritesNoBlock) {
  WriteVocabulary(NumberedWords(1));
  session::Checked(storage::RebuildEnglishIndex(0));
  EXPECT_EQ(storage_test::ReadFileBytes(storage::kEnglishIndexName).size(), 0u);
}

// The index of words "e001".. before an edit, and after the first word's
// English became "zebra"; the rebuild is cut short in every way it can be.
class InterruptedRebuildTest : public EnglishIndexTest {
 protected:
  // Only the word file is written the second time, so the index changes through the rebuild alone.
  // Thirty words take two blocks, 22 entries and 8. The word file keeps "zebra" from here on, so
  // every later rebuild in these tests must arrive at after_.
  void SetUp() override {
    EnglishIndexTest::SetUp();
    std::vector<storage::WordRecord> words = NumberedWords(30);
    WriteVocabulary(words);
    before_ = storage_test::ReadFileBytes(storage::kEnglishIndexName);
    words[0].English = "zebra";
    storage_test::WriteWordFile(storage::kWordFileName, {"Ostrel", 30, "test"}, words);
    session::Checked(storage::RebuildEnglishIndex(30));
    after_ = storage_test::ReadFileBytes(storage::kEnglishIndexName);
    // If both were equal, a check for the old or the new index could not tell one from the other.
    ASSERT_NE(before_, after_);
  }
  storage_test::Bytes before_;
  storage_test::Bytes after_;
};

TEST_F(InterruptedRebuildTest, AFailingCallLeavesTheOldIndex) {
  const int calls = storage_test::FailEachCallInTurn(
      storage::kEnglishIndexName, true, before_, after_, [] {},
      [] { session::Checked(storage::RebuildEnglishIndex(30)); });
  EXPECT_GT(calls, 3);  // the word file read, then the index born and committed
}

// The rebuild reads the word file and replaces only the index, so it can be run again from before_
// after each kill and give the same result.
TEST_F(InterruptedRebuildTest, AKillAtAnyDiskStepLeavesTheOldIndexOrTheNewOne) {
  storage_test::KillAtEveryStep(
      storage::kEnglishIndexName, true, before_, after_, [] {},
      [] { session::Checked(storage::RebuildEnglishIndex(30)); }, "the index rebuild");
}

class OrderedListTest : public BrowseTest {
 protected:
  std::unique_ptr<storage::SelectionList> list = std::make_unique<storage::SelectionList>();

  // Takes the count BuildOrderedList returned and reads just that many slots, giving the word
  // numbers in list order.
  std::vector<int> Positions(int filled) const {
    std::vector<int> words;
    for (int p = 0; p < filled; ++p) words.push_back(list->ListWord[static_cast<size_t>(p)]);
    return words;
  }
  // Clears first, so a second call in one test replaces the earlier choice instead of adding to
  // it. Word numbers count from 1: word 7 is marked in element 6.
  void Select(std::initializer_list<int> words, int total) {
    storage::ClearSelection(*list, total);
    for (int w : words) list->Selected[static_cast<size_t>(w - 1)] = '1';
  }
};

// The words are marked as 7, 3, 12 on purpose: the marks carry no order, so the list has to come
// out by number. The slot after the last filled one holds 0.
TEST_F(OrderedListTest, PresetListHoldsTheSelectedWordsByNumber) {
  Select({7, 3, 12}, 20);
  const int filled = session::Checked(storage::BuildOrderedList(storage::ListSource::WordNumbers, 20, *list));
  EXPECT_EQ(Positions(filled), (std::vector<int>{3, 7, 12}));
  EXPECT_EQ(list->ListWord[3], 0);
}

// In English the order is apple (2), melon (3), pear (1). By foreign word it is ba (2), ma (3), zu
// (1), and with word 2 not selected 3 and 1 close up without a gap.
TEST_F(OrderedListTest, IndexOrderFollowsTheFileAndCarriesTheKeys) {
  WriteVocabulary({Word("zu", "pear"), Word("ba", "apple"), Word("ma", "melon")});
  Select({1, 2, 3}, 3);
  EXPECT_EQ(
      Positions(session::Checked(storage::BuildOrderedList(storage::ListSource::EnglishIndex, 3, *list))),
      (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(list->ListKey[0], "apple");
  Select({1, 3}, 3);
  EXPECT_EQ(
      Positions(session::Checked(storage::BuildOrderedList(storage::ListSource::ForeignIndex, 3, *list))),
      (std::vector<int>{3, 1}));
}

// The answer is the position, from 1, of the first key not below the text, with blanks around the
// text and after the key ignored: "b" falls between Apple and melon and gives 3. Text beyond the
// last key gives the last position, so "zzz" gives 4.
TEST_F(OrderedListTest, FindInListBeforeBetweenAfterAndEmpty) {
  storage::ClearSelection(*list, 4);
  const std::vector<std::string> keys{"ant", "Apple", "melon  ", "zebra"};
  for (size_t p = 0; p < keys.size(); ++p) {
    list->ListWord[p] = static_cast<int16_t>(p + 1);
    list->ListKey[p] = keys[p];
  }
  struct Case {
    std::string_view text;
    int position;
  };
  for (const Case c : {Case{"a", 1}, Case{"ANT", 1}, Case{"  apple ", 2}, Case{"b", 3}, Case{"MELON", 3},
                       Case{"melons", 4}, Case{"  zebra  ", 4}, Case{"zzz", 4}, Case{"", 1}}) {
    EXPECT_EQ(storage::FindInList(c.text, *list), c.position) << "\"" << c.text << "\"";
  }
  storage::ClearSelection(*list, 4);
  // Zero is no valid position, so a caller can tell an empty list from a match on the first word.
  EXPECT_EQ(storage::FindInList("apple", *list), 0);
}

class DamagedIndexTest : public OrderedListTest {
 protected:
  // Reading the index must end the program with the damage message, never read past it.
  void ExpectDamaged(std::string_view what) {
    Select({1, 2, 3}, 3);
    try {
      session::Checked(storage::BuildOrderedList(storage::ListSource::EnglishIndex, 3, *list));
      ADD_FAILURE() << "the damaged index was read";
    } catch (const platform::ProgramExit&) {
    }
    bool shown = false;
    // The whole screen is searched for a part of the message, so the test does not depend on the
    // row it is shown on.
    for (int row = 1; row <= 25; ++row) shown |= platform::RowText(row).find(what) != std::string::npos;
    EXPECT_TRUE(shown) << what;
  }
};

TEST_F(DamagedIndexTest, WordNumberOutsideTheVocabulary) {
  WriteVocabulary(NumberedWords(3));
  storage_test::Bytes bytes = storage_test::ReadFileBytes(storage::kEnglishIndexName);
  // Entry 2 starts at byte 23 and its word number takes the last two of its 23 bytes, low byte
  // first, so writing byte 44 alone turns 2 into 9.
  bytes[23 + 21] = 9;  // entry 2 names word 9 of 3
  storage_test::WriteFileBytes(storage::kEnglishIndexName, bytes);
  ExpectDamaged("Damaged file ENGNDX.KV3: word number 9 in entry 2");
}

TEST_F(DamagedIndexTest, SizeThatIsNotWholeBlocks) {
  WriteVocabulary(NumberedWords(3));
  storage_test::Bytes bytes = storage_test::ReadFileBytes(storage::kEnglishIndexName);
  // The three entries end at byte 69 and are still intact; the size alone, 512 + 188, has to give
  // the damage away.
  bytes.resize(700);
  storage_test::WriteFileBytes(storage::kEnglishIndexName, bytes);
  ExpectDamaged("is not whole blocks");
}

TEST_F(DamagedIndexTest, FewerEntriesThanWordsIsAReadPastTheEnd) {
  WriteVocabulary(NumberedWords(23));
  storage_test::Bytes bytes = storage_test::ReadFileBytes(storage::kEnglishIndexName);
  // One whole block passes a check for whole blocks, but it holds only 22 entries; the 23rd would
  // start at byte 512, just past the end.
  bytes.resize(512);
  storage_test::WriteFileBytes(storage::kEnglishIndexName, bytes);
  storage::ClearSelection(*list, 23);
  list->Selected.fill('1');
  EXPECT_THROW(session::Checked(storage::BuildOrderedList(storage::ListSource::EnglishIndex, 23, *list)),
               platform::ProgramExit);
  EXPECT_NE(platform::RowText(2).find("File error 100"), std::string::npos) << platform::RowText(2);
}

// A word edit saves the word file and then rebuilds the index: two saves. An
// index a kill left between them is found out of step and rebuilt at the next
// English listing.
class StaleIndexTest : public BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    WriteVocabulary({Word("klama", "go"), Word("prami", "love"), Word("zdani", "nest"), Word("mlatu", "cat")});
  }
  // Word w's English saved as the word edit saves it, without the rebuild after it.
  static void EditedWithoutRebuild(int w, std::string english) {
    storage::LessonWord word;
    // The number says which record is loaded, so it must be set before the load. Loading first
    // also means the write puts the word's other fields back as they were.
    word.entry.WordNumber = static_cast<int16_t>(w);
    ASSERT_TRUE(storage::LoadWordRecords(std::span<storage::LessonWord>(&word, 1)));
    word.word.English = std::move(english);
    ASSERT_TRUE(storage::WriteWordRecord(word));
  }
  // Has no step for the block border, so it is right only for entries 1 to 22, which is enough for
  // the four words used here.
  static void PatchIndexEntry(int k, const IndexEntry& entry) {
    storage_test::Bytes bytes = storage_test::ReadFileBytes(storage::kEnglishIndexName);
    storage::EncodeIndexEntry(entry, std::span<uint8_t>(bytes).subspan(23 * static_cast<size_t>(k - 1), 23));
    storage_test::WriteFileBytes(storage::kEnglishIndexName, bytes);
  }
};

TEST_F(StaleIndexTest, AnIndexThatListsAnythingButTheWordsEnglishIsOutOfStep) {
  struct Case {
    std::string_view what;
    std::function<void()> make;
    bool inStep;
  };
  // Each case breaks one rule and leaves others intact. With "go" in entries 1 and 2 the keys are
  // still in order and match their word; only the repeated number, and cat's absence, betray it.
  const Case cases[] = {
      {"as rebuilt", [] {}, true},
      {"two entries swapped out of order, each still with its word's English", [] {
         ASSERT_TRUE(storage::RebuildEnglishIndex(4));
         const std::vector<IndexEntry> index = StoredIndex(storage::kEnglishIndexName, 4);
         PatchIndexEntry(1, index[1]);
         PatchIndexEntry(2, index[0]);
       }, false},
      {"an index cut inside a block", [] {
         // Four entries take 92 bytes, so all of them survive the cut to 100; only the size is
         // wrong.
         storage_test::Bytes bytes = storage_test::ReadFileBytes(storage::kEnglishIndexName);
         bytes.resize(100);
         storage_test::WriteFileBytes(storage::kEnglishIndexName, bytes);
       }, false},
      {"a word edited without the rebuild", [] { EditedWithoutRebuild(2, "adore"); }, false},
      {"a word named twice", [] { PatchIndexEntry(1, IndexEntry{"go", 1}); PatchIndexEntry(2, IndexEntry{"go", 1}); }, false},
      {"a word number beyond the words", [] { PatchIndexEntry(4, IndexEntry{"nest", 9}); }, false},
      {"an index of fewer blocks than words", [] { storage_test::WriteFileBytes(storage::kEnglishIndexName, {}); }, false},
      {"an index with a block more than its words take", [] {
         storage_test::Bytes bytes = storage_test::ReadFileBytes(storage::kEnglishIndexName);
         bytes.resize(bytes.size() + 512, 0);
         storage_test::WriteFileBytes(storage::kEnglishIndexName, bytes);
       }, false},
      {"no index at all (the listing reports it)", [] { std::filesystem::remove(storage::kEnglishIndexName); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, because the one before has damaged, emptied or removed files.
    WriteVocabulary({Word("klama", "go"), Word("prami", "love"), Word("zdani", "nest"), Word("mlatu", "cat")});
    c.make();
    EXPECT_EQ(storage::EnglishIndexInStep(4), c.inStep);
  }
}

TEST_F(StaleIndexTest, TheNextEnglishListingRebuildsAnIndexLeftBehind) {
  EditedWithoutRebuild(2, "adore");
  // Makes sure the index really is behind; otherwise the listing would have nothing to mend and
  // the test would pass without proving anything.
  ASSERT_FALSE(storage::EnglishIndexInStep(4));
  Script("<STAB><STAB><CEND>X<TAB><CEND>EA<ENTER>*");  // printer X, English order, all words
  EXPECT_TRUE(Run([&] { browse::PrintWordList(s); }));
  EXPECT_TRUE(storage::EnglishIndexInStep(4));
  std::vector<std::string> keys;
  for (const IndexEntry& e : StoredIndex(storage::kEnglishIndexName, 4)) keys.push_back(e.Key);
  EXPECT_EQ(keys, (std::vector<std::string>{"adore", "cat", "go", "nest"}));
  const storage_test::Bytes printed = storage_test::ReadFileBytes("X");
  const std::string text(printed.begin(), printed.end());
  // If "adore" were missing, find would return npos, the largest value, and the comparison would
  // fail as well.
  EXPECT_LT(text.find("adore"), text.find("cat")) << "listed in the new order";
  EXPECT_EQ(text.find("love"), std::string::npos);
}

// The foreign-word index is derived data too: one that lists other words (a
// build cut off before its word file) is rebuilt at the next foreign listing,
// equal keys in word order as the vocabulary tool writes them.
TEST_F(StaleIndexTest, TheNextForeignListingRebuildsAnIndexOutOfStep) {
  WriteVocabulary({Word("klama", "go"), Word("prami", "love"), Word("klama", "nest"), Word("mlatu", "cat")});
  // The word numbers 1 to 4 are all valid here and only the keys belong to other words, so a check
  // of the numbers alone would let this index pass.
  WriteForeignIndex({Word("abu", "go"), Word("bai", "love"), Word("cai", "nest"), Word("dai", "cat")});  // the old set's
  ASSERT_FALSE(storage::IndexInStep(storage::ListSource::ForeignIndex, 4));
  Script("<STAB><STAB><CEND>X<TAB><CEND>OA<ENTER>*");  // printer X, foreign order, all words
  EXPECT_TRUE(Run([&] { browse::PrintWordList(s); }));
  EXPECT_TRUE(storage::IndexInStep(storage::ListSource::ForeignIndex, 4));
  std::vector<int> words;
  for (const IndexEntry& e : StoredIndex(storage::kForeignIndexName, 4)) words.push_back(e.WordNumber);
  // Words 1 and 3 are both klama and keep their number order, then come mlatu (4) and prami (2).
  EXPECT_EQ(words, (std::vector<int>{1, 3, 4, 2}));
}

// Global because the hook is a plain function that is handed nothing about which step to stop at.
// Each child sets its own copy after the fork.
int diskStepsUntilKill = 0;
// The count reaches zero once, at the chosen step. SIGKILL cannot be caught, so no clean-up code
// runs and the disk stays as that step left it.
void KillAtTheNthStep(int) {
  if (--diskStepsUntilKill == 0) raise(SIGKILL);
}

// The edit and the rebuild killed at every disk step of the two commits in
// turn: each time the word file is old or new, and an index out of step comes
// only with the new word file and is in step again after the listing's rebuild.
TEST_F(StaleIndexTest, AKillAtAnyStepOfTheEditAndItsRebuildIsMended) {
  const storage_test::Bytes oldWords = storage_test::ReadFileBytes(storage::kWordFileName);
  const storage_test::Bytes oldIndex = storage_test::ReadFileBytes(storage::kEnglishIndexName);
  // Run once in full to learn the bytes of the new word file; the loop puts the old files back
  // before each round.
  EditedWithoutRebuild(2, "adore");
  const storage_test::Bytes newWords = storage_test::ReadFileBytes(storage::kWordFileName);
  bool sawStale = false;
  int step = 1;
  for (;; ++step) {
    // Stops the loop if the child should be killed in every round and never get to its end.
    ASSERT_LT(step, 100);
    storage_test::WriteFileBytes(storage::kWordFileName, oldWords);
    storage_test::WriteFileBytes(storage::kEnglishIndexName, oldIndex);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      diskStepsUntilKill = step;
      platform::SetDiskStepHookForTesting(KillAtTheNthStep);
      EditedWithoutRebuild(2, "adore");
      // Leaves at once, so the child does not go on into the parent's remaining tests or its exit
      // handlers.
      _exit(storage::RebuildEnglishIndex(4) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A killed save leaves its temporary file behind; removing it lets the next round start from
    // the same folder as the first.
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().filename().string()[0] == '.') std::filesystem::remove(entry.path());
    const storage_test::Bytes words = storage_test::ReadFileBytes(storage::kWordFileName);
    EXPECT_TRUE(words == oldWords || words == newWords) << "step " << step;
    // The index may lag behind only once the new word file is in place, which means the kill came
    // after the first save and before the second took effect.
    if (!storage::EnglishIndexInStep(4)) {
      sawStale = true;
      EXPECT_EQ(words, newWords) << "step " << step;
      EXPECT_TRUE(storage::RebuildEnglishIndex(4));  // what the next English listing does
      EXPECT_TRUE(storage::EnglishIndexInStep(4)) << "step " << step;
    }
    // A child that was not killed had fewer disk steps than step, so all of them have been tried.
    // The test stands after the checks so that the undisturbed run is checked too.
    if (!WIFSIGNALED(status)) break;
  }
  EXPECT_TRUE(sawStale) << "some kill falls between the two saves";
  // The last round is the one without a kill, so step is one more than the number of disk steps:
  // above 8 means at least 8 were cut.
  EXPECT_GT(step, 8) << "both commits have their steps";
}

}  // namespace
}  // namespace browse_test
