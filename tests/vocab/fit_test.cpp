// SPDX-License-Identifier: GPL-3.0-or-later
// --fit: a field too long for its capacity loses whole parts a learner would leave out, or is refused; never a word cut.
#include <gtest/gtest.h>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

// One word list built with --fit, and either the word it must store or the refusal it must print.
struct FitCase {
  const char* name;
  // May hold a second line after a "\n", as the case with the Spanish list does.
  std::string line;      // foreign, class, English
  // Empty leaves the option out, and then no article is recognised.
  std::string language;  // --language, when given
  std::string word;      // as the export writes it; empty when the line is refused
  // For a refused line only the beginning is compared.
  std::string err;       // all of standard error
};

// The limits are 9 characters for the foreign word and 20 for the English, counted in characters:
// "Schlüssel" is exactly 9 and fits. Parts are left out in steps, and only as far as needed. "the
// house (building), home, dwelling" has 25 characters without its parentheses, still too many, so
// the first sense, 9 characters, is taken as well. "l'horloge" has 9 and keeps its article, while
// "l'ordinateur" would still have 10 without it and is refused. A refusal gives the length of the
// field as written: 16 for "der Hubschrauber", not the 12 left without the article.
const std::vector<FitCase> kCases = {
    {"FirstSenseOfTheEnglish", "x\t\tto walk, to go around the house", "", "x\t\tto walk",
     "w.tsv:1:4: warning: --fit shortened 1 field (1 to the first sense); the first: English \"to walk, to go around "
     "the house\" as \"to walk\"\n"},
    {"SemicolonAndSlashEndASenseToo", "x\t\tto go; to walk, to run fast", "", "x\t\tto go",
     "w.tsv:1:4: warning: --fit shortened 1 field (1 to the first sense); the first: English \"to go; to walk, to run "
     "fast\" as \"to go\"\n"},
    {"PartInParentheses", "(sich) waschen\t\twash", "", "waschen\t\twash",
     "w.tsv:1:1: warning: --fit shortened 1 field (1 without a part in parentheses); the first: foreign word "
     "\"(sich) waschen\" as \"waschen\"\n"},
    {"ParenthesesBeforeTheFirstSense", "x\t\tthe house (building), home, dwelling", "", "x\t\tthe house",
     "w.tsv:1:4: warning: --fit shortened 1 field (1 without a part in parentheses, 1 to the first sense); the first: "
     "English \"the house (building), home, dwelling\" as \"the house\"\n"},
    {"ArticleMovesToTheClass", "la baguette\t\tstick", "French", "baguette\tla\tstick",
     "w.tsv:1:1: warning: --fit shortened 1 field (1 without the article, which the class now holds); the first: "
     "foreign word \"la baguette\" as \"baguette\"\n"},
    {"ArticleBeforeTheClassGiven", "der Schlüssel\tnoun\tkey", "Deutsch", "Schlüssel\tder noun\tkey",
     "w.tsv:1:1: warning: --fit shortened 1 field (1 without the article, which the class now holds); the first: "
     "foreign word \"der Schlüssel\" as \"Schlüssel\"\n"},
    {"ElidedArticle", "l'ordinateur\t\tcomputer", "French", "",
     "w.tsv:1:1: error: foreign word: 12 characters, at most 9 fit; --fit finds no whole part to leave out\n"},
    {"ElidedArticleThatFits", "l'horloge\t\tclock", "French", "l'horloge\t\tclock", ""},
    {"ElidedArticleLeftOut", "l'aéroport\t\tairport", "French", "aéroport\tl'\tairport",
     "w.tsv:1:1: warning: --fit shortened 1 field (1 without the article, which the class now holds); the first: "
     "foreign word \"l'aéroport\" as \"aéroport\"\n"},
    // Never inside a word: what no whole part brings within the capacity is refused.
    {"OneLongWord", "Hubschrauber\t\thelicopter", "German", "",
     "w.tsv:1:1: error: foreign word: 12 characters, at most 9 fit; --fit finds no whole part to leave out\n"},
    {"ArticleAndStillTooLong", "der Hubschrauber\t\thelicopter", "German", "",
     "w.tsv:1:1: error: foreign word: 16 characters, at most 9 fit; --fit finds no whole part to leave out\n"},
    {"NoArticleWithoutTheLanguage", "le fromage\t\tcheese", "", "",
     "w.tsv:1:1: error: foreign word: 10 characters, at most 9 fit; --fit finds no whole part to leave out\n"},
    {"NoArticleWhenTheClassIsFull", "die Fenster\tpl. noun\twindows", "German", "",
     "w.tsv:1:1: error: foreign word: 11 characters, at most 9 fit; --fit finds no whole part to leave out\n"},
    {"NoArticleOfAnotherLanguage", "der Hund\t\tdog\nle fromage\t\tcheese", "Spanish", "",
     "w.tsv:2:1: error: foreign word: 10 characters, at most 9 fit; --fit finds no whole part to leave out\n"},
    {"WordsWithoutSeparators", "x\t\tone two three four five", "", "",
     "w.tsv:1:4: error: English: 23 characters, at most 20 fit; --fit finds no whole part to leave out\n"},
    {"FirstSenseStillTooLong", "x\t\tthe whole of the city centre, downtown", "", "",
     "w.tsv:1:4: error: English: 38 characters, at most 20 fit; --fit finds no whole part to leave out\n"},
    {"OnlyAPartInParentheses", "(abcdefghijk)\t\tx", "", "",
     "w.tsv:1:1: error: foreign word: 13 characters, at most 9 fit; --fit finds no whole part to leave out\n"},
    {"PartInParenthesesInsideAWord", "Lehr(er)ling\t\tapprentice", "", "",
     "w.tsv:1:1: error: foreign word: 12 characters, at most 9 fit; --fit finds no whole part to leave out\n"},
    {"PartInParenthesesInsideAWordOfTheSenses", "x\t\twash(ing)ton, the capital", "", "x\t\twash(ing)ton",
     "w.tsv:1:4: warning: --fit shortened 1 field (1 to the first sense); the first: English \"wash(ing)ton, the "
     "capital\" as \"wash(ing)ton\"\n"},
    {"PartInParenthesesEndingAWord", "Schüler(in)\t\tpupil", "", "Schüler\t\tpupil",
     "w.tsv:1:1: warning: --fit shortened 1 field (1 without a part in parentheses); the first: foreign word "
     "\"Schüler(in)\" as \"Schüler\"\n"},
};

