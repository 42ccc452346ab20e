// What the build refuses: each fault named by file, line and column, with nothing written.
#include <gtest/gtest.h>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

// Every bad line follows a comment, a blank line and one good word, so it is line 4.
const std::string kLeadIn = "# a comment\n\nok\t\tfine\n";

// One row of the table: the test writes source as words.tsv, runs build on it with extraArgs
// added, and expects message as the whole of the error output.
struct Refusal {
  const char* name;
  // The complete text of words.tsv. It must hold no fault of its own when the fault lies in
  // extraArgs.
  std::string source;
  std::vector<std::string> extraArgs;
  // Kept without the closing newline, which the test adds before comparing.
  std::string message;
};

const std::vector<Refusal> kRefusals = {
    {"EnglishTooLong", kLeadIn + "x\t\t" + std::string(23, 'e') + "\n", {},
     "words.tsv:4: column 3 (English): 23 characters, at most 20 fit"},
    {"ForeignCountsCharactersNotBytes", kLeadIn + "ééééééééééé\t\te\n", {},
     "words.tsv:4: column 1 (foreign word): 11 characters, at most 9 fit"},
    {"ClassTooLong", kLeadIn + "x\tadjective\te\n", {}, "words.tsv:4: column 2 (class): 9 characters, at most 8 fit"},
    {"ClueTooLong", kLeadIn + "x\t\te\t" + std::string(21, 'c') + "\n", {},
     "words.tsv:4: column 4 (clue): 21 characters, at most 20 fit"},
    {"DefinitionOneTooLong", kLeadIn + "x\t\te\t\t" + std::string(51, 'd') + "\n", {},
     "words.tsv:4: column 5 (definition 1): 51 characters, at most 50 fit"},
    {"DefinitionTwoTooLong", kLeadIn + "x\t\te\t\t\t" + std::string(53, 'd') + "\n", {},
     "words.tsv:4: column 6 (definition 2): 53 characters, at most 52 fit"},
    {"TagTooLong", kLeadIn + "x\t\te\t\t\t\tabc\n", {}, "words.tsv:4: column 7 (tag): 3 characters, at most 2 fit"},
    {"CharacterNotInCodePage", kLeadIn + "x\t\ta€\n", {},
     "words.tsv:4: column 3 (English): character 2 \"€\" (U+20AC) is not in code page 437"},
    {"ControlCharacter", kLeadIn + "x\t\te\ta\x01\n", {},
     "words.tsv:4: column 4 (clue): control character U+0001 at character 2"},
    {"CarriageReturnInsideLine", kLeadIn + "x\r\t\te\n", {},
     "words.tsv:4: column 1 (foreign word): control character U+000D at character 2"},
    {"GlyphOfAControlCode", kLeadIn + "x\t\te\t\t☺\n", {},
     "words.tsv:4: column 5 (definition 1): character 1 (U+263A) is a control code in code page 437"},
    {"MoreThanSevenColumns", kLeadIn + "a\tb\tc\td\te\tf\tg\th\n", {}, "words.tsv:4: column 8: more than seven columns"},
    {"EmptyForeignWord", kLeadIn + "\t\te\n", {}, "words.tsv:4: column 1 (foreign word): empty, every word needs one"},
    {"BlankForeignWord", kLeadIn + "  \t\te\n", {}, "words.tsv:4: column 1 (foreign word): empty, every word needs one"},
    {"MissingEnglish", kLeadIn + "x\tnoun\n", {}, "words.tsv:4: column 3 (English): empty, every word needs one"},
    {"StrayContinuationByte", kLeadIn + "x\t\te\x80\n", {}, "words.tsv:4: column 3 (English): malformed UTF-8 at character 2"},
    {"OverlongEncoding", kLeadIn + "x\t\t\xC1\x81\n", {}, "words.tsv:4: column 3 (English): malformed UTF-8 at character 1"},
    {"EncodedSurrogate", kLeadIn + "\xED\xA0\x80\t\te\n", {},
     "words.tsv:4: column 1 (foreign word): malformed UTF-8 at character 1"},
    {"SequenceCutByLineEnd", kLeadIn + "x\t\te\xC3\n", {}, "words.tsv:4: column 3 (English): malformed UTF-8 at character 2"},
    {"MoreThan2000Words", kLeadIn + NumberedWords(2000), {}, "words.tsv:2003: more than 2000 words"},
    {"LanguageNameTooLong", kLeadIn, {"--language", "Ostrelostrelostr"},
     "kelvaron-vocab: --language: 16 characters, at most 15 fit"},
    {"DescriptionNotInCodePage", kLeadIn, {"--description", "words ✓"},
     "kelvaron-vocab: --description: character 7 \"✓\" (U+2713) is not in code page 437"},
    {"MissingFolder", kLeadIn, {"--dir", "nowhere"},
     "kelvaron-vocab: cannot read folder nowhere: No such file or directory"},
};

