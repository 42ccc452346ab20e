// SPDX-License-Identifier: GPL-3.0-or-later
// The word data file: record layout, where each word lies, and its failures.
#include "storage/word_file.h"

#include <sys/stat.h>

#include "storage_fixture.h"

namespace storage_test {
namespace {

using WordFileTest = StorageTest;

// Each field is a length byte followed by its capacity, which gives the offsets: 0+1+9=10,
// 10+1+8=19, 19+1+20=40, 40+1+20=61, 61+1+50=112, 112+1+52=165, and 165+1+2=168 for the whole
// record. Three records fill 504 bytes of a 512-byte block and leave 8 over.
TEST(WordRecordLayoutTest, FieldsAreLengthPrefixedAtTheirOffsets) {
  std::array<uint8_t, storage::kWordRecordSize> bytes;
  // Filled with a value other than zero, so that a zero found later was written by the encoder and
  // not left from the start.
  bytes.fill(0xEE);
  storage::EncodeWordRecord({"miro", "noun", "cat", "feline", "def one", "def two", "ab"}, bytes);
  const std::pair<size_t, std::string_view> fields[] = {
      {0, "miro"}, {10, "noun"}, {19, "cat"}, {40, "feline"}, {61, "def one"}, {112, "def two"}, {165, "ab"}};
  for (const auto& [offset, text] : fields) {
    EXPECT_EQ(bytes[offset], text.size()) << offset;
    EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(offset) + 1,
                          bytes.begin() + static_cast<long>(offset + 1 + text.size())),
              text);
  }
  // The text miro takes bytes 0 to 4, so byte 6 lies in the unused part of the first field, which
  // runs to byte 9.
  EXPECT_EQ(bytes[6], 0) << "the rest of a field is zero";
  // A length byte above the capacity reads as the capacity; a longer text is cut.
  bytes[0] = 200;
  // A damaged length of 200 must not make the reader run on into the next field; it stops at the 9
  // characters the field can hold.
  EXPECT_EQ(storage::DecodeWordRecord(bytes).Foreign.size(), 9u);
  // Twelve letters go into a field of 9 and three into a field of 2, so both are cut at the end
  // and the neighbouring fields stay intact.
  storage::EncodeWordRecord({"abcdefghijkl", "", "", "", "", "", "xyz"}, bytes);
  EXPECT_EQ(storage::DecodeWordRecord(bytes).Foreign, "abcdefghi");
  EXPECT_EQ(storage::DecodeWordRecord(bytes).Tag, "xy");
}

TEST(WordRecordLayoutTest, HeaderHoldsNameCountAndDescription) {
  std::array<uint8_t, 512> block{};
  // The count 0x0123 has two different bytes, so a swapped byte order would show. It lies at 16,
  // right after the name's length byte and 15 characters.
  storage::EncodeWordFileHeader({"Ostrel", 0x0123, "words"}, block);
  EXPECT_EQ(block[0], 6);
  EXPECT_EQ(block[1], 'O');
  EXPECT_EQ(block[16], 0x23) << "little-endian";
  EXPECT_EQ(block[17], 0x01);
  EXPECT_EQ(block[20], 5);
  EXPECT_EQ(block[21], 'w');
}

// The places are written out as numbers instead of coming from WordFileOffset, so an error in that
// arithmetic cannot hide itself. Word w lies in block 1 + (w-1)/3 at slot (w-1)%3, each slot being
// 168 bytes: word 3 in block 1 at 336, word 4 in block 2 at 0.
TEST_F(WordFileTest, RecordsAreReadFromTheirBlockAndSlot) {
  // Hand-placed records: word 1 at block 1 offset 0, word 3 at block 1 offset
  // 336, word 4 at block 2 offset 0.
  Bytes file(3 * 512, 0);
  const std::pair<int, size_t> places[] = {{1, 512}, {3, 512 + 336}, {4, 1024}};
  for (const auto& [w, at] : places)
    storage::EncodeWordRecord(SampleWord(w), std::span<uint8_t>(file).subspan(at, storage::kWordRecordSize));
  WriteFileBytes(storage::kWordFileName, file);
  std::vector<storage::LessonWord> words(3);
  // The numbers are out of order on purpose: each record has to land in the element that asked for
  // it, whatever order the file is read in.
  words[0].entry.WordNumber = 4;
  words[1].entry.WordNumber = 1;
  words[2].entry.WordNumber = 3;
  // A value left from an earlier lesson, which loading must set back to 0.
  for (auto& w : words) w.ResultPile = 7;
  session::Checked(storage::LoadWordRecords(words));
  EXPECT_EQ(words[0].word, SampleWord(4));
  EXPECT_EQ(words[1].word, SampleWord(1));
  EXPECT_EQ(words[2].word, SampleWord(3));
  for (auto& w : words) EXPECT_EQ(w.ResultPile, 0);
}

