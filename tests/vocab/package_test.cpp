// SPDX-License-Identifier: GPL-3.0-or-later
// Deck packages of each collection schema, made here, built into vocabularies: the words each gives and what it reports.
#include <gtest/gtest.h>

#include <functional>

#include "deck_fixtures.h"

namespace vocab_test {
namespace {

// Small functions describe collections as plain data, and Package turns one into a maker that
// writes it as a zip archive in a chosen schema and under a chosen member name. The table
// kPackages pairs makers with options and expected results, so one collection can be tried in
// several containers. The parameterised test calls the maker in a fresh directory, runs the build,
// and compares standard error, exit status and exported words. The ids here tie each note to its
// note type. Three further tests cover recognition by content, the language name and the limit on
// words.
constexpr int64_t kBasic = 1342697561419, kVocab = 1600000000001, kCloze = 1342697561420;

// Front is read as the foreign word and Back as its English, which is why refusals about the
// English name the field Back.
FixtureNoteType Basic() { return {kBasic, "Basic", {"Front", "Back"}}; }

// Made out of order: the notes come out in the order of their ids, the order they were made.
FixtureCollection French() {
  // The three lists are the note types, the decks and the notes; a note gives its id, its note
  // type, its field texts in the type's order and, where it matters, its deck.
  return {{Basic()},
          {{1, "Default"}, {1700000000000, "French"}},
          {{1500000000003, kBasic, {"<b>chien</b>", "dog"}, 1700000000000},
           {1500000000001, kBasic, {"chat", "cat&nbsp;<br>puss"}, 1700000000000},
           {1500000000002, kBasic, {"l&rsquo;eau", "<div>water</div>"}, 1700000000000}}};
}

// The markup is gone from these: the no-break space and the line break between "cat" and "puss"
// together leave one blank, and the curly apostrophe of "l'eau" is a plain one.
const std::string kFrenchWords = "chat\t\tcat puss\nl'eau\t\twater\nchien\t\tdog\n";
// The one field counted is the Front with the curly apostrophe. The no-break space in the Back of
// note 1500000000001 does not add to the count.
const std::string kTypography =
    "deck.apkg:note 1500000000002:Front: warning: typographic punctuation written as ASCII (’ ‘ as ', “ ” as \", "
    "– — as -, … as ..., € as EUR, no-break space as a blank) in 1 field\n";

// Fields named as the trainer's: a language's name, a hint, a definition, in an order of their own.
FixtureCollection NamedFields() {
  // Read by name, German gives the foreign word, English its meaning, and Hint and Definition the
  // fourth and fifth columns, while Notes is left out. The second note's hint and definition are
  // empty, so its exported line ends after "tree".
  return {{{kVocab, "Vocabulary", {"English", "Hint", "German", "Definition", "Notes"}}},
          {{1, "Default"}},
          {{1, kVocab, {"house", "building", "Haus", "a place to live", "ignored"}},
           {2, kVocab, {"tree", "", "Baum", "", "x"}}}};
}

// Default holds no note, so the warning counts 3 decks while the error for an unknown deck lists
// all 4. Each English word occurs twice, once in French and once in a Spanish deck: reading
// everything gives two warnings of a shared meaning, and reading one deck with its subdecks gives
// none.
FixtureCollection TwoDecks() {
  return {{Basic()},
          {{1, "Default"}, {10, "French"}, {20, "Spanish"}, {21, "Spanish::Food"}},
          {{1, kBasic, {"chat", "cat"}, 10}, {2, kBasic, {"gato", "cat"}, 20}, {3, kBasic, {"pan", "bread"}, 21},
           {4, kBasic, {"pain", "bread"}, 10}}};
}

// One note has a sound in its Front, another an image in its Back, and the third neither, so the
// warning must count 2 notes. The words around the media are kept.
FixtureCollection WithMedia() {
  return {{Basic()},
          {{1, "Default"}},
          {{1, kBasic, {"chat [sound:chat.mp3]", "cat"}},
           {2, kBasic, {"chien", "dog<img src=\"dog.jpg\">"}},
           {3, kBasic, {"oiseau", "bird"}}}};
}

// The basic note would fit, so the refusal reads "1 of 2 notes" and offers --skip and --rejects.
FixtureCollection WithCloze() {
  return {{Basic(), {kCloze, "Cloze", {"Text", "Back Extra"}, true}},
          {{1, "Default"}},
          {{1, kBasic, {"chat", "cat"}}, {2, kCloze, {"le {{c1::chat}} dort", ""}}}};
}

// A cloze deletion typed into a basic note is a cloze note too.
FixtureCollection ClozeInABasicNote() {
  // With no note left that fits, the refusal offers neither --skip nor --rejects.
  return {{Basic()}, {{1, "Default"}}, {{7, kBasic, {"{{c2::chat}}", "cat"}}}};
}

// The first Back has 28 characters where 20 fit, and the second Front is empty. Both notes are
// reported in one run, so the reading goes on past the first refusal.
FixtureCollection TooLong() {
  return {{Basic()}, {{1, "Default"}}, {{1001, kBasic, {"chat", "a cat, a small feline animal"}}, {1002, kBasic, {"", "x"}}}};
}

using PackageMaker = std::function<void(const std::string& path)>;

// Nothing is written until the returned function is called with a path; each call builds the
// collection file anew.
PackageMaker Package(const FixtureCollection& collection, const std::string& member, Schema schema,
                     bool compressed = false) {
  // The captures are copies, which the table needs: the collections passed in are temporaries,
  // gone long before a test calls the maker.
  return [=](const std::string& path) {
    std::string bytes = CollectionFile(collection, schema);
    if (compressed) bytes = Zstd(bytes);
    std::vector<std::pair<std::string, std::string>> members{{member, bytes}, {"media", "{}"}};
    // A compressed package also carries an older member with other content. The expected words are
    // those of the main collection, so these cases fail if the reader picks collection.anki2 when
    // collection.anki21b is there.
    if (compressed) members.emplace_back("collection.anki2", CollectionFile(UpdateNotice(), Schema::Older));
    WriteZip(path, members);
  };
}

// One package and what its build must give. As in the test below, empty `words` means the build
// must fail, and an empty `err` that it must say nothing.
struct PackageCase {
  const char* name;
  PackageMaker make;
  std::vector<std::string> extraArgs;
  std::string words;  // as the export writes them, without its header lines
  std::string err;    // all of standard error
};

// The --columns case gives one role per field in the note type's order: "english,-,foreign,-,clue"
// skips Hint and Definition and makes Notes the clue, so "ignored" appears in the fourth column.
// The --deck case with "spanish" in small letters still finds Spanish, and brings in Spanish::Food
// with it. The damaged collection is a compressed stream cut to its first 5 bytes, so it fails in
// the decompressor, before there is a database to open.
const std::vector<PackageCase> kPackages = {
    {"OldestCollection", Package(French(), "collection.anki2", Schema::Older), {}, kFrenchWords, kTypography},
    {"Anki21Collection", Package(French(), "collection.anki21", Schema::Older), {}, kFrenchWords, kTypography},
    {"CompressedNewestCollection", Package(French(), "collection.anki21b", Schema::Newer, true), {}, kFrenchWords,
     kTypography},
    {"FieldsMappedByName", Package(NamedFields(), "collection.anki2", Schema::Older), {},
     "Haus\t\thouse\tbuilding\ta place to live\nBaum\t\ttree\n", ""},
    {"ColumnsOptionInFieldOrder", Package(NamedFields(), "collection.anki21b", Schema::Newer, true),
     {"--columns", "english,-,foreign,-,clue"}, "Haus\t\thouse\tignored\nBaum\t\ttree\tx\n", ""},
    {"AllDecksWithAWarning", Package(TwoDecks(), "collection.anki2", Schema::Older), {},
     "chat\t\tcat\ngato\t\tcat\npan\t\tbread\npain\t\tbread\n",
     "deck.apkg: warning: the package holds cards of 3 decks, \"French\", \"Spanish\" and \"Spanish::Food\": the "
     "notes of all are read; --deck NAME reads one\n"
     "deck.apkg:note 2:Back: warning: English \"cat\" is also the English of \"chat\" at note 1:Back; a drill "
     "cannot tell them apart\n"
     "deck.apkg:note 4:Back: warning: English \"bread\" is also the English of \"pan\" at note 3:Back; a drill "
     "cannot tell them apart\n"},
    {"OneDeck", Package(TwoDecks(), "collection.anki2", Schema::Older), {"--deck", "French"}, "chat\t\tcat\npain\t\tbread\n",
     ""},
    {"OneDeckWithItsSubdecks", Package(TwoDecks(), "collection.anki21b", Schema::Newer, true), {"--deck", "spanish"},
     "gato\t\tcat\npan\t\tbread\n", ""},
    {"NoSuchDeck", Package(TwoDecks(), "collection.anki2", Schema::Older), {"--deck", "German"}, "",
     "deck.apkg: error: --deck: no deck is named \"German\"; the package holds \"Default\", \"French\", \"Spanish\" "
     "and \"Spanish::Food\"\ndeck.apkg: 1 error; nothing written\n"},
    {"MediaLeftOutWithOneWarning", Package(WithMedia(), "collection.anki21", Schema::Older), {},
     "chat\t\tcat\nchien\t\tdog\noiseau\t\tbird\n", "deck.apkg: warning: 2 notes had sound or images, not shown\n"},
    {"ClozeNotesRefused", Package(WithCloze(), "collection.anki21b", Schema::Newer, true), {}, "",
     "deck.apkg:note 2: error: a cloze note (note type \"Cloze\"): a text with gaps has no word and meaning to drill\n"
     "deck.apkg: 1 of 2 notes cannot become words (1 cloze); --skip builds the 1 that fit and leaves the rest out, "
     "--rejects FILE lists them to fix; nothing written\n"},
    {"ClozeInAnOlderCollection", Package(WithCloze(), "collection.anki2", Schema::Older), {}, "",
     "deck.apkg:note 2: error: a cloze note (note type \"Cloze\"): a text with gaps has no word and meaning to drill\n"
     "deck.apkg: 1 of 2 notes cannot become words (1 cloze); --skip builds the 1 that fit and leaves the rest out, "
     "--rejects FILE lists them to fix; nothing written\n"},
    {"ClozeDeletionInABasicNote", Package(ClozeInABasicNote(), "collection.anki2", Schema::Older), {}, "",
     "deck.apkg:note 7: error: a cloze note (note type \"Basic\"): a text with gaps has no word and meaning to drill\n"
     "deck.apkg: 1 of 1 note cannot become words (1 cloze); nothing written\n"},
    {"RefusalsNameTheNoteAndField", Package(TooLong(), "collection.anki2", Schema::Older), {}, "",
     "deck.apkg:note 1001:Back: error: English: 28 characters, at most 20 fit\n"
     "deck.apkg:note 1002:Front: error: foreign word: empty, every word needs one\n"
     "deck.apkg: 2 of 2 notes cannot become words (1 too long, 1 empty); nothing written\n"},
    {"CollectionInWriteAheadLogMode",
     [](const std::string& path) {
       // Bytes 18 and 19 of an SQLite header are the write and read format versions, where 2 means
       // write-ahead logging. They must be set before compression. SQLite looks for a log beside
       // such a file, and the package brings none. It has no media member either, and the build
       // must still succeed.
       std::string bytes = CollectionFile(French(), Schema::Newer);
       bytes[18] = bytes[19] = 2;  // as a collection copied while open is marked
       WriteZip(path, {{"collection.anki21b", Zstd(bytes)}});
     },
     {}, kFrenchWords, kTypography},
    {"NoCollection", [](const std::string& path) { WriteZip(path, {{"media", "{}"}}); }, {}, "",
     "deck.apkg: error: no collection in the package (collection.anki21b, collection.anki21 or collection.anki2)\n"
     "deck.apkg: 1 error; nothing written\n"},
    {"NotAZipArchive", [](const std::string& path) { WriteFile(path, "chat\tcat\n"); }, {}, "",
     "deck.apkg: error: not a zip archive\ndeck.apkg: 1 error; nothing written\n"},
    {"CollectionNotADatabase", [](const std::string& path) { WriteZip(path, {{"collection.anki2", "hello"}}); }, {},
     "", "deck.apkg: error: the collection is no SQLite database\ndeck.apkg: 1 error; nothing written\n"},
    {"CompressedCollectionDamaged",
     [](const std::string& path) { WriteZip(path, {{"collection.anki21b", Zstd("x").substr(0, 5)}}); }, {}, "",
     "deck.apkg: error: collection.anki21b: the compressed data ends early\ndeck.apkg: 1 error; nothing written\n"},
};

class PackageTest : public testing::TestWithParam<PackageCase> {};

// The expected messages begin with "deck.apkg", so every package is written under that name and
// named relative to the working directory.
TEST_P(PackageTest, BuildsOneWordPerNote) {
  const PackageCase& c = GetParam();
  TempDir dir;
  c.make(dir / "deck.apkg");
  std::vector<std::string> args{"build", "deck.apkg"};
  args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
  const RunResult run = RunTool(args, "", dir.path());
  EXPECT_EQ(run.err, c.err);
  if (c.words.empty()) {
    EXPECT_EQ(run.status, 1);
    // The package is the only file left, which bears out the "nothing written" of the messages.
    EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
    return;
  }
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), c.words);
  // The tool's own check must also accept the vocabulary, beyond the words reading back as
  // expected.
  EXPECT_EQ(RunTool({"check"}, "", dir.path()).status, 0);
}

