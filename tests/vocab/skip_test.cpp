// SPDX-License-Identifier: GPL-3.0-or-later
// Decks that do not fit whole: --skip builds the words that fit and lists the rest, --first takes the
// head of a longer list, --dry-run shows what a build would write and writes nothing.
#include <gtest/gtest.h>

#include "deck_fixtures.h"

namespace vocab_test {
namespace {

// Runs the built tool on lists and decks that it cannot take whole, and pins its exit status, its
// messages and the files it leaves behind. Each test fills a temporary folder, runs the tool with
// that folder as its working folder, and checks the result by reading the word data or by running
// the export afterwards. Status 1 stands for a refused list and status 2 for a usage error, and in
// both cases the folder must look as it did before. The large deck and its expected messages are
// shared, so a change to one needs a change to the other.
constexpr int64_t kBasic = 1342697561419, kCloze = 1342697561420;

// 2000 notes: one cloze note and three whose English is too long among good ones.
FixtureCollection MostlyGood() {
  // The ids tie each note to its note type, and the last value of the second type marks it as
  // cloze.
  FixtureCollection deck{{{kBasic, "Basic", {"Front", "Back"}}, {kCloze, "Cloze", {"Text", "Back Extra"}, true}},
                         {{1, "Default"}},
                         {}};
  for (int n = 1; n <= 2000; ++n) {
    // Only 700 and 1400 divide by 700 here. The lead text is 30 characters, so they come to 33 and
    // 34, over the 20 that fit, while "e1" to "e1999" stay short.
    const std::string english = n % 700 == 0 ? "a very long English rendering " + std::to_string(n) : "e" + std::to_string(n);
    if (n == 1500)
      deck.notes.push_back({n, kCloze, {"le {{c1::chat}} dort", ""}});
    else
      deck.notes.push_back({n, kBasic, {"w" + std::to_string(n), english}});
  }
  return deck;
}

// What the tool says of the four bad notes, in deck order. The note 2100 is added by the test
// itself, not by the shared deck. Each % marks where the severity goes: "error" when the build is
// refused, "warning: " without its colon when --skip lets it go on.
const std::string kNamed =
    "deck.apkg:note 700:Back: %: English: 33 characters, at most 20 fit\n"
    "deck.apkg:note 1400:Back: %: English: 34 characters, at most 20 fit\n"
    "deck.apkg:note 1500: %: a cloze note (note type \"Cloze\"): a text with gaps has no word and meaning to drill\n"
    "deck.apkg:note 2100:Back: %: English: 34 characters, at most 20 fit\n";

std::string Named(const std::string& severity, const std::string& lines) {
  std::string text = lines;
  // The search resumes where the new text starts, so severity must hold no % itself or the loop
  // would not end.
  for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) text.replace(at, 1, severity);
  return text;
}

// One deck goes through the full round: refused, built with --skip, its rejects corrected by hand,
// and the corrected list built again.
TEST(Skip, APackageWithAClozeAndOverLongNotesIsRefusedWithOneSummaryOrBuiltWithSkip) {
  FixtureCollection deck = MostlyGood();
  // The number is a multiple of 700 like the other two long ones. With this note added and note 1
  // removed, the deck still holds 2000 notes, of which 4 fail and 1996 fit.
  deck.notes.push_back({2100, kBasic, {"w2100", "a very long English rendering 2100"}});
  deck.notes.erase(deck.notes.begin());  // 2000 notes again, note 1 gone
  TempDir dir;
  WriteZip(dir / "deck.apkg", {{"collection.anki2", CollectionFile(deck, Schema::Older)}});

  const RunResult refused = RunTool({"build", "deck.apkg"}, "", dir.path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, Named("error", kNamed) +
                             "deck.apkg: 4 of 2000 notes cannot become words (3 too long, 1 cloze); --skip builds "
                             "the 1996 that fit and leaves the rest out, --rejects FILE lists them to fix; nothing "
                             "written\n");
  // The deck alone is left, so the refused run made no word data.
  EXPECT_EQ(Snapshot(dir.path()).size(), 1u);

  const RunResult built = RunTool({"build", "deck.apkg", "--skip", "--rejects", "left.txt"}, "", dir.path());
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.err, Named("warning", kNamed) + "deck.apkg: warning: 4 of 2000 notes left out (3 too long, 1 cloze)\n");
  // Five warnings are one for each of the four notes and one for the summary line.
  EXPECT_EQ(built.out, "ok: 1996 words written to ., 5 warnings\n4 left out, listed in left.txt\n");
  EXPECT_EQ(ReadWords(dir / "KELDATA.KV3").size(), 1996u);