TEST_F(WordFileTest, HeaderIsReadForTheNewLessonFile) {
  // The name has exactly 15 characters, the most that fit before the word count at byte 16.
  WriteWordFile(40, "Ostrelianissimo");
  const storage::WordFileHeader header = session::Checked(storage::ReadWordFileHeader());
  EXPECT_EQ(header.WordCount, 40);
  EXPECT_EQ(header.LanguageName, "Ostrelianissimo");
  EXPECT_EQ(header.Description, "sample vocabulary");
}

// Word 5 is the second record of block 2, bytes 1192 to 1359 of the file. The neighbours, words 4
// and 6, share its block, so a save that encoded them anew could disturb bytes it was not asked to
// touch.
TEST_F(WordFileTest, EditingWord5RewritesOnlyItsRecord) {
  WriteWordFile(6);
  Bytes before = ReadFileBytes(storage::kWordFileName);
  // Bytes after the texts and the block's last 8 bytes stay as they were.
  before[2 * 512 + 100] = 0xAB;
  // Byte 150 of word 6's record, past the end of its text. The mark above sits in word 4 and the
  // one below in the 8 spare bytes of the block; writing zeros there would erase them.
  before[2 * 512 + 336 + 150] = 0xCD;
  before[2 * 512 + 510] = 0xEF;
  WriteFileBytes(storage::kWordFileName, before);
  storage::LessonWord word;
  word.entry.WordNumber = 5;
  word.word = storage::WordRecord{"new", "class", "changed", "clue", "d1", "d2", "zz"};
  session::Checked(storage::WriteWordRecord(word));
  const Bytes after = ReadFileBytes(storage::kWordFileName);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (i < 2 * 512 + 168 || i >= 2 * 512 + 336) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  std::vector<storage::LessonWord> words(1);
  words[0].entry.WordNumber = 5;
  session::Checked(storage::LoadWordRecords(words));
  EXPECT_EQ(words[0].word, word.word);
}

