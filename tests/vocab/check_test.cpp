// SPDX-License-Identifier: GPL-3.0-or-later
// "check" on a built vocabulary and on vocabularies damaged in one way each.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

// 30 words: the word file has 11 blocks, each index 2. Sorted keys begin
// e1, e10..e19, e2, e20..e29, e3, e30, e4..e9 (and w.. likewise).
constexpr int kWords = 30;

using Damage = std::function<void(const TempDir&)>;

void Patch(const std::string& path, size_t offset, const std::string& bytes) {
  std::string file = ReadFile(path);
  file.replace(offset, bytes.size(), bytes);
  WriteFile(path, file);
}

void Resize(const std::string& path, size_t size) {
  std::string file = ReadFile(path);
  file.resize(size, '\0');
  WriteFile(path, file);
}

size_t EntryAt(size_t k) { return ((k - 1) / 22) * 512 + ((k - 1) % 22) * 23; }

struct Damaged {
  const char* name;
  Damage damage;
  std::vector<std::string> report;  // the lines of the check's output
};

// Beside a whole word file, an index that does not match it is out of date,
// not damage: the trainer rebuilds it from the word file where it needs it.
const std::string kEnglishOutOfDate = "ok: 30 words; ENGNDX.KV3: indexes out of date (rebuilt on next use)";
const std::string kForeignOutOfDate = "ok: 30 words; OSNDX.KV3: indexes out of date (rebuilt on next use)";

const std::vector<Damaged> kDamaged = {
    {"EntriesOutOfOrder",
     [](const TempDir& d) {
       const std::string file = ReadFile(d / "ENGNDX.KV3");
       Patch(d / "ENGNDX.KV3", EntryAt(1), file.substr(EntryAt(2), 23));
       Patch(d / "ENGNDX.KV3", EntryAt(2), file.substr(EntryAt(1), 23));
     },
     {kEnglishOutOfDate}},
    {"WordNumberTwice", [](const TempDir& d) { Patch(d / "OSNDX.KV3", EntryAt(5) + 21, std::string("\x0C\x00", 2)); },
     {kForeignOutOfDate}},
    {"WordNumberOutOfRange", [](const TempDir& d) { Patch(d / "OSNDX.KV3", EntryAt(24) + 21, std::string("\x1F\x00", 2)); },
     {kForeignOutOfDate}},
    {"EnglishEditedWithoutIndexRebuild", [](const TempDir& d) { Patch(d / "KELDATA.KV3", 3 * 512 + 19, "\x02x7"); },
     {kEnglishOutOfDate}},
    {"IndexCutShort", [](const TempDir& d) { Resize(d / "ENGNDX.KV3", 512); }, {kEnglishOutOfDate}},
    {"IndexPaddedByABlock", [](const TempDir& d) { Resize(d / "ENGNDX.KV3", 3 * 512); }, {kEnglishOutOfDate}},
    {"IndexASparseGiant", [](const TempDir& d) { std::filesystem::resize_file(d / "OSNDX.KV3", uintmax_t{4} << 30); },
     {kForeignOutOfDate}},
    {"BothIndexesOld",
     [](const TempDir& d) {
       Resize(d / "ENGNDX.KV3", 512);
       Resize(d / "OSNDX.KV3", 1000);
     },
     {"ok: 30 words; ENGNDX.KV3 and OSNDX.KV3: indexes out of date (rebuilt on next use)"}},
    // With a word file that is not whole, its index faults are told as well.
    {"IndexNotWholeBlocksBesideADamagedWordFile",
     [](const TempDir& d) {
       Resize(d / "OSNDX.KV3", 1000);
       Resize(d / "KELDATA.KV3", 12 * 512);
     },
     {"KELDATA.KV3: 12 blocks for 30 words, 11 expected", "OSNDX.KV3: 1000 bytes, not whole 512-byte blocks",
      "OSNDX.KV3: 1 block for 30 words, 2 expected", "OSNDX.KV3: no entry for words 3, 4, 5, 6, 7, 8, 9, 30"}},
    {"WordFileBlockTooMany", [](const TempDir& d) { Resize(d / "KELDATA.KV3", 12 * 512); },
     {"KELDATA.KV3: 12 blocks for 30 words, 11 expected"}},
    {"WordFileEmpty", [](const TempDir& d) { Resize(d / "KELDATA.KV3", 0); }, {"KELDATA.KV3: 0 bytes, no header block"}},
    {"WordFileZeroFilled",
     [](const TempDir& d) { WriteFile(d / "KELDATA.KV3", std::string(11 * 512, '\0')); },
     {"KELDATA.KV3: 11 blocks for 0 words, 1 expected", "ENGNDX.KV3: 2 blocks for 0 words, 0 expected",
      "OSNDX.KV3: 2 blocks for 0 words, 0 expected"}},
    {"WordCountOutOfRange", [](const TempDir& d) { Patch(d / "KELDATA.KV3", 16, std::string("\xD1\x07", 2)); },
     {"KELDATA.KV3: word count 2001, not 0 to 2000"}},
    {"FieldLengthBeyondCapacity", [](const TempDir& d) { Patch(d / "KELDATA.KV3", 512 + 168 + 165, "\x05"); },
     {"KELDATA.KV3: word 2 tag: length 5, at most 2"}},
    {"ForeignIndexMissing", [](const TempDir& d) { std::filesystem::remove(d / "OSNDX.KV3"); },
     {"OSNDX.KV3: not found in DIR"}},
};

