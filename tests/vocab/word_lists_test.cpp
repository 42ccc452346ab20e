// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of word list the build reads: each small list with the words it gives and what it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

// Feeds small word lists to the build and compares what comes out, both the exported words and the
// messages, with what each list was meant to give. Most of the work is in one table: its test
// writes the source to a temporary folder, builds it there, checks standard error, then exports
// the words and strips the header lines. An entry without words expects a refusal that leaves only
// the source behind. The tests after the table cover the warning count, the example lists and a
// missing target folder, using the same runner. A new kind of list usually needs only a new entry
// in the table.
struct ListCase {
  // Ends the name of the generated test, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // Its extension matters: the same commas are read as CSV in w.csv, but in w.txt only with
  // --format csv.
  std::string fileName;
  std::string source;
  std::vector<std::string> extraArgs;
  // Left empty when the build must be refused. The fields come in the export's order of foreign
  // word, class and English, so a word without a class shows two tabs in a row.
  std::string words;     // the built words as the export writes them
  // Holds the errors and hints of a refused list too. The whole text is compared, so an empty one
  // means that the build must print nothing there.
  std::string warnings;  // standard error: each warning, with the file name as FILE
};

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would then match at every place
// and the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Two columns are foreign word and English, but from three on the full order holds, so "chat,
// noun, cat" has its class in the middle. In "\x93" "coffee" the literal is split because a hex
// escape runs on through every hex digit, and the c would become part of it. Positions count from
// 1 in the source line: "chat,cat" without a tab is one foreign word of 8 characters, so its
// missing English is reported at column 9. The order of messages counts, as they are compared as
// one text.
const std::vector<ListCase> kLists = {
    // Tab-separated lists.
    {"TwoColumnsAreForeignAndEnglish", "w.tsv", "chat\tcat\nchien\tdog\n", {}, "chat\t\tcat\nchien\t\tdog\n", ""},
    {"OneTrailingTabIsNoColumn", "w.tsv", "chat\tcat\t\nchien\tdog\t\n", {}, "chat\t\tcat\nchien\t\tdog\n", ""},
    {"TrailingTabAfterSevenColumns", "w.tsv", "a\tn\tb\tc\td\te\tzz\t\n", {}, "a\tn\tb\tc\td\te\tzz\n", ""},
    {"ThreeColumnsKeepTheSevenColumnOrder", "w.tsv", "chat\tnoun\tcat\n", {}, "chat\tnoun\tcat\n", ""},
    {"ColumnsOptionMapsAndSkips", "w.tsv", "1\tcat\tchat\tnoun\textra\n", {"--columns", "-,english,foreign,class"},
     "chat\tnoun\tcat\n", ""},
    {"ColumnsOptionTakesEveryField", "w.tsv", "zz\td2\td1\tk\tc\te\tf\n",
     {"--columns=tag,def2,def1,clue,class,english,foreign"}, "f\tc\te\tk\td1\td2\tzz\n", ""},
    {"QuotesAreLettersInTsv", "w.tsv", "\"x\"\t\t\"y\"\n", {}, "\"x\"\t\t\"y\"\n", ""},
    // CSV.
    {"CsvByItsExtension", "w.csv", "chat,cat\n\"chien\",\"dog, hound\"\n", {}, "chat\t\tcat\nchien\t\tdog, hound\n", ""},
    {"CsvSemicolons", "w.csv", "chat;cat, kitten\nchien;dog\n", {}, "chat\t\tcat, kitten\nchien\t\tdog\n", ""},
    {"CsvDoubledQuotesAndLineEnds", "w.csv", "\"say \"\"hi\"\"\",greeting\r\nx,y\r\n", {},
     "say \"hi\"\t\tgreeting\nx\t\ty\n", ""},
    {"CsvChosenByFormat", "w.txt", "a,noun,b\n", {"--format", "csv"}, "a\tnoun\tb\n", ""},
    {"CsvSkipsCommentsAndBlankLines", "w.csv", "# words\n\na,b\n", {}, "a\t\tb\n", ""},
    // The flashcard text export.
    {"FlashcardTagsColumnIsLeftOut", "export.txt",
     "#separator:tab\n#html:true\n#tags column:3\nmaison\thouse\tfrench\n", {}, "maison\t\thouse\n", ""},
    {"FlashcardHtmlAndEntities", "export.txt",
     "#separator:tab\n#html:true\n<b>l&#39;eau</b>\t<div>water</div><div>drink</div>\nx&amp;y\ta&lt;b&nbsp;c&eacute;\n",
     {}, "l'eau\t\twater drink\nx&y\t\ta<b cé\n", ""},
    {"FlashcardWithoutHtmlKeepsTags", "export.txt", "#separator:tab\n#html:false\n<b>\tx\n", {}, "<b>\t\tx\n", ""},
    {"HtmlOptionForAnyList", "w.tsv", "<i>a</i>\tb<br/>c\n", {"--html"}, "a\t\tb c\n", ""},
    {"FlashcardSeparatorByName", "export.txt", "#separator:Comma\n#guid column:1\ng1,\"a, b\",c\n", {}, "a, b\t\tc\n",
     ""},
    {"FlashcardColumnsByHeading", "export.txt",
     "#separator:semicolon\n#columns:Back;Tags;Front;Hint\n#tags column:2\ncat;fr;chat;feline\n", {},
     "chat\t\tcat\tfeline\n", ""},
    {"FlashcardNoteTypeAndDeckColumns", "export.txt",
     "#separator:Pipe\n#notetype column:1\n#deck column:2\nBasic|French|chat|cat\n", {}, "chat\t\tcat\n", ""},
    // Text clean-up.
    {"DecomposedAccentsAreComposed", "w.tsv", "cafe\xCC\x81\tcoffee\n", {}, "café\t\tcoffee\n", ""},
    {"Latin1List", "w.tsv", "caf\xE9\tcoffee\n", {"--encoding", "latin1"}, "café\t\tcoffee\n", ""},
    {"Cp1252List", "w.tsv", "caf\xE9\t\x93" "coffee\x94\n", {"--encoding=cp1252"}, "café\t\t\"coffee\"\n",
     "FILE:1:6: warning: typographic punctuation written as ASCII (’ ‘ as ', “ ” as \", – — as -, … as ..., € as "
     "EUR, no-break space as a blank) in 1 field\n"},
    {"Cp1252Letters", "w.tsv", "\xE7" "a\tthat\n", {"--encoding", "CP1252"}, "ça\t\tthat\n", ""},
    {"LineBreaksInQuotedCellsAreBlanks", "w.csv", "\"a\nb\",\"x\r\ny\"\n", {}, "a b\t\tx y\n", ""},
    {"CarriageReturnInsideALineIsABlank", "w.tsv", "x\r\t\te\n", {}, "x\t\te\n",
     "FILE:1:1: warning: foreign word: blanks around the text removed\n"},
    {"TypographyAsAscii", "w.tsv", "l’eau\t“water” — cold…\nprix\t5 €\xC2\xA0net\n", {}, "l'eau\t\t\"water\" - cold...\nprix\t\t5 EUR net\n",
     "FILE:1:1: warning: typographic punctuation written as ASCII (’ ‘ as ', “ ” as \", – — as -, … as ..., € as "
     "EUR, no-break space as a blank) in 3 fields\n"},
    {"HtmlEntitiesNamedInHtml5", "w.tsv", "l&rsquo;eau\ta&mdash;b &hellip; &euro;5 &half; &dollar;1&excl;\n",
     {"--html"}, "l'eau\t\ta-b ... EUR5 ½ $1!\n",
     "FILE:1:1: warning: typographic punctuation written as ASCII (’ ‘ as ', “ ” as \", – — as -, … as ..., € as "
     "EUR, no-break space as a blank) in 2 fields\n"},
    // Header rows.
    {"HeaderRowByLanguageNames", "w.csv", "French,English\nchat,cat\n", {}, "chat\t\tcat\n",
     "FILE:1:1: warning: first row \"French, English\" taken as the names of the columns, not as a word; "
     "--no-header reads it as a word\n"},
    {"HeaderRowMapsTheColumns", "w.tsv", "English\tWort\tclass\ncat\tKatze\tnoun\n", {}, "Katze\tnoun\tcat\n",
     "FILE:1:1: warning: first row \"English, Wort, class\" taken as the names of the columns, not as a word; "
     "--no-header reads it as a word\n"},
    {"HeaderRowOfTheColumnsOption", "w.tsv", "foreign\tenglish\nchat\tcat\n", {}, "chat\t\tcat\n",
     "FILE:1:1: warning: first row \"foreign, english\" taken as the names of the columns, not as a word; "
     "--no-header reads it as a word\n"},
    {"NoHeaderKeepsTheFirstRow", "w.csv", "word,meaning\nchat,cat\n", {"--no-header"}, "word\t\tmeaning\nchat\t\tcat\n", ""},
    {"HeaderSkipsAnyFirstRow", "w.tsv", "Vokabel\tBedeutung?\nchat\tcat\n", {"--header"}, "chat\t\tcat\n",
     "FILE:1:1: warning: first row \"Vokabel, Bedeutung?\" taken as the names of the columns, not as a word\n"},
    {"HeaderRowOfLocales", "w.tsv", "en_GB\tfr\ncat\tchat\n", {}, "chat\t\tcat\n",
     "FILE:1:1: warning: first row \"en_GB, fr\" taken as the names of the columns, not as a word; "
     "--no-header reads it as a word\n"},
    {"ShortWordsAreNoLocales", "w.tsv", "en\tin\nde\tof\n", {}, "en\t\tin\nde\t\tof\n", ""},
    {"ThirdHeadingsAreKnown", "w.tsv", "French\tEnglish\tExample\nbonjour\thello\tBonjour Paul\n", {}, "bonjour\t\thello\n",
     "FILE:1:1: warning: first row \"French, English, Example\" taken as the names of the columns, not as a word; its "
     "column Example is left out; --no-header reads it as a word\n"},
    {"NotesExtraTagsAudio", "w.csv", "Front,Back,Notes,Extra,Tags,Audio\nchat,cat,x,y,z,w\n", {}, "chat\t\tcat\n",
     "FILE:1:1: warning: first row \"Front, Back, Notes, Extra, Tags, Audio\" taken as the names of the columns, not as "
     "a word; its columns Notes, Extra, Tags, Audio are left out; --no-header reads it as a word\n"},
    {"CapitalisedWordsOverSmallLetters", "w.tsv", "Vokabel\tBedeutung\nhund\tdog\nkatze\tcat\n", {}, "hund\t\tdog\nkatze\t\tcat\n",
     "FILE:1:1: warning: first row \"Vokabel, Bedeutung\" taken as the names of the columns, not as a word; "
     "--no-header reads it as a word\n"},
    {"WordsOverANumberColumn", "w.tsv", "Lesson\tFrench\tEnglish\n1\tchat\tcat\n2\tchien\tdog\n", {},
     "chat\t\tcat\nchien\t\tdog\n",
     "FILE:1:1: warning: first row \"Lesson, French, English\" taken as the names of the columns, not as a word; its "
     "column Lesson is left out; --no-header reads it as a word\n"},
    {"CapitalisedWordsOverCapitals", "w.tsv", "Hund\tDog\nKatze\tCat\n", {}, "Hund\t\tDog\nKatze\t\tCat\n", ""},
    {"HalfRecognisedHeaderIsAsked", "w.tsv", "Français\tAnglais\tExemple\nbonjour\thello\tBonjour Paul\n", {}, "",
     "FILE:1:1: error: first row \"Français, Anglais, Exemple\" is partly names of columns (Français, Anglais); give "
     "--header to leave it out or --no-header to read it as a word\nFILE: 1 error; nothing written\n"},
    {"HalfRecognisedHeaderLeftOut", "w.tsv", "Français\tAnglais\tExemple\nbonjour\thello\tBonjour Paul\n", {"--header"},
     "bonjour\t\thello\n",
     "FILE:1:1: warning: first row \"Français, Anglais, Exemple\" taken as the names of the columns, not as a word; its "
     "column Exemple is left out\n"},
    {"HalfRecognisedHeaderReadAsAWord", "w.tsv", "word\tmot d'ordre\n", {"--no-header"}, "word\t\tmot d'ordre\n", ""},
    // Hints.
    {"HintAtCommasInATextList", "w.txt", "chat,cat\nchien,dog\n", {}, "",
     "FILE:1:9: error: English: empty, every word needs one\n"
     "FILE:2:10: error: English: empty, every word needs one\n"
     "FILE: hint: no line holds a tab, but they hold commas; for a list separated by them give --format csv\n"
     "FILE: 2 of 2 lines cannot become words (2 empty); nothing written\n"},
    // Warnings.
    {"BlanksAroundAFieldAreTrimmed", "w.tsv", " cow \tvache\n", {}, "cow\t\tvache\n",
     "FILE:1:1: warning: foreign word: blanks around the text removed\n"},
    {"RepeatedAnswers", "w.tsv", "chat\tcat\nchien\tCAT\nChat\tpuss\n", {}, "chat\t\tcat\nchien\t\tCAT\nChat\t\tpuss\n",
     "FILE:2:7: warning: English \"CAT\" is also the English of \"chat\" on line 1; a drill cannot tell them apart\n"
     "FILE:3:1: warning: foreign word \"Chat\" is also on line 1\n"},
    {"AccentKeysInAnswers", "w.tsv", "a/b\tx\ny\tc_d\nz\tw\t\n", {}, "a/b\t\tx\ny\t\tc_d\nz\t\tw\n",
     "FILE:1:1: warning: foreign word: \"/\" is an accent key in a drill, so this answer cannot be typed\n"
     "FILE:2:3: warning: English: \"_\" is an accent key in a drill, so this answer cannot be typed\n"},
    {"AccentKeysAreFineOutsideAnswers", "w.tsv", "a\tn/v\tb\tc:d\n", {}, "a\tn/v\tb\tc:d\n", ""},
    {"StrictTakesWarningsAsErrors", "w.tsv", " cow\tvache\n", {"--strict"}, "",
     "FILE:1:1: error: foreign word: blanks around the text removed\nFILE: 1 error; nothing written\n"},
};