// An edit writes back the record as it was read with only the edited texts in it:
// their length byte and characters. What lies after a text, and every text not
// edited (a length byte beyond its field's capacity included), keeps its bytes.
TEST_F(WordFileTest, AnEditChangesOnlyTheBytesOfTheEditedTexts) {
  // The offsets of the two length bytes within the record; the characters start one byte later.
  constexpr size_t kEnglish = 19, kClue = 40;
  struct Case {
    const char* what;
    std::string english, clue;
    // Worked out by hand: c005 to owl changes the length from 4 to 3 and three characters, offsets
    // 40 to 43, while the old 5 at 44 stays. For lionesses it is the length and nine characters,
    // offsets 19 to 28. An emptied text changes its length byte alone.
    std::vector<size_t> changed;  // offsets in the record
  };
  const Case cases[] = {
      {"a shorter clue", "e005", "owl", {kClue, kClue + 1, kClue + 2, kClue + 3}},
      {"a longer English", "lionesses", "c005", {kEnglish, kEnglish + 1, kEnglish + 2, kEnglish + 3, kEnglish + 4,
                                                 kEnglish + 5, kEnglish + 6, kEnglish + 7, kEnglish + 8, kEnglish + 9}},
      {"an emptied English", "", "c005", {kEnglish}},
      {"nothing changed", "e005", "c005", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWordFile(6);
    Bytes before = ReadFileBytes(storage::kWordFileName);
    const size_t at = 2 * 512 + 168;  // word 5: block 2, second slot
    storage::WordRecord stored{"f005", "noun", "e005", "c005", "def", "", "t"};
    storage::EncodeWordRecord(stored, std::span<uint8_t>(before).subspan(at, storage::kWordRecordSize));
    // Leftovers after each text, as an older editor of the file leaves them.
    for (size_t i = 0; i < storage::kWordRecordSize; ++i)
      if (before[at + i] == 0) before[at + i] = static_cast<uint8_t>(0xE0 + i % 16);
    // Set after the loop, which has already overwritten the zero length of this empty text. Such a
    // field reads as 52 characters, so encoding the whole record again would turn the 200 into 52;
    // the edit must leave it alone.
    before[at + 112] = 200;  // the second definition's length byte beyond its 52
    WriteFileBytes(storage::kWordFileName, before);
    storage::LessonWord word;
    word.entry.WordNumber = 5;
    std::vector<storage::LessonWord> loaded(1, word);
    session::Checked(storage::LoadWordRecords(loaded));
    // The edit starts from the texts as loaded, so those not edited equal what the file yields and
    // their bytes must not be written anew.
    word.word = loaded[0].word;
    word.word.English = c.english;
    word.word.Clue = c.clue;
    session::Checked(storage::WriteWordRecord(word));

    const Bytes after = ReadFileBytes(storage::kWordFileName);
    ASSERT_EQ(after.size(), before.size());
    // Offsets are relative to the record. A changed byte before it would wrap round to a huge
    // unsigned number and one behind it would give 168 or more, so damage outside the record fails
    // the comparison too.
    std::vector<size_t> changed;
    for (size_t i = 0; i < after.size(); ++i)
      if (after[i] != before[i]) changed.push_back(i - at);
    EXPECT_EQ(changed, c.changed);
    loaded[0] = word;
    session::Checked(storage::LoadWordRecords(loaded));
    EXPECT_EQ(loaded[0].word.English, c.english);
    EXPECT_EQ(loaded[0].word.Clue, c.clue);
  }
}

// The edit saves the whole file anew; what the record does not cover comes through
// unchanged: the bytes after the last block, the file's mode, a link to the file.
TEST_F(WordFileTest, TheWholeSaveOfAnEditKeepsTheRestOfTheFile) {
  WriteWordFile(6);
  Bytes before = ReadFileBytes(storage::kWordFileName);
  // Six words take a header and two blocks, 1536 bytes; three more make the length no multiple of
  // a block, which a save working in blocks could drop or pad.
  for (uint8_t tail : {0x11, 0x22, 0x33}) before.push_back(tail);
  std::filesystem::create_directory("shared");
  WriteFileBytes("shared/words.kv3", before);
  chmod("shared/words.kv3", 0640);
  // The plain file has to go first, since a link cannot be created under a name already in use.
  std::filesystem::remove(storage::kWordFileName);
  std::filesystem::create_symlink("shared/words.kv3", storage::kWordFileName);
  storage::LessonWord word;
  word.entry.WordNumber = 3;
  word.word = SampleWord(3);
  word.word.English = "changed";
  session::Checked(storage::WriteWordRecord(word));
  // Renaming a new file over the link's own name would leave a plain file here and the shared
  // vocabulary unedited.
  ASSERT_TRUE(std::filesystem::is_symlink(storage::kWordFileName)) << "the link stays a link";
  const Bytes after = ReadFileBytes("shared/words.kv3");
  ASSERT_EQ(after.size(), before.size());
  // Word 3 is the third record of block 1, so bytes 848 to 1015 may change and no others.
  const size_t record = 512 + 336;
  for (size_t i = 0; i < after.size(); ++i) {
    if (i < record || i >= record + storage::kWordRecordSize) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  struct stat st {};
  ASSERT_EQ(stat("shared/words.kv3", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  std::vector<storage::LessonWord> words(1);
  words[0].entry.WordNumber = 3;
  session::Checked(storage::LoadWordRecords(words));
  EXPECT_EQ(words[0].word.English, "changed");
}

// First there is no vocabulary at all, then one too short for the word asked for; the two cases
// must give different errors.
TEST_F(WordFileTest, FailuresEndTheProgramWithTheirError) {
  std::vector<storage::LessonWord> words(1);
  words[0].entry.WordNumber = 1;
  EXPECT_EQ(FatalReport([&] { session::Checked(storage::LoadWordRecords(words)); }), "File error 2. File not found");
  EXPECT_EQ(FatalReport([&] { session::Checked(storage::ReadWordFileHeader()); }), "File error 2. File not found");

  WriteWordFile(6);
  // Word 7 would open block 3 at byte 1536, which is just where a file of six words ends.
  words[0].entry.WordNumber = 7;
  EXPECT_EQ(FatalReport([&] { session::Checked(storage::LoadWordRecords(words)); }),
            "File error 100. Disk read error - read past end of file");
}

// Lessons only read the vocabulary, so one shared read-only serves them; only
// the word edit writes, and that fails with the file error.
TEST_F(WordFileTest, ReadOnlyVocabularyServesReadsAndRefusesTheEdit) {
  WriteWordFile(6);
  chmod(storage::kWordFileName, 0444);
  std::vector<storage::LessonWord> words(1);
  words[0].entry.WordNumber = 3;
  EXPECT_EQ(session::Checked(storage::ReadWordFileHeader()).WordCount, 6);
  session::Checked(storage::LoadWordRecords(words));
  EXPECT_EQ(words[0].word, SampleWord(3));
  // A copy, so that words[0] keeps the stored text while the refused edit carries the new one.
  storage::LessonWord edited = words[0];
  edited.word.English = "changed";
  EXPECT_EQ(FatalReport([&] { session::Checked(storage::WriteWordRecord(edited)); }),
            "File error 5. File access denied - invalid i/o mode");
  // Loads again from the disk to show that the refused edit left the record as it was.
  session::Checked(storage::LoadWordRecords(words));
  EXPECT_EQ(words[0].word, SampleWord(3));
}

TEST_F(WordFileTest, FailedWriteIsReported) {
  WriteWordFile(6);
  storage::LessonWord word;
  word.entry.WordNumber = 2;
  // Has to be set after the vocabulary is written and right before the edit, because the calls are
  // counted from here. If WriteWordRecord comes to make its file calls in another order, the 5
  // must be chosen again.
  platform::FailFileCallForTesting(5, 101);  // open, seek, read, seek, write
  EXPECT_EQ(FatalReport([&] { session::Checked(storage::WriteWordRecord(word)); }),
            "File error 101. Disk write error - disk full");
  std::vector<storage::LessonWord> words(1);
  words[0].entry.WordNumber = 2;
  session::Checked(storage::LoadWordRecords(words));
  EXPECT_EQ(words[0].word, SampleWord(2)) << "the failed write changed nothing";
}

TEST_F(WordFileTest, DamagedNumbersAreRefused) {
  WriteWordFile(3);
  Bytes file = ReadFileBytes(storage::kWordFileName);
  // The word count lies at byte 16 of the header. A negative count and one that is too large are
  // both refused on reading, before a caller can use them to size a lesson file.
  storage::PutInt16(file, 16, -1);
  WriteFileBytes(storage::kWordFileName, file);
  EXPECT_EQ(FatalReport([] { session::Checked(storage::ReadWordFileHeader()); }),
            "File error 200. Damaged file KELDATA.KV3: word count -1");
  storage::PutInt16(file, 16, 2001);
  WriteFileBytes(storage::kWordFileName, file);
  EXPECT_EQ(FatalReport([] { session::Checked(storage::ReadWordFileHeader()); }),
            "File error 200. Damaged file KELDATA.KV3: word count 2001");

  std::vector<storage::LessonWord> words(1);
  // Words are numbered from 1, so 0 has no record. The report names the number asked for, although
  // the count in the file is still the damaged 2001.
  words[0].entry.WordNumber = 0;
  EXPECT_EQ(FatalReport([&] { session::Checked(storage::LoadWordRecords(words)); }),
            "File error 200. Damaged file KELDATA.KV3: word number 0 asked for");
}

}  // namespace
}  // namespace storage_test