class CheckTest : public testing::TestWithParam<Damaged> {};

TEST_P(CheckTest, SaysWhatIsWrong) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, NumberedWords(kWords)).status, 0);
  GetParam().damage(dir);
  const RunResult run = RunTool({"check", "--dir", dir.path()});
  std::string expected;
  for (std::string line : GetParam().report) {
    if (const size_t at = line.find("DIR"); at != std::string::npos) line.replace(at, 3, dir.path());
    expected += line + "\n";
  }
  if (expected.starts_with("ok: ")) {
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    return;
  }
  // The faults are errors: standard error, with nothing on standard output.
  EXPECT_EQ(run.err, expected);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Damage, CheckTest, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

TEST(Check, AcceptsAFreshBuildAndEqualKeysInAnyOrder) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, "a\t\tsame\nb\t\tsame\nc\t\tSAME\n").status, 0);
  EXPECT_EQ(RunTool({"check"}, "", dir.path()).out, "ok: 3 words\n");
  // The trainer's own rebuild of the English index leaves equal keys in no set order.
  const std::string index = ReadFile(dir / "ENGNDX.KV3");
  Patch(dir / "ENGNDX.KV3", EntryAt(1), index.substr(EntryAt(3), 23));
  Patch(dir / "ENGNDX.KV3", EntryAt(3), index.substr(EntryAt(1), 23));
  const RunResult run = RunTool({"check", "--dir", dir.path()});
  EXPECT_EQ(run.out, "ok: 3 words\n");
  EXPECT_EQ(run.status, 0);
}

// A FIFO or folder in a vocabulary file's place is refused at once by check and
// export; nothing waits on it.
TEST(Check, ANonRegularFileIsRefusedAtOnce) {
  for (const bool fifo : {true, false}) {
    TempDir dir;
    ASSERT_EQ(BuildText(dir, NumberedWords(3)).status, 0);
    std::filesystem::remove(dir / "KELDATA.KV3");
    if (fifo) {
      ASSERT_EQ(mkfifo((dir / "KELDATA.KV3").c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(dir / "KELDATA.KV3");
    }
    for (const char* command : {"check", "export"}) {
      const RunResult run = RunTool({command, "--dir", dir.path()});
      EXPECT_EQ(run.status, 1) << command;
      EXPECT_NE(run.err.find("KELDATA.KV3: not a plain file"), std::string::npos) << command << ": " << run.err;
    }
  }
}

TEST(Check, AnEmptyVocabularyIsConsistent) {
  // The build refuses a list of no words, so the empty vocabulary is written here.
  TempDir dir;
  storage::WordFileHeader header;
  header.LanguageName = "Ostrel";
  storage_test::WriteWordFile(dir / "KELDATA.KV3", header, {});
  WriteFile(dir / "ENGNDX.KV3", "");
  WriteFile(dir / "OSNDX.KV3", "");
  EXPECT_EQ(RunTool({"check", "--dir", dir.path()}).out, "ok: 0 words\n");
}

}  // namespace
}  // namespace vocab_test
