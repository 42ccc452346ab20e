// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes the build writes: header, record slots, index blocks and the index order.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

// Runs the build on small lists in temporary folders and compares the files it writes with a
// layout worked out by hand. The word file is a header block and then blocks of three 168-byte
// records; an index holds 23-byte entries, 22 to a block, each a key and a word number. Raw bytes
// go through Slice and AllZero, while the order tests decode an index with ReadIndex and compare
// word numbers. The last tests cover which target files are replaced or refused.
constexpr size_t kBlock = 512;

std::string Slice(const std::vector<uint8_t>& bytes, size_t at, size_t length) {
  return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
}

bool AllZero(const std::vector<uint8_t>& bytes, size_t from, size_t to) {
  return std::all_of(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to),
                     [](uint8_t b) { return b == 0; });
}

std::vector<int> WordNumbers(const std::vector<storage::IndexEntry>& entries) {
  std::vector<int> numbers;
  for (const auto& e : entries) numbers.push_back(e.WordNumber);
  return numbers;
}

TEST(BuildFiles, HeaderAndRecordSlotsLieAtTheirOffsets) {
  TempDir dir;
  // A byte order mark, a CR LF line end, a line of blanks, trailing blanks and no final line end.
  const std::string good =
      "\xEF\xBB\xBF"
      "kéla\tnoun\thouse\tkey clue\tdef one\tdef two\thm\r\n"
      " \t \n"
      "bor\tverb\tgo  \n"
      "ñu\t\tthree\n"
      "fourth\t\tfour";
  const RunResult run = BuildText(dir, good);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, dir / "words.tsv" + ":3:10: warning: English: blanks around the text removed\n");
  const std::vector<uint8_t> file = ReadBytes(dir / "KELDATA.KV3");
  ASSERT_EQ(file.size(), 3 * kBlock);

  // A text is stored as a length byte and then its characters. The language name has 16 bytes in
  // all, and the word count follows at byte 16, low byte first.
  EXPECT_EQ(Slice(file, 0, 7), "\x06Ostrel");
  EXPECT_TRUE(AllZero(file, 7, 16));
  EXPECT_EQ(file[16], 4);
  EXPECT_EQ(file[17], 0);
  EXPECT_TRUE(AllZero(file, 18, 20));
  const std::string description = "Ostrel words for the Kelvaron trainer";
  EXPECT_EQ(Slice(file, 20, 1 + description.size()), static_cast<char>(description.size()) + description);
  EXPECT_TRUE(AllZero(file, 21 + description.size(), kBlock));

  // Word 1 at block 1 offset 0, in code page 437 (é is 0x82), each field zero after its text.
  EXPECT_EQ(Slice(file, 512, 10), std::string("\x04k\x82la\0\0\0\0\0", 10));
  // Each field is a length byte plus its capacity, so the offsets add up: foreign word 10, class
  // 9, English 21, clue 21, definitions 51 and 53, tag 3, together 168.
  EXPECT_EQ(Slice(file, 512 + 10, 5), "\x04noun");
  EXPECT_EQ(Slice(file, 512 + 19, 6), "\x05house");
  EXPECT_EQ(Slice(file, 512 + 40, 9), "\x08key clue");
  // The literal is split because a hex escape swallows the hex digits after it, here the d, e and
  // f of def.
  EXPECT_EQ(Slice(file, 512 + 61, 8), "\x07" "def one");
  EXPECT_EQ(Slice(file, 512 + 112, 8), "\x07" "def two");
  EXPECT_EQ(Slice(file, 512 + 165, 3), "\x02hm");
  // Word 2's English without its trailing blanks.
  EXPECT_EQ(Slice(file, 512 + 168 + 19, 4), std::string("\x02go\0", 4));
  EXPECT_EQ(Slice(file, 512 + 336, 3), "\x02\xA4u");  // word 3, ñ is 0xA4
  EXPECT_TRUE(AllZero(file, 512 + 504, 1024));        // the last 8 bytes of a block
  EXPECT_EQ(Slice(file, 1024, 7), "\x06" "fourth");   // word 4 opens block 2
  EXPECT_TRUE(AllZero(file, 1024 + 168, 1536));       // the unused slots

  const auto english = ReadIndex(dir / "ENGNDX.KV3", 4);
  EXPECT_EQ(english[0], (storage::IndexEntry{"four", 4}));
  EXPECT_EQ(english[1], (storage::IndexEntry{"go", 2}));  // the key without trailing blanks
}

TEST(BuildFiles, IndexBlocksFollowTheWordCount) {
  struct Case {
    int words;
    size_t wordFileBlocks;
    size_t indexBlocks;
  };
  // Word file blocks are the header plus words / 3 rounded up, index blocks are words / 22 rounded
  // up. So 22 words fill one index block and the 23rd opens another, while the word file stays at
  // 1 + 8 blocks.
  for (const Case c : {Case{1, 2, 1}, Case{3, 2, 1}, Case{22, 9, 1}, Case{23, 9, 2}, Case{44, 16, 2},
                       Case{45, 16, 3}}) {
    SCOPED_TRACE(c.words);
    TempDir dir;
    ASSERT_EQ(BuildText(dir, NumberedWords(c.words)).status, 0);
    EXPECT_EQ(ReadBytes(dir / "KELDATA.KV3").size(), c.wordFileBlocks * kBlock);
    for (const char* name : {"ENGNDX.KV3", "OSNDX.KV3"}) {
      const std::vector<uint8_t> index = ReadBytes(dir / name);
      ASSERT_EQ(index.size(), c.indexBlocks * kBlock);
      const size_t used = static_cast<size_t>(c.words);
      // Counts the 6 unused bytes of a full block: 22 words end at 22 * 23 = 506, 23 words at 512
      // + 23 = 535.
      const size_t lastEnd = used == 0 ? 0 : ((used - 1) / 22) * kBlock + ((used - 1) % 22 + 1) * 23;
      EXPECT_TRUE(AllZero(index, lastEnd, index.size())) << "after the last entry";
      if (used > 0) {
        EXPECT_NE(index[lastEnd - 23], 0) << "the last entry is present";
      }
    }
  }
}

