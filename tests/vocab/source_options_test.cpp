// SPDX-License-Identifier: GPL-3.0-or-later
// Options mean what they say for each kind of source: --deck on a text export's deck column, decks in any case,
// language names as columns, fields no word takes named, an option a source cannot take refused by name.
#include <gtest/gtest.h>

#include "deck_fixtures.h"

namespace vocab_test {
namespace {

// Pins how the build's options act on each kind of source. A table of cases runs through one
// parameterised test that builds a source and compares the messages and the exported words; the
// other tests cover options that do not suit the source, decks in packages, the language taken
// from a header, and XML errors. Messages are compared in full, so a change of wording in the tool
// shows up here. The export below must stay above the table that copies it, since globals in one
// source file are set up from top to bottom.
const std::string kExport =
    "#separator:tab\n#html:false\n#deck column:3\nHund\tdog\tDeutsch::Tiere\nlaufen\tto run\tDeutsch::Verben\n"
    "gehen\tto go\tDeutsch::Verben::Stark\nchat\tcat\tFrançais\n";

struct OptionCase {
  // Ends the name of the generated test, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string fileName;
  std::string source;
  std::vector<std::string> args;
  std::string words;  // as the export writes them; empty when refused
  // Compared with the whole of standard error, so an empty text means that the run must print no
  // warning.
  std::string err;
};

// A deck name takes its subdecks too: "Deutsch::Verben" gives laufen and also gehen from
// "Deutsch::Verben::Stark", but not Hund from "Deutsch::Tiere". Where columns are named by
// language, English is the meaning and the other language the foreign word, so "dog, Hund" is
// exported as Hund first. The warning at 2:10 points just past "#columns:", where the list of
// names begins, not at Hinweis.
const std::vector<OptionCase> kCases = {
    {"DeckColumnOfATextExport", "export.txt", kExport, {"--deck", "Deutsch::Verben"}, "laufen\t\tto run\ngehen\t\tto go\n",
     ""},
    {"DeckNamesFoldTheirCase", "export.txt", kExport, {"--deck", "FRANÇAIS"}, "chat\t\tcat\n", ""},
    {"NoLineOfTheDeck", "export.txt", kExport, {"--deck", "Español"}, "",
     "export.txt: error: --deck: no line is of a deck named \"Español\"; the list's decks are \"Deutsch::Tiere\", "
     "\"Deutsch::Verben\", \"Deutsch::Verben::Stark\", \"Français\"\nexport.txt: 1 error; nothing written\n"},
    {"ColumnsHeaderOfLanguageNames", "export.txt", "#separator:tab\n#columns:English\tGerman\tHinweis\ndog\tHund\tx\n", {},
     "Hund\t\tdog\n", "export.txt:2:10: warning: #columns: Hinweis names no field of a word; left out\n"},
    {"ColumnsOptionOfLanguageNames", "w.tsv", "dog\tHund\n", {"--columns", "English,German"}, "Hund\t\tdog\n", ""},
};

class SourceOptionTest : public testing::TestWithParam<OptionCase> {};

TEST_P(SourceOptionTest, TakesTheOptionAsItSays) {
  const OptionCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / c.fileName, c.source);
  std::vector<std::string> args{"build", c.fileName};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const RunResult run = RunTool(args, "", dir.path());
  // Checked before the status, so that a failing case shows its messages first.
  EXPECT_EQ(run.err, c.err);
  // No expected words means a refusal, which leaves nothing to export.
  if (c.words.empty()) {
    EXPECT_EQ(run.status, 1);
    return;
  }
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), c.words);
}