class WordListTest : public testing::TestWithParam<ListCase> {};

TEST_P(WordListTest, BuildsTheWordsMeantAndReportsWhatItChanged) {
  const ListCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / c.fileName, c.source);
  // The file is named without its folder, as the tool runs inside that folder. Messages then start
  // with the bare name, which is what FILE is replaced by.
  std::vector<std::string> args{"build", c.fileName};
  args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
  const RunResult run = RunTool(args, "", dir.path());
  // Checked first and without stopping, so a wrong status later still comes with the difference in
  // the messages.
  EXPECT_EQ(run.err, Replace(c.warnings, "FILE", c.fileName));
  if (c.words.empty()) {
    EXPECT_EQ(run.status, 1);
    // One file means the source alone: a refused build must not leave part of its output.
    EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
    return;
  }
  // Stops the test here on failure, as an export of a failed build would only add a misleading
  // second difference.
  ASSERT_EQ(run.status, 0);
  const RunResult exported = RunTool({"export"}, "", dir.path());
  // The header lines name the language and the description, which these cases do not test, so they
  // are cut off before comparing.
  EXPECT_EQ(WordLines(exported.out), c.words);
}

// Each entry becomes a test of its own, named after the entry, so one can be run or fail alone.
INSTANTIATE_TEST_SUITE_P(Lists, WordListTest, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(WordLists, TheSummaryCountsTheWarnings) {
  TempDir dir;
  const RunResult run = BuildText(dir, " a\tb\na\tc\n");
  EXPECT_EQ(run.status, 0);
  // The folder appears with its full path because the helper passes it with --dir; a build without
  // that option reports a dot.
  EXPECT_EQ(run.out, "ok: 2 words written to " + dir.path().string() + ", 2 warnings\n");
}

// Ties the example lists in the source tree to the words they are expected to give, so an edit to
// an example must be matched here.
TEST(WordLists, EachExampleBuildsTheWordsItShows) {
  struct Example {
    std::string file;
    std::vector<std::string> args;
    // The first exported line without its line end. Empty fields at its end are not written, so
    // "chat" with two tabs and "cat" is a complete line.
    std::string firstWord;
    size_t count;
  };
  // Only words.csv needs an option: its third column is the class, while three columns without
  // names would be read as foreign word, class and English.
  const Example examples[] = {
      {"words.tsv", {}, "maison\tnoun\thouse\tmansion\tla maison: a building people live in\t"
                        "une maison de campagne: a country house\thm", 3},
      {"pairs.txt", {}, "chat\t\tcat", 4},
      {"words.csv", {"--columns", "foreign,english,class"}, "pomme\tnoun\tapple", 4},
      {"words-semicolon.csv", {}, "rouge\t\tred", 4},
      {"flashcards.txt", {}, "maison\t\thouse", 4},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.file);
    TempDir dir;
    // With --strict a warning is an error, so an example that builds with a warning fails here as
    // well.
    std::vector<std::string> args{"build", KELVARON_SOURCE_DIR "/data/examples/" + e.file, "--dir", dir.path(),
                                  "--strict"};
    args.insert(args.end(), e.args.begin(), e.args.end());
    const RunResult run = RunTool(args);
    // The messages are added to the failure, since the status alone does not tell which line of
    // the example was refused.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string words = WordLines(RunTool({"export", "--dir", dir.path()}).out);
    EXPECT_EQ(words.substr(0, words.find('\n')), e.firstWord);
    // Each exported word ends with a line break, so counting them counts the words. The cast is
    // there because std::count returns a signed number and the expected count is unsigned.
    EXPECT_EQ(static_cast<size_t>(std::count(words.begin(), words.end(), '\n')), e.count);
  }
}