TEST(BuildFiles, TwentyThirdEntryOpensTheSecondBlock) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, NumberedWords(23)).status, 0);
  const std::vector<uint8_t> index = ReadBytes(dir / "OSNDX.KV3");
  // Keys sort as w1, w10..w19, w2, w20..w23, w3..w9: the 23rd is w9.
  EXPECT_EQ(Slice(index, kBlock, 3), "\x02w9");
  EXPECT_EQ(index[kBlock + 21], 9);
  EXPECT_EQ(index[kBlock + 22], 0);
  EXPECT_TRUE(AllZero(index, 22 * 23, kBlock));  // the 6 unused bytes of the full block
}

TEST(BuildFiles, IndexesCompareInCapitalsAndKeepEqualKeysInWordOrder) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, "apple\t\tapple\nApple\t\tApple\nAPPLE\t\tAPPLE\nant\t\tant\nZ\t\tZ\na b\t\ta b\n").status, 0);
  // By raw bytes the order would be 3, 2, 5, 6, 4, 1, with capitals first. Compared in capitals,
  // the three apples are equal and stay as 1, 2, 3, and the blank in "a b" sorts before the n of
  // "ant".
  const std::vector<int> expected{6, 4, 1, 2, 3, 5};  // a b, ant, apple, Apple, APPLE, Z
  EXPECT_EQ(WordNumbers(ReadIndex(dir / "ENGNDX.KV3", 6)), expected);
  EXPECT_EQ(WordNumbers(ReadIndex(dir / "OSNDX.KV3", 6)), expected);
  EXPECT_EQ(ReadIndex(dir / "ENGNDX.KV3", 6)[3].Key, "Apple");  // stored as typed
}

TEST(BuildFiles, LanguageAndDescriptionGoIntoTheHeader) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, "x\t\ty\n", {"--language", "Brélan", "--description=a test list"}).status, 0);
  const std::vector<uint8_t> file = ReadBytes(dir / "KELDATA.KV3");
  const auto header = storage::DecodeWordFileHeader(std::span(file).first(kBlock));
  EXPECT_EQ(header.LanguageName, "Br\x82lan");
  EXPECT_EQ(header.Description, "a test list");
  EXPECT_EQ(header.WordCount, 1);
}

TEST(BuildFiles, ReplacesTargetsSpelledInAnotherCase) {
  TempDir dir;
  WriteFile(dir / "keldata.kv3", "old words");
  WriteFile(dir / "Engndx.Kv3", "old index");
  chmod((dir / "keldata.kv3").c_str(), 0640);
  ASSERT_EQ(BuildText(dir, "x\t\ty\n").status, 0);
  const auto files = Snapshot(dir.path());
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  // The two files already there keep their spelling; OSNDX.KV3 had no earlier file and gets its
  // name in capitals.
  EXPECT_EQ(names, (std::vector<std::string>{"Engndx.Kv3", "OSNDX.KV3", "keldata.kv3", "words.tsv"}));
  EXPECT_EQ(ReadWords(dir / "keldata.kv3").at(0).English, "y");
  EXPECT_EQ(files.at("Engndx.Kv3").size(), kBlock);
  struct stat info {};
  ASSERT_EQ(stat((dir / "keldata.kv3").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // a replaced file keeps its mode
}

TEST(BuildFiles, TargetThatIsNotAFileStopsTheBuildBeforeAnyReplacement) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, "old\t\tword\n").status, 0);
  std::filesystem::remove(dir / "OSNDX.KV3");
  std::filesystem::create_directory(dir / "OSNDX.KV3");
  const std::string oldWords = ReadFile(dir / "KELDATA.KV3");
  const RunResult run = BuildText(dir, "new\t\tword\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kelvaron-vocab: " + (dir / "OSNDX.KV3") + ": not a plain file\n");
  // Only one index target is blocked, but the word file must keep its old bytes too, or the folder
  // would hold a mixed set.
  EXPECT_EQ(ReadFile(dir / "KELDATA.KV3"), oldWords);
  EXPECT_EQ(Snapshot(dir.path()).size(), 4u);  // no temporary file left
}

TEST(BuildFiles, ReadsStandardInputIntoTheCurrentFolder) {
  TempDir dir;
  WriteFile(dir / "in.tsv", "x\t\ty\n");
  // The dash stands for standard input, which comes from in.tsv. With no --dir the files go to the
  // working folder, which the message shows as a dot.
  const RunResult run = RunTool({"build", "-"}, dir / "in.tsv", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "ok: 1 word written to .\n");
  EXPECT_EQ(ReadWords(dir / "KELDATA.KV3").size(), 1u);
}

}  // namespace
}  // namespace vocab_test