class BuildRefusalTest : public testing::TestWithParam<Refusal> {};

// A good build comes first, so there is a vocabulary to lose; the refused build must then leave
// the folder exactly as it was.
TEST_P(BuildRefusalTest, NamesTheFaultAndLeavesTheOldVocabularyWhole) {
  const Refusal& refusal = GetParam();
  TempDir dir;
  WriteFile(dir / "old.tsv", "alt\tnoun\told\nzwei\t\tsecond\n");
  ASSERT_EQ(RunTool({"build", "old.tsv"}, "", dir.path()).status, 0);
  WriteFile(dir / "words.tsv", refusal.source);
  // Taken after words.tsv is written, so any difference found later comes from the refused build
  // alone.
  const auto before = Snapshot(dir.path());

  std::vector<std::string> args{"build", "words.tsv"};
  args.insert(args.end(), refusal.extraArgs.begin(), refusal.extraArgs.end());
  const RunResult run = RunTool(args, "", dir.path());

  EXPECT_EQ(run.status, 1);
  // Compared whole, so a second message or an extra warning fails the test too.
  EXPECT_EQ(run.err, refusal.message + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Snapshot(dir.path()), before);  // no file changed, no temporary file left
}

// The same faults with no earlier vocabulary, where a half-written new file would show up as an
// extra entry.
TEST_P(BuildRefusalTest, WritesNothingIntoAnEmptyFolder) {
  const Refusal& refusal = GetParam();
  TempDir dir;
  WriteFile(dir / "words.tsv", refusal.source);
  std::vector<std::string> args{"build", "words.tsv"};
  args.insert(args.end(), refusal.extraArgs.begin(), refusal.extraArgs.end());
  EXPECT_EQ(RunTool(args, "", dir.path()).status, 1);
  // The one entry is words.tsv itself.
  EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
}

// Every row runs through both tests above. The row's name ends the test's name, so it must be
// unique and hold only letters, digits and underscores, as Google Test requires.
INSTANTIATE_TEST_SUITE_P(Faults, BuildRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(BuildRefusal, UnreadableSourceIsNamed) {
  TempDir dir;
  const RunResult run = RunTool({"build", "missing.tsv"}, "", dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kelvaron-vocab: cannot open missing.tsv: No such file or directory\n");
  EXPECT_TRUE(Snapshot(dir.path()).empty());
}

// Needs a file system that tells upper from lower case; elsewhere the second write would land in
// the first file. The differing contents let the snapshot show a change to either one.
TEST(BuildRefusal, TwoSpellingsOfATargetAreNotGuessedBetween) {
  TempDir dir;
  WriteFile(dir / "words.tsv", "x\t\te\n");
  WriteFile(dir / "KELDATA.KV3", "upper");
  WriteFile(dir / "keldata.kv3", "lower");
  const auto before = Snapshot(dir.path());
  const RunResult run = RunTool({"build", "words.tsv"}, "", dir.path());
  EXPECT_EQ(run.status, 1);
  // Only the start is matched, which leaves open the order in which the two spellings are listed.
  EXPECT_NE(run.err.find("KELDATA.KV3: . holds both "), std::string::npos) << run.err;
  EXPECT_EQ(Snapshot(dir.path()), before);
}

// The accepting side of the table's limits: one word with every column filled, plus 1999 numbered
// ones, makes 2000, one fewer than the refused list.
TEST(BuildRefusal, ExactlyTheLimitsAreAccepted) {
  TempDir dir;
  const std::string full = "ééééééééé\tabcdefgh\t" + std::string(20, 'e') + "\t" + std::string(20, 'c') + "\t" +
                           std::string(50, 'd') + "\t" + std::string(52, 'f') + "\tzz\n";
  EXPECT_EQ(BuildText(dir, full + NumberedWords(1999)).status, 0);
  // Reading the file back shows that the last word was stored, which the exit status alone would
  // not.
  EXPECT_EQ(ReadWords(dir / "KELDATA.KV3").size(), 2000u);
}

}  // namespace
}  // namespace vocab_test