  // The rejects are a list of their own, their fields as the deck had them and the reason last.
  const std::string rejects = ReadFile(dir / "left.txt");
  EXPECT_TRUE(rejects.starts_with("#separator:tab\n#html:true\n#columns:foreign\tclass\tenglish\tclue\tdef1\tdef2\ttag\treason\n"
                                  "w700\t\ta very long English rendering 700\t\t\t\t\tdeck.apkg:note 700:Back: English: "
                                  "33 characters, at most 20 fit\n"))
      << rejects;
  // Fixed by hand, they build; what still does not fit is named in the same way.
  std::string fixed = rejects;
  // Notes 1500 and 2100 stay as they were, so the second build has both words to take and words to
  // leave out.
  for (const char* number : {"700", "1400"}) {
    const std::string from = "a very long English rendering " + std::string(number);
    fixed.replace(fixed.find(from), from.size(), "e" + std::string(number));
  }
  WriteFile(dir / "fixed.txt", fixed);
  const RunResult again = RunTool({"build", "fixed.txt", "--dir", "again", "--skip"}, "", dir.path());
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(WordLines(RunTool({"export", "--dir", "again"}, "", dir.path()).out), "w700\t\te700\nw1400\t\te1400\n");
  EXPECT_NE(again.err.find("fixed.txt:7:8: warning: English: 34 characters, at most 20 fit\n"), std::string::npos)
      << again.err;
}

TEST(Skip, ARejectsFileQuotesWhatWouldSplitItsCells) {
  TempDir dir;
  // The first cell holds a tab and starts with #, the second holds quotes. The second is 32
  // characters once its doubled quotes are read as one, so its line becomes a reject, and
  // "ok,fine" is left to build.
  WriteFile(dir / "w.csv", "\"#tag\tx\",\"say \"\"hi\"\" to a friend of a friend\"\nok,fine\n");
  const RunResult run = RunTool({"build", "w.csv", "--skip", "--rejects", "sub/left.txt"}, "", dir.path());
  ASSERT_EQ(run.status, 1);  // the folder of the rejects file is not made, and nothing is written
  // Warnings about the list may come before this message, so only the text from the last mention
  // of the tool's name is compared.
  EXPECT_EQ(run.err.substr(run.err.rfind("kelvaron-vocab")), "kelvaron-vocab: --rejects: cannot read folder sub: "
                                                               "No such file or directory; nothing written\n");
  EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
  ASSERT_EQ(RunTool({"build", "w.csv", "--skip", "--rejects", "left.txt"}, "", dir.path()).status, 0);
  // The 7 is the length of "reason\n", which skips the header lines and leaves the one reject.
  EXPECT_EQ(ReadFile(dir / "left.txt").substr(ReadFile(dir / "left.txt").find("reason\n") + 7),
            "\"#tag\tx\"\t\t\"say \"\"hi\"\" to a friend of a friend\"\t\t\t\t\tw.csv:1:10: English: 32 characters, "
            "at most 20 fit\n");
}