// Holds no state; each case makes its own directory.
class FitTest : public testing::TestWithParam<FitCase> {};

// Builds the line with --fit and follows one of two paths: a refused line must fail with status 1
// and the expected message, any other must give the expected warning, or none, and come back from
// the export as the expected word.
TEST_P(FitTest, LeavesOutWholePartsOrRefuses) {
  const FitCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "w.tsv", c.line + "\n");
  std::vector<std::string> args{"build", "w.tsv", "--fit"};
  // Added only when given, since an empty value would be an argument of its own and not a missing
  // option.
  if (!c.language.empty()) args.insert(args.end(), {"--language", c.language});
  const RunResult run = RunTool(args, "", dir.path());
  if (c.word.empty()) {
    EXPECT_EQ(run.status, 1);
    // Other text may follow the error, as the build ends after it with nothing to export.
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    return;
  }
  // Compared in full, so a field that fits must cause no warning. It comes before the status check
  // so that the message is shown when the build fails.
  EXPECT_EQ(run.err, c.err);
  ASSERT_EQ(run.status, 0);
  // The export shows where a left-out article went: "la baguette" comes back as "baguette" with
  // "la" in the class column.
  EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), c.word + "\n");
}

// Each case's name ends the name of its test, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, FitTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// A deck's worth of words: whatever --fit keeps of a foreign word is a whole word of it, never a piece.
TEST(Fit, KeepsOnlyWholeWordsOfALongList) {
  // With a limit of 9 and German articles, four entries can be kept: "die Kartoffel" as
  // "Kartoffel" (9), "das Fahrrad" as "Fahrrad" (7), "der Apfel (m)" without its parentheses and
  // "gehen, laufen" as "gehen". The others are single words of 10 to 13 characters, or start with
  // "el", which is no German article.
  const std::vector<std::string> foreign{"basketball", "washington", "Hubschrauber", "Schmetterling", "die Kartoffel",
                                         "el ordenador", "das Fahrrad", "der Apfel (m)", "Eichhörnchen", "gehen, laufen"};
  std::string list;
  // Numbers the English, w0 to w9, so that no two lines are alike.
  for (size_t k = 0; k < foreign.size(); ++k) list += foreign[k] + "\t\tw" + std::to_string(k) + "\n";
  TempDir dir;
  WriteFile(dir / "w.tsv", list);
  // With --skip the lines that --fit cannot shorten are left out and the build still succeeds;
  // without it one such line would fail the whole list.
  const RunResult run = RunTool({"build", "w.tsv", "--fit", "--skip", "--language", "German"}, "", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<storage::WordRecord> words = ReadWords(dir / "KELDATA.KV3");
  // Guards the loop below, which would pass on an empty list. It does not stop the test, so the
  // words that were stored are still looked at.
  EXPECT_EQ(words.size(), 4u);
  for (const storage::WordRecord& word : words) {
    SCOPED_TRACE(word.Foreign);
    bool whole = false;
    for (const std::string& source : foreign) {
      // Looks at the first place where the stored word occurs in the source. If there is none, at
      // is npos and end is meaningless, which is why the condition tests at before it uses either.
      const size_t at = source.find(word.Foreign);
      const size_t end = at + word.Foreign.size();
      // Whole means that the word starts the source or follows a blank, and ends at its end, a
      // blank or a comma. "Kartoffel" is found at 4 after a blank and ends at 13, the end of "die
      // Kartoffel"; a piece such as "ball" of "basketball" is found at 6 after a "t" and does not
      // count.
      if (at != std::string::npos && (at == 0 || source[at - 1] == ' ') &&
          (end == source.size() || source[end] == ' ' || source[end] == ','))
        whole = true;
    }
    EXPECT_TRUE(whole);
  }
}

}  // namespace
}  // namespace vocab_test
