// SPDX-License-Identifier: GPL-3.0-or-later
// A vocabulary that grows after a learner's lesson file was made: the new words
// join the New Word pile at sign-in in new groups, the learner's progress stays,
// and a vocabulary that has lost words is refused with a file error.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "session/file_failure.h"
#include "storage/file_errors.h"
#include "storage/grow_lesson_file.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using storage::LessonFileHeader;
using storage::PileEntry;
using storage_test::Bytes;

// Checks how a lesson file takes in words it did not know, at two levels. The first three tests
// write a lesson file with a chosen header and entries, call storage::AddNewWords with a bare word
// count, and compare header, entries and raw bytes with those before the call. The last two
// replace the word file as well and go through a whole sign-in, so the session header, history
// file and final error screen are covered too. The lesson file must be written before the call,
// and its earlier bytes read before it, since growth rewrites it in place.
class VocabularyGrowth : public AppTest {
 protected:
  // A vocabulary of n words named ostr1, ostr2, ...
  void WriteWords(int n) {
    std::vector<storage::WordRecord> words;
    for (int w = 1; w <= n; ++w) {
      storage::WordRecord word;
      word.Foreign = "ostr" + std::to_string(w);
      word.English = "word" + std::to_string(w);
      words.push_back(word);
    }
    // The count in the file's header is narrowed to 16 bits, so n has to fit int16_t and match the
    // number of records.
    storage_test::WriteWordFile(folder() / "KELDATA.KV3", {"Ostrel", static_cast<int16_t>(n), "Test words"}, words);
  }

  // Runs AddNewWords until it returns or ends the program; the ending's text is
  // the file-error report (empty when the program went on).
  std::string AddNewWords(LessonFileHeader& header, int vocabularyWords, int& added) {
    // Stays -1 if the call below throws, which keeps a refusal apart from a successful call that
    // adds 0 words.
    added = -1;
    // Cases of one test share the console. Without clearing, Report could pick up the error text
    // of an earlier case, as it takes the first match from the top.
    platform::ClearScreen();
    try {
      // Checked turns a file problem into ProgramExit, so the assignment happens only on success.
      added = session::Checked(storage::AddNewWords("abcl.kv3", header, vocabularyWords));
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.code, session::kFileErrorExitStatus);
      return Report(console.finalScreen);
    }
    return "";
  }

  // The file-error lines on the screen, joined where the report ran past column 80.
  static std::string Report(const VideoMemory& screen) {
    // Returns the first row that begins with the error prefix, or an empty string when no row
    // does.
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      if (RowText(screen, row, 1, 11) != "File error ") continue;
      std::string text = RowText(screen, row, 1, 80);
      // The report wraps at column 80 even inside a word, so the rows are joined without a
      // separator. The 98 characters of the "has 3)" report below fill one row and 18 columns of
      // the next. A report on the last row has no continuation to read.
      if (row < platform::kScreenRows) text += RowText(screen, row + 1, 1, 80);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    }
    return "";
  }

  fs::path LessonPath() const { return folder() / "abcl.kv3"; }
};

// The header of a learner with `known` words in groups of `groupSize`, some
// settings changed and one reserved byte set, which must all survive.
LessonFileHeader LearnerHeader(int groupSize, int newWordLessons, int newWordCount) {
  // TotalWords and BlockCount keep their defaults here. The values set are distinct from one
  // another where it matters, so a field that growth overwrote or mixed up shows in the
  // comparison.
  LessonFileHeader h;
  h.Session = 4;
  h.TotalSessions = 7;
  h.SessionType = 2;
  h.LastPile = 9;
  h.PracticeErrors = 3;
  h.NewWordsPerLesson = static_cast<int16_t>(groupSize);
  h.NewWordLessons = static_cast<int16_t>(newWordLessons);
  // Index 13 is the New Word pile, the same number the entries carry in Pile.
  h.PileCount[13] = static_cast<int16_t>(newWordCount);
  h.LanguageName = "Ostrel";
  h.rawBlock[300] = 0x5A;
  return h;
}

