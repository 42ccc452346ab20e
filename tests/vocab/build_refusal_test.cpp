// SPDX-License-Identifier: GPL-3.0-or-later
// What the build refuses: each fault named by file, line and column, with nothing written.
#include <gtest/gtest.h>

#include "platform/files/file_lock.h"
#include "vocab_runner.h"

namespace vocab_test {
namespace {

// Every bad line follows a comment, a blank line and one good word, so it is line 4.
const std::string kLeadIn = "# a comment\n\nok\t\tfine\n";

// The whole report of a list with one fault.
std::string Refused(const std::string& fault) {
  // For faults in the list itself, not in one word: the summary counts errors and offers no
  // --skip. The fault starts with its line and column, as in "1:4: error: ...".
  return "words.tsv:" + fault + "\nwords.tsv: 1 error; nothing written\n";
}

// The whole report of a list whose one bad line cannot become a word, for the reason given.
std::string Rejected(const std::string& fault, const std::string& reason) {
  // Fits only a source made of kLeadIn and one bad line. The comment and the blank line are not
  // counted, so the good word and the bad one give "1 of 2 lines". The reason is the short name in
  // the summary, not the full text of the fault.
  return "words.tsv:" + fault + "\nwords.tsv: 1 of 2 lines cannot become words (1 " + reason +
         "); --skip builds the 1 that fit and leaves the rest out, --rejects FILE lists them to fix; nothing written\n";
}

// The place is that of the first byte that cannot be decoded, and the byte is given as the message
// prints it, such as 0x80. It goes through Refused, since such a fault gets no --skip offer.
std::string NotUtf8(const std::string& place, const std::string& byte) {
  return Refused(place + ": error: not UTF-8 (byte " + byte +
                 "); for a Latin-1 or Windows-1252 list give --encoding latin1 or --encoding cp1252");
}

// One row of the table: the source is written to words.tsv, the extra arguments follow "build
// words.tsv", and the message must match to the last character.
struct Refusal {
  const char* name;
  std::string source;
  std::vector<std::string> extraArgs;
  std::string message;  // all of standard error
};

const std::vector<Refusal> kRefusals = {
    {"EnglishTooLong", kLeadIn + "x\t\t" + std::string(23, 'e') + "\n", {},
     Rejected("4:4: error: English: 23 characters, at most 20 fit", "too long")},
    {"ForeignCountsCharactersNotBytes", kLeadIn + "ééééééééééé\t\te\n", {},
     Rejected("4:1: error: foreign word: 11 characters, at most 9 fit", "too long")},
    {"ClassTooLong", kLeadIn + "x\tadjective\te\n", {}, Rejected("4:3: error: class: 9 characters, at most 8 fit", "too long")},
    {"ClueTooLong", kLeadIn + "x\t\te\t" + std::string(21, 'c') + "\n", {},
     Rejected("4:6: error: clue: 21 characters, at most 20 fit", "too long")},
    {"DefinitionOneTooLong", kLeadIn + "x\t\te\t\t" + std::string(51, 'd') + "\n", {},
     Rejected("4:7: error: definition 1: 51 characters, at most 50 fit", "too long")},
    {"DefinitionTwoTooLong", kLeadIn + "x\t\te\t\t\t" + std::string(53, 'd') + "\n", {},
     Rejected("4:8: error: definition 2: 53 characters, at most 52 fit", "too long")},
    {"TagTooLong", kLeadIn + "x\t\te\t\t\t\tabc\n", {}, Rejected("4:9: error: tag: 3 characters, at most 2 fit", "too long")},
    {"CharacterNotInCodePage", kLeadIn + "x\t\ta✓\n", {},
     Rejected("4:4: error: English: character 2 \"✓\" (U+2713) is not in code page 437", "outside code page 437")},
    {"ControlCharacter", kLeadIn + "x\t\te\ta\x01\n", {},
     Rejected("4:6: error: clue: control character U+0001 at character 2", "outside code page 437")},
    {"GlyphOfAControlCode", kLeadIn + "x\t\te\t\t☺\n", {},
     Rejected("4:7: error: definition 1: character 1 (U+263A) is a control code in code page 437", "outside code page 437")},
    {"MoreThanSevenColumns", kLeadIn + "a\tb\tc\td\te\tf\tg\th\n", {}, Refused("4:15: error: 8 columns, at most 7; name the columns with --columns")},
    {"EmptyForeignWord", kLeadIn + "\t\te\n", {}, Rejected("4:1: error: foreign word: empty, every word needs one", "empty")},
    {"BlankForeignWord", kLeadIn + "  \t\te\n", {}, Rejected("4:1: error: foreign word: empty, every word needs one", "empty")},
    {"MissingEnglish", kLeadIn + "x\tnoun\n", {}, Rejected("4:7: error: English: empty, every word needs one", "empty")},
    {"StrayContinuationByte", kLeadIn + "x\t\te\x80\n", {}, NotUtf8("4:5", "0x80")},
    {"OverlongEncoding", kLeadIn + "x\t\t\xC1\x81\n", {}, NotUtf8("4:4", "0xC1")},
    {"EncodedSurrogate", kLeadIn + "\xED\xA0\x80\t\te\n", {},
     NotUtf8("4:1", "0xED")},
    {"SequenceCutByLineEnd", kLeadIn + "x\t\te\xC3\n", {}, NotUtf8("4:5", "0xC3")},
    {"ColumnCountsCharacters", kLeadIn + "éé\tñ\t" + std::string(21, 'e') + "\n", {},
     Rejected("4:6: error: English: 21 characters, at most 20 fit", "too long")},
    {"EveryFaultAtOnce", kLeadIn + "x\t\t" + std::string(21, 'e') + "\n\t\te\nok2\t\tfine\ny\tadjective\t✓\n", {},
     "words.tsv:4:4: error: English: 21 characters, at most 20 fit\n"
     "words.tsv:5:1: error: foreign word: empty, every word needs one\n"
     "words.tsv:6:6: warning: English \"fine\" is also the English of \"ok\" on line 3; a drill cannot tell them apart\n"
     "words.tsv:7:3: error: class: 9 characters, at most 8 fit\n"
     "words.tsv:7:13: error: English: character 1 \"✓\" (U+2713) is not in code page 437\n"
     "words.tsv: 1 warning; 3 of 5 lines cannot become words (2 too long, 1 empty); --skip builds the 2 that fit "
     "and leaves the rest out, --rejects FILE lists them to fix; nothing written\n"},
    {"StopsAfterAHundredErrors", kLeadIn + [] {
       // With 150 bad lines the list goes well past the limit of 100 errors. The x after the
       // closing quote is the fourth character, hence column 4.
       std::string lines;
       for (int i = 0; i < 150; ++i) lines += "\"q\"x\n";
       return lines;
     }(), {"--format", "csv"}, [] {
       std::string report;
       for (int line = 4; line < 104; ++line)
         report += "words.tsv:" + std::to_string(line) + ":4: error: text after the closing quote of a cell\n";
       return report + "words.tsv: 100 errors (stopped after 100 errors); nothing written\n";
     }()},
    {"OnlyTheFirstFewRejectsOfAReasonAreNamed", kLeadIn + [] {
       std::string lines;
       for (int i = 0; i < 150; ++i) lines += "\t\te\n";
       return lines + "x\t\t" + std::string(21, 'e') + "\n";
     }(), {},
     "words.tsv:4:1: error: foreign word: empty, every word needs one\n"
     "words.tsv:5:1: error: foreign word: empty, every word needs one\n"
     "words.tsv:6:1: error: foreign word: empty, every word needs one\n"
     "words.tsv:154:4: error: English: 21 characters, at most 20 fit\n"
     "words.tsv: 151 of 152 lines cannot become words (1 too long, 150 empty); --skip builds the 1 that fit and "
     "leaves the rest out, --rejects FILE lists them to fix; nothing written\n"},
    {"CsvQuoteInsideACell", "a,b\nbad\"q,w\nc,d\n\"open,1\n", {"--format", "csv"},
     "words.tsv:2:4: error: a quote inside an unquoted cell; quote the whole cell and double the quote\n"
     "words.tsv:4:1: error: a quoted cell is not closed\n"
     "words.tsv: 2 errors; nothing written\n"},
    {"CsvTextAfterTheClosingQuote", "\"a\"b,c\n", {"--format=csv"},
     Refused("1:4: error: text after the closing quote of a cell")},
    {"FlashcardExtraColumnWithoutHeadings", "#separator:tab\nchat\tcat\tfeline\n", {},
     Refused("2:10: error: 3 columns, at most 2; name the columns with --columns")},
    {"FlashcardHeadingsWithoutForeignWord", "#separator:Comma\n#columns:Back,Notes\ncat,x\n", {},
     Refused("2:10: error: #columns: no column for the foreign word; name the columns with --columns")},
    {"FlashcardHeadingsOfMoreColumnsThanARowKeeps", "#separator:Comma\n#columns:Front,Back" + [] {
       // The fault is placed at column 10, right after the nine characters of "#columns:", and not
       // at the name that goes over the limit.
       std::string names;
       for (int i = 0; i < 999; ++i) names += ",x";  // 1001 columns
       return names;
     }() + "\ncat,chat\n", {}, Refused("2:10: error: #columns: more than 1000 columns")},
    {"FlashcardUnknownSeparator", "#separator:double tab\na\tb\n", {},
     Refused("1:12: error: #separator: \"double tab\" is no separator; use Tab, Comma, Semicolon, Space, Pipe, "
             "Colon or one character")},
    {"ByteThatWindows1252Lacks", "a\tb\nx\t\x81\n", {"--encoding", "cp1252"},
     Refused("2:3: error: byte 0x81 is no character in Windows-1252")},
    {"MoreThan2000Words", kLeadIn + NumberedWords(2000), {}, Refused("2003:1: error: more than 2000 words; the list is read no further (--first 2000 takes the first 2000)")},
    {"LanguageNameTooLong", kLeadIn, {"--language", "Ostrelostrelostr"},
     "kelvaron-vocab: --language: 16 characters, at most 15 fit\n"},
    {"DescriptionNotInCodePage", kLeadIn, {"--description", "words ✓"},
     "kelvaron-vocab: --description: character 7 \"✓\" (U+2713) is not in code page 437\n"},
    {"MissingFolder", kLeadIn, {"--dir", "nowhere/deeper"},
     "kelvaron-vocab: cannot make folder nowhere/deeper: its parent nowhere does not exist\n"},
};

class BuildRefusalTest : public testing::TestWithParam<Refusal> {};

// A good build from old.tsv comes first, so there is a whole vocabulary to lose. The snapshot is
// taken after words.tsv is written, so that the refused build alone could make a difference. The
// tool runs inside the folder, which is why the expected messages name the list without a path.
TEST_P(BuildRefusalTest, NamesTheFaultAndLeavesTheOldVocabularyWhole) {
  const Refusal& refusal = GetParam();
  TempDir dir;
  WriteFile(dir / "old.tsv", "alt\tnoun\told\nzwei\t\tsecond\n");
  ASSERT_EQ(RunTool({"build", "old.tsv"}, "", dir.path()).status, 0);
  WriteFile(dir / "words.tsv", refusal.source);
  const auto before = Snapshot(dir.path());

  std::vector<std::string> args{"build", "words.tsv"};
  args.insert(args.end(), refusal.extraArgs.begin(), refusal.extraArgs.end());
  const RunResult run = RunTool(args, "", dir.path());

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, refusal.message);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Snapshot(dir.path()), before);  // no file changed, no temporary file left
}