// The test's name is taken from the case, so two cases may not share one.
INSTANTIATE_TEST_SUITE_P(Packages, PackageTest, testing::ValuesIn(kPackages),
                         [](const testing::TestParamInfo<PackageCase>& info) { return std::string(info.param.name); });

TEST(Packages, ACollectionPackageIsReadByItsContent) {
  // A .colpkg, or a package under any name, is told by its zip signature.
  TempDir dir;
  // Package returns a function, which is called at once with the path to write.
  Package(French(), "collection.anki21b", Schema::Newer, true)(dir / "backup.colpkg");
  Package(French(), "collection.anki2", Schema::Older)(dir / "deck.bin");
  for (const char* name : {"backup.colpkg", "deck.bin"}) {
    SCOPED_TRACE(name);
    // Both builds go to the same out directory, so the second one runs where the first has already
    // left a vocabulary.
    const RunResult run = RunTool({"build", name, "--dir", "out"}, "", dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(WordLines(RunTool({"export", "--dir", "out"}, "", dir.path()).out), kFrenchWords);
  }
}

// The field that gives the foreign words is called German, and that name must reach the export's
// first line.
TEST(Packages, AForeignFieldNamedAfterALanguageNamesTheVocabulary) {
  TempDir dir;
  Package(NamedFields(), "collection.anki2", Schema::Older)(dir / "deck.apkg");
  ASSERT_EQ(RunTool({"build", "deck.apkg"}, "", dir.path()).status, 0);
  const std::string exported = RunTool({"export"}, "", dir.path()).out;
  EXPECT_EQ(exported.substr(0, exported.find('\n')), "#language:German");
}

// One note more than the 2000 allowed. Ids count from 1, so the refusal must fall on note 2001,
// and it must be the same for both schemas.
TEST(Packages, MoreThanTheLimitOfNotes) {
  FixtureCollection many{{Basic()}, {{1, "Default"}}, {}};
  // Every word and meaning is different; repeated English would add warnings to the standard
  // error, which is compared whole.
  for (int n = 1; n <= 2001; ++n) many.notes.push_back({n, kBasic, {"w" + std::to_string(n), "e" + std::to_string(n)}});
  // The compressed collection is many times the decompressor's piece of output.
  for (const PackageMaker& make : {Package(many, "collection.anki2", Schema::Older),
                                   Package(many, "collection.anki21b", Schema::Newer, true)}) {
    // A new directory for each package keeps one run's files out of the next.
    TempDir dir;
    make(dir / "deck.apkg");
    const RunResult run = RunTool({"build", "deck.apkg"}, "", dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "deck.apkg:note 2001:Front: error: more than 2000 words; the list is read no further (--first 2000 "
              "takes the first 2000)\n"
              "deck.apkg: 1 error; nothing written\n");
  }
}

}  // namespace
}  // namespace vocab_test