TEST(Skip, FirstTakesTheHeadOfALongerList) {
  TempDir dir;
  WriteFile(dir / "w.tsv", NumberedWords(2500));
  const RunResult over = RunTool({"build", "w.tsv"}, "", dir.path());
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.err, "w.tsv:2001:1: error: more than 2000 words; the list is read no further (--first 2000 takes "
                      "the first 2000)\nw.tsv: 1 error; nothing written\n");
  const RunResult first = RunTool({"build", "w.tsv", "--first", "2000"}, "", dir.path());
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "w.tsv: note: --first 2000 took the first 2000 words and left the 500 lines after them\n");
  const std::vector<storage::WordRecord> words = ReadWords(dir / "KELDATA.KV3");
  ASSERT_EQ(words.size(), 2000u);
  EXPECT_EQ(words.back().Foreign, "w2000");
  // With --skip the rejects do not count among the first N.
  WriteFile(dir / "w.tsv", "\t\tnone\n" + NumberedWords(3));
  // The line without a foreign word is left out first, so the two words taken are w1 and w2 rather
  // than w1 alone.
  ASSERT_EQ(RunTool({"build", "w.tsv", "--first", "2", "--skip"}, "", dir.path()).status, 0);
  EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), "w1\t\te1\nw2\t\te2\n");
}

TEST(Skip, DryRunChecksAndShowsTheFirstWordsAndWritesNothing) {
  TempDir dir;
  WriteFile(dir / "w.tsv", " chat\t\tcat\n" + NumberedWords(11));
  const RunResult run = RunTool({"build", "w.tsv", "--dry-run"}, "", dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "w.tsv:1:1: warning: foreign word: blanks around the text removed\n");
  // Ten words are listed and the other two only counted: "chat" plus eleven numbered words make
  // twelve.
  EXPECT_EQ(run.out, "dry run: 12 words would be written to ., 1 warning; nothing written\n"
                     "     1  chat\t\tcat\n     2  w1\t\te1\n     3  w2\t\te2\n     4  w3\t\te3\n     5  w4\t\te4\n"
                     "     6  w5\t\te5\n     7  w6\t\te6\n     8  w7\t\te7\n     9  w8\t\te8\n    10  w9\t\te9\n"
                     "        ... 2 more\n");
  EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
  // A refusal is the same as without it.
  WriteFile(dir / "w.tsv", "\t\tnone\n");
  // The only line has no foreign word, so --skip leaves nothing to build and the run still fails.
  EXPECT_EQ(RunTool({"build", "w.tsv", "--dry-run", "--skip"}, "", dir.path()).status, 1);
  EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
}

TEST(Skip, OptionsThatNeedAnotherOrANumber) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // 0 and 2001 sit just outside the range, and 12x shows that digits followed by other text are
  // not read as 12.
  const Case cases[] = {
      {{"--rejects", "left.txt"}, "--rejects lists what --skip leaves out; give --skip with it"},
      {{"--first", "0"}, "--first: \"0\" is no number from 1 to 2000"},
      {{"--first", "2001"}, "--first: \"2001\" is no number from 1 to 2000"},
      {{"--first", "12x"}, "--first: \"12x\" is no number from 1 to 2000"},
      // The list itself, by another name too, would be replaced by its left-out lines.
      {{"--skip", "--rejects", "w.tsv"}, "--rejects: w.tsv is the SOURCE w.tsv itself; name another file"},
      {{"--skip", "--rejects", "./w.tsv"}, "--rejects: ./w.tsv is the SOURCE w.tsv itself; name another file"},
  };
  TempDir dir;
  // Both lines are short enough to build, so a refusal can come only from the options.
  WriteFile(dir / "w.tsv", "a\t\tb\nHubschrauber\t\thelicopter\n");
  for (const Case& c : cases) {
    std::vector<std::string> args{"build", "w.tsv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunTool(args, "", dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kelvaron-vocab: " + c.error + "\nTry 'kelvaron-vocab build --help'.\n");
  }
  EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
  // Counting files would not show an overwritten list, so its text is compared as well.
  EXPECT_EQ(ReadFile(dir / "w.tsv"), "a\t\tb\nHubschrauber\t\thelicopter\n");
}

}  // namespace
}  // namespace vocab_test