// Runs the same table with no earlier vocabulary, where a refused build could leave new files
// behind instead of changing old ones. The one file allowed at the end is words.tsv.
TEST_P(BuildRefusalTest, WritesNothingIntoAnEmptyFolder) {
  const Refusal& refusal = GetParam();
  TempDir dir;
  WriteFile(dir / "words.tsv", refusal.source);
  std::vector<std::string> args{"build", "words.tsv"};
  args.insert(args.end(), refusal.extraArgs.begin(), refusal.extraArgs.end());
  EXPECT_EQ(RunTool(args, "", dir.path()).status, 1);
  EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
}

// The row's name becomes the end of the test's name in place of a running number. GoogleTest needs
// these names to be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Faults, BuildRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(BuildRefusal, UnreadableSourceIsNamed) {
  TempDir dir;
  const RunResult run = RunTool({"build", "missing.tsv"}, "", dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kelvaron-vocab: cannot open missing.tsv: No such file or directory\n");
  EXPECT_TRUE(Snapshot(dir.path()).empty());
}

TEST(BuildRefusal, TwoSpellingsOfATargetAreNotGuessedBetween) {
  TempDir dir;
  WriteFile(dir / "words.tsv", "x\t\te\n");
  WriteFile(dir / "KELDATA.KV3", "upper");
  WriteFile(dir / "keldata.kv3", "lower");
  const auto before = Snapshot(dir.path());
  const RunResult run = RunTool({"build", "words.tsv"}, "", dir.path());
  EXPECT_EQ(run.status, 1);
  // Only the start of the message is compared, so the test does not depend on how the two
  // spellings are listed after it.
  EXPECT_NE(run.err.find("KELDATA.KV3: . holds both "), std::string::npos) << run.err;
  EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST(BuildRefusal, AVocabularyBeingEditedIsNotRebuilt) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, "x\t\te\n").status, 0);
  const auto before = Snapshot(dir.path());
  platform::FileLock trainer;  // as a trainer holds the folder while a word is edited
  ASSERT_EQ(trainer.TakeFolder(dir.path().string()).outcome, platform::LockOutcome::Taken);
  const RunResult refused = BuildText(dir, "y\t\tf\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "kelvaron-vocab: the vocabulary in " + dir.path().string() +
                             " is in use on another terminal; nothing written\n");
  // BuildText put the new list into words.tsv before the build was refused. Writing the first list
  // back leaves the vocabulary files as the only possible difference from the snapshot.
  WriteFile(dir / "words.tsv", "x\t\te\n");
  EXPECT_EQ(Snapshot(dir.path()), before);
  // The same list builds once the lock is gone, which shows that the lock alone caused the
  // refusal.
  trainer.Release();
  EXPECT_EQ(BuildText(dir, "y\t\tf\n").status, 0);
}

// Each field of the first word is filled to its capacity: 9, 8, 20, 20, 50, 52 and 2 characters.
// The nine é take 18 bytes in UTF-8 and still fit, since characters are counted. With 1999
// numbered words the list also reaches the limit of 2000 exactly.
TEST(BuildRefusal, ExactlyTheLimitsAreAccepted) {
  TempDir dir;
  const std::string full = "ééééééééé\tabcdefgh\t" + std::string(20, 'e') + "\t" + std::string(20, 'c') + "\t" +
                           std::string(50, 'd') + "\t" + std::string(52, 'f') + "\tzz\n";
  EXPECT_EQ(BuildText(dir, full + NumberedWords(1999)).status, 0);
  EXPECT_EQ(ReadWords(dir / "KELDATA.KV3").size(), 2000u);
}

}  // namespace
}  // namespace vocab_test
