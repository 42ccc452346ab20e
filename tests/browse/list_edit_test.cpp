// SPDX-License-Identifier: GPL-3.0-or-later
// Edit and look-up: the prompt, the confirmation, the record written back in
// its block, and the English index rebuilt when the edit listing ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "browse/list_words.h"
#include "browse/word_lookup.h"
#include "browse_fixture.h"
#include "platform/files/file_lock.h"
#include "storage/word_record.h"

namespace browse_test {
namespace {

constexpr std::string_view kQuestion = "Please verify update to word (Y/N):";

ino_t InodeOf(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 ? st.st_ino : 0;
}

class EditTest : public BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    WriteVocabulary(NumberedWords(6));
    wordFileBefore = storage_test::ReadFileBytes(storage::kWordFileName);
    indexInode = InodeOf(storage::kEnglishIndexName);
  }

  bool Edit(std::string_view keys) {
    Script(keys);
    return Run([&] { browse::EditWordFile(s); });
  }
  storage::WordRecord Stored(int w) const {
    const storage_test::Bytes bytes = storage_test::ReadFileBytes(storage::kWordFileName);
    return storage::DecodeWordRecord(
        std::span<const uint8_t>(bytes).subspan(storage_test::WordFileOffset(w), storage::kWordRecordSize));
  }
  // Every byte of the word file outside word w's record as it was.
  void ExpectOnlyWordChanged(int w) const {
    const storage_test::Bytes now = storage_test::ReadFileBytes(storage::kWordFileName);
    ASSERT_EQ(now.size(), wordFileBefore.size());
    const size_t first = storage_test::WordFileOffset(w);
    for (size_t i = 0; i < now.size(); ++i) {
      if (i >= first && i < first + storage::kWordRecordSize) continue;
      ASSERT_EQ(now[i], wordFileBefore[i]) << "byte " << i;
    }
  }
  // Key reads while the question stands: each answer takes three (<CEND>, the letter, ENTER).
  int QuestionReads() const {
    int asked = 0;
    for (const auto& screen : console.script.shownAtRead)
      asked += screen_test::RowOf(screen, 24).substr(2, kQuestion.size()) == kQuestion ? 1 : 0;
    return asked;
  }
  bool IndexRebuilt() const { return InodeOf(storage::kEnglishIndexName) != indexInode; }

  storage_test::Bytes wordFileBefore;
  ino_t indexInode = 0;
};

// The English e005 typed on the prompt; the listing opens on word 5, the cursor in the go-to field.
constexpr std::string_view kOpenWord5 = "<TAB>e005<ENTER>";

TEST_F(EditTest, AClueChangeIsWrittenInItsBlockWithoutRebuildingTheIndex) {
  EXPECT_TRUE(Edit(std::string(kOpenWord5) + "<TAB><TAB><CEND>new clue<ENTER><CEND>Y<ENTER>**"));
  EXPECT_EQ(Stored(5).Clue, "new clue");
  EXPECT_EQ(Stored(5).English, "e005");
  ExpectOnlyWordChanged(5);  // words 4 and 6 share its block
  EXPECT_EQ(QuestionReads(), 3);
  EXPECT_FALSE(IndexRebuilt());
}

TEST_F(EditTest, AnEnglishChangeRebuildsTheIndexBeforeThePromptReturns) {
  EXPECT_FALSE(Edit(std::string(kOpenWord5) + "<TAB><CEND>zebra<ENTER><CEND>y<ENTER>*"));
  EXPECT_TRUE(IndexRebuilt());
  const storage_test::Bytes index = storage_test::ReadFileBytes(storage::kEnglishIndexName);
  const storage::IndexEntry last =
      storage::DecodeIndexEntry(std::span<const uint8_t>(index).subspan(5 * storage::kIndexEntrySize, 23));
  EXPECT_EQ(last, (storage::IndexEntry{"zebra", 5}));
  EXPECT_EQ(Stored(5).English, "zebra");
  EXPECT_EQ(LastRow(1).substr(27, 9), "EDIT MENU");
}

