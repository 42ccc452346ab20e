// SPDX-License-Identifier: GPL-3.0-or-later
// "export" and the round trip word list -> files -> word list -> files.
#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "vocab_runner.h"

namespace vocab_test {
namespace {

// Turns built vocabularies back into word lists and compares the result whole, either as exported
// text or, after a second build, as the bytes of these three files. Where no word list could
// produce the state a test needs, it edits KELDATA.KV3 between the build and the export. Those
// edits rely on the layout of that file: 512 bytes of header, then 168 bytes for each word, with
// the foreign word at offset 0 and the English at offset 19, each a length byte followed by its
// characters.
const char* const kVocabularyFiles[] = {"KELDATA.KV3", "ENGNDX.KV3", "OSNDX.KV3"};

TEST(Export, ReproducesASourceInTheExportForm) {
  // Interior empty columns stay, blanks inside fields stay, any code page 437 letter or sign.
  const std::string source =
      "kéla\tnoun\thouse\tclue\tdef one\tdef two\thm\n"
      "bor\t\tto go, walk\n"
      "ñu\t\tthree  and\t\t\t\tzz\n"
      "öre\tadj\t½ °C ±\tΩ\n";
  TempDir dir;
  ASSERT_EQ(BuildText(dir, source).status, 0);
  const RunResult run = RunTool({"export", "--dir", dir.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kExportHeader + source);
}

TEST(Export, LeavesOffCommentsBlankLinesCarriageReturnsAndTrailingEmptyColumns) {
  TempDir dir;
  // The line holding just a tab has no field with text, so it is skipped like the empty line.
  ASSERT_EQ(BuildText(dir, "# heading\r\n\r\nbor\tverb\tgo\t\t\t\t\r\n\t\nñu\t\tthree\t\t\n").status, 0);
  EXPECT_EQ(RunTool({"export", "--dir", dir.path()}).out, kExportHeader + "bor\tverb\tgo\nñu\t\tthree\n");
}

// The export carries the language name and description, so the rebuild needs no options.
TEST(Export, BuildingTheExportGivesTheSameFiles) {
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"--language", "Brélan", "--description", "a list"}}) {
    TempDir first, second;
    std::vector<std::string> args{"build", kSample, "--dir", first.path()};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(RunTool(args).status, 0);
    const RunResult exported = RunTool({"export", "--dir", first.path()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // No options are passed here, so the name and description can reach the second build only
    // through the exported text.
    ASSERT_EQ(BuildText(second, exported.out).status, 0);
    for (const char* name : kVocabularyFiles) EXPECT_EQ(ReadFile(first / name), ReadFile(second / name)) << name;
  }
}

TEST(Export, RefusesWordsAWordListCannotCarry) {
  struct Case {
    const char* what;
    size_t offset;  // into word 2's record
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"a foreign word a build would skip", 0, "\x02#x",
       "kelvaron-vocab: KELDATA.KV3: word 2: foreign word: starts with # or is blank, a word list would skip it"},
      {"a control code", 19, "\x02\x01x",
       "kelvaron-vocab: KELDATA.KV3: word 2: English: character 1 (U+263A) is a control code in code page 437"},
      {"an empty English", 19, std::string("\x00", 1),
       "kelvaron-vocab: KELDATA.KV3: word 2: English: empty, every word needs one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ASSERT_EQ(BuildText(dir, "a\t\tone\nb\t\ttwo\n").status, 0);
    std::string file = ReadFile(dir / "KELDATA.KV3");
    // Word 1's record starts at 512 and word 2's at 680, so offset 19 lands on 699, the length
    // byte of its English. Replacing as many bytes as are put in keeps the later records where
    // they were.
    file.replace(512 + 168 + c.offset, c.bytes.size(), c.bytes);
    WriteFile(dir / "KELDATA.KV3", file);
    const RunResult run = RunTool({"export", "--dir", dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message + "\n");
  }
}

TEST(Export, EveryCharacterOfTheCodePageComesBackAsItWas) {
  // Composing the Unicode text must leave each code page letter and sign as it is,
  // the no-break space of the tool's own export too.
  std::string source = kExportHeader;
  for (int code = 0x20; code < 0x100; ++code) {
    // A field loses the blanks around it, so an English of one blank could not come back.
    if (code == 0x7F || code == ' ' || code == '#') continue;
    source += "w" + std::to_string(code) + "\t\t" + platform::Cp437ToUtf8(std::string(1, static_cast<char>(code))) + "\n";
  }
  TempDir dir;
  ASSERT_EQ(BuildText(dir, source).status, 0);
  EXPECT_EQ(RunTool({"export", "--dir", dir.path()}).out, source);
}

TEST(Export, LeavesOffBlanksAroundAField) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, "a\t\tone\n").status, 0);
  std::string file = ReadFile(dir / "KELDATA.KV3");
  // The length byte rises from 3 to 5 to take in the two blanks; the six bytes written stay within
  // the English field.
  file.replace(512 + 19, 6, "\x05 one ");
  WriteFile(dir / "KELDATA.KV3", file);
  const RunResult run = RunTool({"export", "--dir", dir.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kExportHeader + "a\t\tone\n");
}

TEST(Export, RefusesAWordFileShorterThanItsCount) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, NumberedWords(4)).status, 0);
  std::string file = ReadFile(dir / "KELDATA.KV3");
  // Three records end at 512 + 3 * 168 = 1016, so 1024 leaves 8 bytes of word 4: a record cut
  // short is refused like one that is absent.
  file.resize(1024);
  WriteFile(dir / "KELDATA.KV3", file);
  const RunResult run = RunTool({"export", "--dir", dir.path()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "kelvaron-vocab: KELDATA.KV3: ends before word 4 of 4\n");
}

// A length byte above its field's capacity is the word file's damage, told as
// the check tells it, not as a list's character problem.
TEST(Export, RefusesAFieldLengthAboveItsCapacity) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, NumberedWords(4)).status, 0);
  std::string file = ReadFile(dir / "KELDATA.KV3");
  file[512 + 168 + 19] = '\x30';  // word 2's English: 48 of 20
  WriteFile(dir / "KELDATA.KV3", file);
  const RunResult run = RunTool({"export", "--dir", dir.path()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "kelvaron-vocab: KELDATA.KV3: word 2 English: length 48, at most 20\n");
}

}  // namespace
}  // namespace vocab_test