// The examples the doc folder holds, the deck package and the KVTML file made by
// the build among them, each build as they are, without an option or a warning.
TEST(WordLists, TheInstalledExamplesBuildAsTheyAre) {
  // This folder is in the build tree, unlike the one in the test before, so the examples must have
  // been put there before the test runs.
  const std::filesystem::path folder = KELVARON_BUILD_DIR "/examples";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory iterator gives its entries in no set order, so the names are sorted to compare
  // them with a fixed list.
  std::sort(names.begin(), names.end());
  // The list is exact: a file added to the folder or missing from it fails the test. words.csv is
  // not among them, and the test before gives it a --columns option.
  EXPECT_EQ(names, (std::vector<std::string>{"animals.kvtml", "deck.apkg", "flashcards.txt", "pairs.txt",
                                             "words-semicolon.csv", "words.tsv"}));
  for (const std::string& name : names) {
    // A new folder for each example, so the words counted below cannot come from the one built
    // before.
    TempDir dir;
    const RunResult run = RunTool({"build", (folder / name).string(), "--dir", dir.path(), "--strict"});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    // Three is a lower bound that suits every example, the shortest included; the exact counts of
    // the text lists are checked in the test before.
    EXPECT_GE(ReadWords(dir / "KELDATA.KV3").size(), 3u) << name;
  }
}

// The target folder of --dir is made when it does not exist, unlike the folder of a --rejects
// file, which must be there already.
TEST(WordLists, BuildMakesAMissingFolder) {
  TempDir dir;
  WriteFile(dir / "w.tsv", "a\t\tb\n");
  // "new" is relative to the folder the tool runs in, so the words are looked for below the
  // temporary folder and are removed with it.
  const RunResult run = RunTool({"build", "w.tsv", "--dir", "new"}, "", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadWords(dir / "new/KELDATA.KV3").size(), 1u);
}

}  // namespace
}  // namespace vocab_test