// The temporary files of a word edit or build that was killed stay only until
// the next edit holds the vocabulary: however young, no save of them runs then.
TEST_F(EditTest, TheLeftoversOfKilledVocabularySavesAreClearedByTheNextEdit) {
  const std::vector<std::string> leftovers{".KELDATA.KV3.new-Ab3dE9", ".ENGNDX.KV3.new-young1", ".OSNDX.KV3.new-zz9zz9"};
  for (const std::string& name : leftovers) storage_test::WriteFileBytes(name, storage_test::Bytes(512, 1));
  storage_test::WriteFileBytes(".abcl.kv3.new-Ab3dE9", storage_test::Bytes(512, 1));
  Edit(std::string(kOpenWord5) + "**");
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(std::filesystem::exists(".abcl.kv3.new-Ab3dE9")) << "the learner's own are the sign-in's";
  EXPECT_EQ(storage_test::ReadFileBytes(storage::kWordFileName), wordFileBefore);
}

// While the vocabulary is being written elsewhere (another trainer's edit, a
// build), the edit is refused on the prompt's message line and nothing is written.
TEST_F(EditTest, AVocabularyHeldElsewhereIsNotEdited) {
  platform::FileLock otherProgram;
  ASSERT_EQ(otherProgram.TakeFolder(".").outcome, platform::LockOutcome::Taken);
  EXPECT_TRUE(Edit(std::string(kOpenWord5) + "*"));
  EXPECT_EQ(Trimmed(screen_test::RowOf(console.script.shownAtRead.back(), 22)),
            "The vocabulary is in use on another terminal.");
  EXPECT_EQ(storage_test::ReadFileBytes(storage::kWordFileName), wordFileBefore);
  otherProgram.Release();
  EXPECT_FALSE(Edit(std::string(kOpenWord5) + "<TAB><CEND>zebra<ENTER><CEND>y<ENTER>*"));
  EXPECT_EQ(Stored(5).English, "zebra");
}

TEST_F(EditTest, TheWaitScreenReachesTheDisplayBeforeTheIndexIsRebuilt) {
  // The screen takes no key, so nothing but a flush shows it while the index is rebuilt.
  std::vector<bool> rebuiltAtFlush;
  console.script.onFlush = [&] { rebuiltAtFlush.push_back(IndexRebuilt()); };
  EXPECT_FALSE(Edit(std::string(kOpenWord5) + "<TAB><CEND>zebra<ENTER><CEND>y<ENTER>*"));
  ASSERT_TRUE(IndexRebuilt());
  const std::string wait(browse::kIndexWaitText);
  size_t shown = 0;
  for (size_t i = 0; i < console.script.flushedScreens.size(); ++i) {
    const std::string row = screen_test::RowOf(console.script.flushedScreens[i], 10);
    if (row.substr(9, wait.size()) != wait) continue;
    ++shown;
    EXPECT_FALSE(rebuiltAtFlush[i]) << "shown before the rebuild starts";
    EXPECT_EQ(Trimmed(row), std::string(9, ' ') + wait) << "alone on its row, from column 10";
  }
  EXPECT_EQ(shown, 1u);
}

TEST_F(EditTest, OnlyYOrNAnswersAndNWritesNothing) {
  EXPECT_FALSE(Edit(std::string(kOpenWord5) + "<TAB><CEND>zebra<ENTER><CEND>q<ENTER><CEND>*<ENTER><CEND>n<ENTER>"));
  EXPECT_EQ(QuestionReads(), 9);  // asked again after "q" and "*"
  EXPECT_EQ(storage_test::ReadFileBytes(storage::kWordFileName), wordFileBefore);
  // The stored word is shown again, with its entry fields back.
  EXPECT_EQ(Trimmed(LastRow(3).substr(9, 20)), "e005");
  EXPECT_EQ(Trimmed(LastRow(24).substr(2, 40)), "ENTER to accept word changes)");
}