INSTANTIATE_TEST_SUITE_P(Options, SourceOptionTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// Status 2 sets these apart from faults in the list itself, which end with 1. The message names
// both the option and the kind of source found.
TEST(SourceOptions, AnOptionTheSourceCannotTakeIsAUsageErrorNamingBoth) {
  struct Case {
    std::string file;
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {"w.tsv", {"--foreign-id", "de"}, "--foreign-id is for KVTML files, and w.tsv is a tab-separated list"},
      {"w.csv", {"--english-id", "en"}, "--english-id is for KVTML files, and w.csv is a CSV list"},
      {"w.tsv", {"--deck", "French"},
       "--deck is for deck packages and flashcard text exports with a #deck column, and w.tsv is a tab-separated list"},
      {"export.txt", {"--deck", "French"},
       "--deck is for deck packages and flashcard text exports with a #deck column, and export.txt is a flashcard "
       "text export without a #deck column"},
      {"w.kvtml", {"--columns", "foreign,english"}, "--columns is for word lists and deck packages, and w.kvtml is a KVTML file"},
      {"w.kvtml", {"--deck", "x"},
       "--deck is for deck packages and flashcard text exports with a #deck column, and w.kvtml is a KVTML file"},
      {"w.kvtml", {"--header"}, "--header is for word lists of lines, and w.kvtml is a KVTML file"},
      {"deck.apkg", {"--encoding", "latin1"}, "--encoding is for word lists of lines, and deck.apkg is a deck package"},
      {"deck.apkg", {"--html"},
       "--html is for word lists of lines; a package's fields are HTML already, and deck.apkg is a deck package"},
      {"deck.apkg", {"--foreign-id", "de"}, "--foreign-id is for KVTML files, and deck.apkg is a deck package"},
  };
  TempDir dir;
  WriteFile(dir / "w.tsv", "a\tb\n");
  WriteFile(dir / "w.csv", "a,b\n");
  // The #separator line is what makes this a flashcard text export, and with no #deck column it
  // has nothing for --deck to choose from.
  WriteFile(dir / "export.txt", "#separator:tab\na\tb\n");
  WriteFile(dir / "w.kvtml", "<kvtml><e><o>a</o><t>b</t></e></kvtml>");
  // The package holds one note type, one deck and one note, enough for a source that would build
  // without the extra option.
  WriteZip(dir / "deck.apkg", {{"collection.anki2", CollectionFile({{{1, "Basic", {"Front", "Back"}}}, {{1, "Default"}},
                                                                     {{1, 1, {"a", "b"}}}},
                                                                    Schema::Older)}});
  const auto before = Snapshot(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args{"build", c.file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunTool(args, "", dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kelvaron-vocab: " + c.error + "\nTry 'kelvaron-vocab build --help'.\n");
  }
  // The snapshot holds names and contents, so it shows a changed source as well as a new file.
  EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST(SourceOptions, PackageDecksFoldTheirCaseAndAnEmptyOneIsNamed) {
  TempDir dir;
  // Each note ends with its deck's id: chat is in deck 10 and Weg in deck 30. Deck 20 has no
  // notes.
  WriteZip(dir / "deck.apkg",
           {{"collection.anki21b",
             Zstd(CollectionFile({{{1, "Basic", {"Front", "Back", "Hinweis"}}},
                                  {{1, "Default"}, {10, "Français"}, {20, "Empty"}, {30, "STRASSE"}},
                                  {{1, 1, {"chat", "cat", "x"}, 10}, {2, 1, {"Weg", "way", "y"}, 30}}},
                                 Schema::Newer))}});
  const RunResult folded = RunTool({"build", "deck.apkg", "--deck", "FRANÇAIS"}, "", dir.path());
  ASSERT_EQ(folded.status, 0) << folded.err;
  // The third field of the note type matches no field of a word, so it is reported and dropped
  // while the first two still build.
  EXPECT_EQ(folded.err, "deck.apkg: warning: fields left out, as no field of a word takes them: \"Hinweis\" of note "
                        "type \"Basic\"; --columns names the fields in their order\n");
  EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), "chat\t\tcat\n");
  // Full case folding: ß folds as ss.
  const RunResult sharpS = RunTool({"build", "deck.apkg", "--deck", "straße"}, "", dir.path());
  ASSERT_EQ(sharpS.status, 0) << sharpS.err;
  // This build replaced the words of the one before in the same folder, so chat is gone from the
  // export.
  EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), "Weg\t\tway\n");
  // The deck is found in spite of its capital letter, so the message says that it holds no words,
  // not that there is no such deck.
  const RunResult empty = RunTool({"build", "deck.apkg", "--deck", "empty"}, "", dir.path());
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "deck.apkg: the deck \"empty\" holds no words; nothing written\n");
}

TEST(SourceOptions, ALanguageIsNamedFromTheCodeOfAHeaderOfLocales) {
  TempDir dir;
  WriteFile(dir / "w.tsv", "en_GB\tpt_BR\ncat\tgato\n");
  ASSERT_EQ(RunTool({"build", "w.tsv"}, "", dir.path()).status, 0);
  const std::string exported = RunTool({"export"}, "", dir.path()).out;
  // pt_BR gives its language without the region. Without such a header or --language, the export
  // would name Ostrel.
  EXPECT_EQ(exported.substr(0, exported.find('\n')), "#language:Portuguese");
}

TEST(SourceOptions, XmlFaultsAreOneLineAtTheirPlace) {
  TempDir dir;
  WriteFile(dir / "w.kvtml", "<kvtml>\n<e><o>&nbsp;</o><t>x</t></e></kvtml>");
  const RunResult run = RunTool({"build", "w.kvtml"}, "", dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "w.kvtml:2:1: error: not well-formed XML: Entity 'nbsp' not defined\nw.kvtml: 1 error; nothing written\n");
}

}  // namespace
}  // namespace vocab_test