// An entry with some history behind it: growth that rebuilt entries instead of keeping them would
// lose these two fields.
PileEntry Learned(int w, int pile, int due) {
  PileEntry e = storage_test::Entry(w, pile, due);
  e.RecogSuccesses = 2;
  e.FirstNewWordLesson = 1;
  return e;
}

TEST_F(VocabularyGrowth, NewWordsJoinTheNewWordPileInGroupsAfterTheLast) {
  struct Case {
    std::string name;
    int known, groupSize, newWordLessons, vocabulary;
    std::function<PileEntry(int)> entry;  // word w of the file as the learner left it
    int extraBlocks;
    std::vector<int> newDues;  // of words known+1 .. vocabulary
    int blockCount, newWordLessonsAfter, newWordCountAfter;
  };
  // Gives word w the group it got when the file was made. With size 4, words 1 to 4 are in group
  // 1, 5 to 8 in group 2, and 9 and 10 in a part-filled group 3.
  const auto untouched = [](int size) {
    return [size](int w) { return storage_test::Entry(w, 13, (w - 1) / size + 1); };
  };
  // New words never top up a part-filled group: 10 words in groups of 4 end in group 3, so words
  // 11 to 21 go to groups 4, 5 and 6. Numbering follows the highest due value in pile 13,
  // set-aside words included, so a set-aside word at 7 gives 8. Due values in other piles do not
  // count, so six learned words due at 3 still give 1. NewWordLessons rises by the number of
  // groups added, not to the last group's number.
  const std::vector<Case> cases = {
      {"one more group", 40, 20, 2, 45, untouched(20), 0, {3, 3, 3, 3, 3}, 4, 3, 45},
      {"into a new block", 17, 5, 4, 18, untouched(5), 0, {5}, 3, 5, 18},
      {"several groups of the stored size", 10, 4, 3, 21, untouched(4), 0,
       {4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6}, 3, 6, 21},
      {"groups of one", 3, 1, 3, 5, untouched(1), 0, {4, 5}, 2, 5, 5},
      {"after the groups already given", 6, 3, 0, 8, [](int w) { return Learned(w, w % 2 == 0 ? 9 : 11, 3); }, 0,
       {1, 1}, 2, 1, 2},
      {"after a set-aside word's group, which is not counted", 6, 3, 1, 7,
       [](int w) {
         PileEntry e = w <= 3 ? Learned(w, 9, 2) : storage_test::Entry(w, 13, w == 6 ? 7 : 2);
         e.SetAside = w == 6 ? 1 : 0;
         return e;
       },
       0, {8}, 2, 2, 3},
      {"a file with spare blocks keeps them", 5, 20, 1, 8, untouched(20), 2, {2, 2, 2}, 4, 2, 8},
      {"a file made for no words", 0, 20, 0, 3, untouched(20), 0, {1, 1, 1}, 2, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PileEntry> entries;
    int newWords = 0;
    for (int w = 1; w <= c.known; ++w) {
      entries.push_back(c.entry(w));
      // Set-aside words stay out of the New Word count, so the set-aside case starts at 2 (words 4
      // and 5) and ends at 3.
      if (entries.back().Pile == 13 && entries.back().SetAside == 0) ++newWords;
    }
    storage_test::WriteLessonFile(LessonPath(), LearnerHeader(c.groupSize, c.newWordLessons, newWords), entries,
                                  c.extraBlocks);
    const Bytes before = storage_test::ReadFileBytes(LessonPath());

    // Passed in blank: AddNewWords fills it from the file.
    LessonFileHeader header;
    int added = 0;
    EXPECT_EQ(AddNewWords(header, c.vocabulary, added), "");
    EXPECT_EQ(added, c.vocabulary - c.known);

    const Bytes after = storage_test::ReadFileBytes(LessonPath());
    // One header block plus the entry blocks. Seventeen entries fill one block, so word 18 takes
    // the file from 2 blocks to 3.
    ASSERT_EQ(after.size(), static_cast<size_t>(c.blockCount) * storage::kBlockSize);
    const LessonFileHeader stored = storage_test::StoredHeader(LessonPath());
    EXPECT_EQ(stored.TotalWords, c.vocabulary);
    EXPECT_EQ(stored.BlockCount, c.blockCount);
    EXPECT_EQ(stored.NewWordLessons, c.newWordLessonsAfter);
    EXPECT_EQ(stored.PileCount[13], c.newWordCountAfter);
    EXPECT_EQ(stored.Session, 4);
    EXPECT_EQ(stored.TotalSessions, 7);
    EXPECT_EQ(stored.SessionType, 2);
    EXPECT_EQ(stored.LastPile, 9);
    EXPECT_EQ(stored.PracticeErrors, 3);
    EXPECT_EQ(stored.NewWordsPerLesson, c.groupSize);
    EXPECT_EQ(after[300], 0x5A);
    EXPECT_EQ(header.TotalWords, c.vocabulary);  // the header in memory is the one written

    // The learner's entries stay byte for byte; the new ones follow, then zeros.
    const size_t oldEnd = storage_test::EntryFileOffset(c.known + 1);
    // The header block is skipped because its counts change. With no known words the range is
    // empty.
    EXPECT_TRUE(std::equal(before.begin() + storage::kBlockSize, before.begin() + static_cast<long>(oldEnd),
                           after.begin() + storage::kBlockSize));
    const std::vector<PileEntry> storedEntries = storage_test::StoredEntries(LessonPath());
    ASSERT_EQ(storedEntries.size(), static_cast<size_t>(c.vocabulary));
    for (int w = c.known + 1; w <= c.vocabulary; ++w) {
      // newDues starts at word known+1, hence the offset.
      const PileEntry want = storage_test::Entry(w, 13, c.newDues[static_cast<size_t>(w - c.known - 1)]);
      EXPECT_EQ(storedEntries[static_cast<size_t>(w - 1)], want) << "word " << w;
    }
    for (size_t at = storage_test::EntryFileOffset(c.vocabulary + 1); at < after.size(); ++at) {
      // Bytes behind the last whole entry of a block belong to no entry and are not compared.
      // Spare blocks are covered by the loop too.
      if (at % storage::kBlockSize < storage::kEntriesPerBlock * storage::kPileEntrySize) {
        ASSERT_EQ(after[at], 0) << "byte " << at;
      }
    }
  }
}

TEST_F(VocabularyGrowth, AFileAsLongAsTheVocabularyIsLeftAlone) {
  std::vector<PileEntry> entries;
  for (int w = 1; w <= 5; ++w) entries.push_back(Learned(w, 7, 2));
  storage_test::WriteLessonFile(LessonPath(), LearnerHeader(20, 0, 0), entries);
  const Bytes before = storage_test::ReadFileBytes(LessonPath());
  LessonFileHeader header;
  int added = -1;
  EXPECT_EQ(AddNewWords(header, 5, added), "");
  EXPECT_EQ(added, 0);
  // The header is loaded even when there is nothing to add, as the caller goes on to use it.
  EXPECT_EQ(header.Session, 4);
  EXPECT_EQ(storage_test::ReadFileBytes(LessonPath()), before);
}

TEST_F(VocabularyGrowth, ShorterVocabulariesAndDamagedFilesAreRefusedWithoutAWrite) {
  struct Case {
    std::string name;
    int16_t totalWords, blockCount;
    int vocabulary;
    std::string report;
  };
  // A zero total or block count leaves the value to the file writer, which is why the first two
  // reports speak of 5 words. The two damaged files are paired with a vocabulary of 8, so they
  // cannot be refused as too long for it.
  const std::vector<Case> cases = {
      {"a vocabulary that lost words", 0, 0, 3,
       "File error 200. Damaged file abcl.kv3: made for a longer word list (5 words; the vocabulary has 3)"},
      {"a vocabulary of no words", 0, 0, 0,
       "File error 200. Damaged file abcl.kv3: made for a longer word list (5 words; the vocabulary has 0)"},
      {"fewer used entries than the word total", 6, 0, 8,
       "File error 200. Damaged file abcl.kv3: 5 used entries for a word total of 6"},
      {"a block count the file does not have", 0, 5, 8,
       "File error 200. Damaged file abcl.kv3: block count 5 for 2 blocks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LessonFileHeader h = LearnerHeader(20, 1, 5);
    h.TotalWords = c.totalWords;
    h.BlockCount = c.blockCount;
    std::vector<PileEntry> entries;
    for (int w = 1; w <= 5; ++w) entries.push_back(storage_test::Entry(w, 13, 1));
    storage_test::WriteLessonFile(LessonPath(), h, entries);
    const Bytes before = storage_test::ReadFileBytes(LessonPath());
    LessonFileHeader header;
    int added = 0;
    EXPECT_EQ(AddNewWords(header, c.vocabulary, added), c.report);
    EXPECT_EQ(storage_test::ReadFileBytes(LessonPath()), before);
  }
}

TEST_F(VocabularyGrowth, SigningInAddsTheNewWordsAndLogsThemOnce) {
  for (const bool historyOn : {true, false}) {
    SCOPED_TRACE(historyOn);
    // The second round expects no history file at all, so the one from the first round has to go.
    fs::remove(folder() / "abch.kv3");
    WriteLessonFile(LessonPath());  // five words, group 1
    LessonFileHeader h = storage_test::StoredHeader(LessonPath());
    h.HistoryOn = historyOn ? 1 : 0;
    std::vector<PileEntry> entries = storage_test::StoredEntries(LessonPath());
    // Written again with the same entries, only to store the changed history setting.
    storage_test::WriteLessonFile(LessonPath(), h, entries);
    WriteWords(8);

    console.keys.clear();
    console.shownAtRead.clear();
    console.Type("abc\r");
    EXPECT_EQ(Run(), Ending::KeysRanOut);
    EXPECT_EQ(RowText(console.shownAtRead.back(), 1, 32, 9), "MAIN MENU");
    const std::vector<PileEntry> grown = storage_test::StoredEntries(LessonPath());
    ASSERT_EQ(grown.size(), 8u);
    // The five old words are in group 1, so the three new ones form group 2.
    for (int w = 6; w <= 8; ++w) EXPECT_EQ(grown[static_cast<size_t>(w - 1)], storage_test::Entry(w, 13, 2));
    EXPECT_EQ(session.header.TotalWords, 8);

    ASSERT_EQ(fs::exists(folder() / "abch.kv3"), historyOn);
    if (!historyOn) continue;
    // Binary mode keeps the carriage return, which getline leaves at the end of the line and the
    // pattern expects.
    std::ifstream log(folder() / "abch.kv3", std::ios::binary);
    std::string line, last;
    while (std::getline(log, line)) last = line;
    // The line is padded to 80 columns: 16 for date and time, 3 blanks, 17 for the text and 44
    // blanks.
    const std::regex dated(R"(\d\d/\d\d/\d{4} \d\d:\d\d   3 new words added {44}\r)");
    EXPECT_TRUE(std::regex_match(last, dated)) << "'" << last << "'";

    // Signing in again finds nothing new to add.
    console.keys.clear();
    console.Type("abc\r");
    EXPECT_EQ(Run(), Ending::KeysRanOut);
    std::ifstream again(folder() / "abch.kv3", std::ios::binary);
    int lines = 0;
    while (std::getline(again, line)) ++lines;
    EXPECT_EQ(lines, 6);  // the five header lines and the one growth line
  }
}

TEST_F(VocabularyGrowth, SigningInWithAShorterVocabularyEndsWithTheFileError) {
  WriteLessonFile(LessonPath());
  const Bytes before = storage_test::ReadFileBytes(LessonPath());
  WriteWords(3);
  // No key is typed, so ending with Exited rather than KeysRanOut shows that the refusal comes
  // before any question.
  EXPECT_EQ(Run({"abc"}), Ending::Exited);
  EXPECT_EQ(exitCode, session::kFileErrorExitStatus);
  EXPECT_TRUE(keptScreen);
  // Sign-in words the refusal more fully than AddNewWords does alone, adding the language and the
  // advice. At 154 characters it still fits the two rows Report joins.
  EXPECT_EQ(Report(console.finalScreen),
            "File error 200. Damaged file abcl.kv3: made for a longer word list (5 words of Ostrel; the vocabulary "
            "has 3): put its words back or use the right --course");
  EXPECT_EQ(storage_test::ReadFileBytes(LessonPath()), before);
}

}  // namespace
}  // namespace apptest