TEST_F(EditTest, ChangesAreDroppedWithoutAQuestion) {
  struct Case {
    std::string_view keys;
    std::string_view shownForeign;
  };
  // Paging away; a go-to; an emptied English with the clue unchanged.
  for (const Case c : {Case{"<TAB><CEND>zebra<PGDN>", "f006"}, Case{"e002<TAB><CEND>zebra<ENTER>", "f002"},
                       Case{"<TAB><CEND><ENTER>", "f005"}}) {
    SCOPED_TRACE(c.keys);
    console.script.shownAtRead.clear();
    EXPECT_FALSE(Edit(std::string(kOpenWord5) + std::string(c.keys)));
    EXPECT_EQ(QuestionReads(), 0);
    EXPECT_EQ(Trimmed(LastRow(2).substr(9, 9)), c.shownForeign);
    EXPECT_EQ(storage_test::ReadFileBytes(storage::kWordFileName), wordFileBefore);
  }
}

class LookupTest : public BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    WriteVocabulary(NumberedWords(6));
  }
  // The foreign word on screen once the look-up listing shows the word found.
  std::string FoundFor(std::string_view keys) {
    console.script.shownAtRead.clear();
    Script(keys);
    EXPECT_FALSE(Run([&] { browse::LookUpWord(s); }));
    return Trimmed(LastRow(2).substr(9, 9));
  }
};

TEST_F(LookupTest, StartsAtTheFirstKeyAtOrAfterTheTypedWord) {
  EXPECT_EQ(FoundFor("<TAB>E003<ENTER>"), "f003");
  EXPECT_EQ(FoundFor("<TAB>e003<ENTER>"), "f003");
  EXPECT_EQ(FoundFor("<TAB>e0035<ENTER>"), "f004");
  EXPECT_EQ(FoundFor("<TAB>zz<ENTER>"), "f006");
  EXPECT_EQ(FoundFor(" f004<ENTER>"), "f004");
  EXPECT_EQ(Trimmed(LastRow(1).substr(10, 45)), "DISPLAY ALL WORDS (6)");
  EXPECT_EQ(Trimmed(LastRow(1).substr(59, 20)), "Screen 4 of 6");
}

TEST_F(LookupTest, BothOrNeitherFieldIsAMessageOnRow22) {
  Script("f001<TAB>e001<ENTER><ENTER>*");
  EXPECT_TRUE(Run([&] { browse::LookUpWord(s); }));
  const auto& shown = console.script.shownAtRead;
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown[shown.size() - 2], 22)), "Enter only Ostrel OR English, not both");
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown.back(), 22)), "Enter Ostrel or English word, or * to end");
  EXPECT_EQ(shown.back().at(22, 1).attr, s.screen.colors.emphasized);
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown.back(), 20)), "Type in either Ostrel or English word to look up (* to exit)");
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown.back(), 7)), "Ostrel word:");
  EXPECT_EQ(shown.back().cursorRow, 7);
  EXPECT_EQ(shown.back().cursorCol, 15);
}

TEST_F(LookupTest, ThePromptAndItsMessagesFollowTheVocabularysLanguageName) {
  s.languageName = "Old High German";  // 15 letters, the longest name a vocabulary holds
  Script("f001<TAB>e001<ENTER><ENTER>*");
  EXPECT_TRUE(Run([&] { browse::LookUpWord(s); }));
  const auto& shown = console.script.shownAtRead;
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown.front(), 7)), "Old High German word:");
  EXPECT_EQ(shown.front().cursorRow, 7);
  EXPECT_EQ(shown.front().cursorCol, 23);  // the label's 21 columns, then two
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown[shown.size() - 2], 22)), "Enter only Old High German OR English, not both");
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown.back(), 22)), "Enter Old High German or English word, or * to end");
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown.back(), 20)),
            "Type in either Old High German or English word to look up (* to exit)");
  EXPECT_EQ(Trimmed(screen_test::RowOf(shown.back(), 10)), "English word:");
  // Both fields start at the same column, the English one too.
  Script("<TAB>*");
  console.script.shownAtRead.clear();
  EXPECT_TRUE(Run([&] { browse::EditWordFile(s); }));
  ASSERT_GE(console.script.shownAtRead.size(), 2u);
  EXPECT_EQ(console.script.shownAtRead[1].cursorRow, 10);
  EXPECT_EQ(console.script.shownAtRead[1].cursorCol, 23);
  EXPECT_EQ(Trimmed(screen_test::RowOf(console.script.shownAtRead[1], 20)),
            "Type in either Old High German or English word to edit (* to exit)");
}

}  // namespace
}  // namespace browse_test
