// SPDX-License-Identifier: GPL-3.0-or-later
// KVTML files of both versions built into vocabularies: the words each gives, its language name, what it reports.
#include <gtest/gtest.h>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

// Each source text below is written as words.kvtml into a fresh directory, where the tool's build
// runs on it. The table kFiles pairs a source and its extra options with the expected standard
// error, words and language name, and the parameterised test compares all three. A case with no
// expected words is one the build must refuse, so the export is not run for it. Two single tests
// follow: one finds the format without the usual file name, the other feeds it entities that
// multiply.
const std::string kVersion2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
  <information><generator>test</generator><title>Animals</title></information>
  <identifiers>
    <identifier id="0"><name>Français</name><locale>fr</locale></identifier>
    <identifier id="1"><name>English</name><locale>en</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0">
      <translation id="0"><text>chat</text><comment>miaou</comment></translation>
      <translation id="1"><text>cat</text></translation>
    </entry>
    <entry id="1">
      <translation id="0"><text>  le
        chien</text></translation>
      <translation id="1"><text>big dog</text><comment>woof</comment></translation>
    </entry>
    <entry id="2">
      <translation id="0"><text>vite</text></translation>
      <translation id="1"><text>fast &amp; quick</text></translation>
    </entry>
  </entries>
  <wordtypes>
    <container><name>Noun</name>
      <container><name>Masculine</name><entry id="0"><translation id="0"/></entry></container>
      <entry id="1"/>
    </container>
    <container><name>Adverb</name><entry id="2"/></container>
  </wordtypes>
</kvtml>
)";

// English first, and a third language the options choose between.
const std::string kThreeLanguages = R"(<?xml version="1.0"?>
<kvtml version="2.0">
  <identifiers>
    <identifier id="0"><name>English</name><locale>en_GB</locale></identifier>
    <identifier id="1"><name>Deutsch</name><locale>de</locale></identifier>
    <identifier id="2"><name>Español</name><locale>es</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0"><translation id="0"><text>house</text></translation><translation id="1"><text>Haus</text></translation>
      <translation id="2"><text>casa</text></translation></entry>
  </entries>
</kvtml>
)";

// Languages stand on the first entry alone, yet the second entry's words are expected on the same
// sides. The type codes differ from what the export writes: "n" comes out as "noun" and "adj" as
// "adj.".
const std::string kVersion1 = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml encoding="UTF-8" generator="test" cols="2" lines="2" title="Basics">
  <e m="1"><o l="de" t="n">Hund</o><t l="en">dog</t></e>
  <e><o t="adj">schnell</o><t>fast</t></e>
</kvtml>
)";

// The original is the English here, so the sides must swap: acqua is the foreign word and water
// its English.
const std::string kVersion1EnglishFirst = R"(<kvtml><e><o l="en">water</o><t l="it">acqua</t></e></kvtml>)";

// One build of one source. An empty `words` marks a case that must fail, and `language` is then
// not looked at.
struct KvtmlCase {
  const char* name;
  std::string source;
  // Put after "build words.kvtml" on the command line.
  std::vector<std::string> extraArgs;
  std::string words;     // the export's word lines
  std::string language;  // the vocabulary's language name
  // All of standard error, with FILE standing for the source's name; empty means the build must be
  // silent.
  std::string err;
};

// In the first case entry 0 sits in Masculine inside Noun and is exported as "Noun", while Adverb
// becomes "adv.". The line break and blanks in "le chien" shrink to one blank, and a comment on
// either translation lands in the fourth column. With three languages the English is found
// wherever it stands and the first other one is taken as foreign, with a warning; choosing only
// the foreign one still warns, choosing both does not. The options take an identifier's number or
// its locale. Their messages say 3:1 because the identifiers element opens on the third line.
const std::vector<KvtmlCase> kFiles = {
    {"Version2", kVersion2, {}, "chat\tNoun\tcat\tmiaou\nle chien\tNoun\tbig dog\twoof\nvite\tadv.\tfast & quick\n",
     "Français", ""},
    {"Version2EnglishFirst", kThreeLanguages, {}, "Haus\t\thouse\n", "Deutsch",
     "FILE:3:1: warning: the file holds 3 languages: 1 \"Deutsch\" (de) taken as the foreign words and 0 \"English\" "
     "(en_GB) as their English; --foreign-id and --english-id choose others\n"},
    {"Version2ForeignChosen", kThreeLanguages, {"--foreign-id", "es"}, "casa\t\thouse\n", "Español",
     "FILE:3:1: warning: the file holds 3 languages: 2 \"Español\" (es) taken as the foreign words and 0 \"English\" "
     "(en_GB) as their English; --foreign-id and --english-id choose others\n"},
    {"Version2ChosenById", kThreeLanguages, {"--foreign-id", "2", "--english-id", "1"}, "casa\t\tHaus\n", "Español", ""},
    {"Version2NoSuchIdentifier", kThreeLanguages, {"--english-id", "fr"}, "", "",
     "FILE:3:1: error: --english-id: no identifier \"fr\"; the file has 0 \"English\" (en_GB), 1 \"Deutsch\" (de), 2 "
     "\"Español\" (es)\nFILE: 1 error; nothing written\n"},
    {"Version1", kVersion1, {}, "Hund\tnoun\tdog\nschnell\tadj.\tfast\n", "German", ""},
    {"Version1EnglishOriginal", kVersion1EnglishFirst, {}, "acqua\t\twater\n", "Italian", ""},
    {"Version1WithoutLanguages", "<kvtml><e><o>Hund</o><t>dog</t></e></kvtml>", {}, "Hund\t\tdog\n", "Ostrel", ""},
    {"Version2NamedByItsLocale",
     "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><locale>nl</locale></identifier>"
     "<identifier id=\"1\"><locale>en</locale></identifier></identifiers><entries><entry id=\"0\">"
     "<translation id=\"0\"><text>hond</text></translation><translation id=\"1\"><text>dog</text></translation>"
     "</entry></entries></kvtml>",
     {}, "hond\t\tdog\n", "Dutch", ""},
    {"Version2OfOneLanguage",
     "<kvtml version=\"2.0\">\n<identifiers><identifier id=\"0\"><name>Deutsch</name><locale>de</locale></identifier>"
     "</identifiers></kvtml>",
     {}, "", "",
     "FILE:2:1: error: the file holds one language (0 \"Deutsch\" (de)); a vocabulary needs two, the foreign words "
     "and their English\nFILE: 1 error; nothing written\n"},
    {"Version2ForeignIdOfTheEnglish", kThreeLanguages, {"--foreign-id", "en_GB"}, "", "",
     "FILE:3:1: error: --foreign-id en_GB takes the English identifier 0 \"English\"; name the English with "
     "--english-id (the file has 0 \"English\" (en_GB), 1 \"Deutsch\" (de), 2 \"Español\" (es))\n"
     "FILE: 1 error; nothing written\n"},
    {"NotWellFormed", "<kvtml version=\"2.0\"><entries>", {}, "", "",
     "FILE:1:1: error: not well-formed XML: Premature end of data in tag entries line 1\n"
     "FILE: 1 error; nothing written\n"},
    {"NoExternalEntityIsRead",
     "<?xml version=\"1.0\"?><!DOCTYPE kvtml [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n"
     "<kvtml><e><o>&secret;x</o><t>y</t></e></kvtml>",
     {}, "x\t\ty\n", "Ostrel", ""},
};

class KvtmlTest : public testing::TestWithParam<KvtmlCase> {};

// Standard error is compared first, for refused and accepted sources alike; only then do the two
// kinds part.
TEST_P(KvtmlTest, BuildsItsEntries) {
  const KvtmlCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "words.kvtml", c.source);
  std::vector<std::string> args{"build", "words.kvtml"};
  args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
  const RunResult run = RunTool(args, "", dir.path());
  std::string err = c.err;
  // A refusal names the file on both of its lines, so every FILE is replaced, not just the first.
  // The search resumes at the replaced spot and still ends, because "words.kvtml" does not contain
  // FILE.
  for (size_t at = err.find("FILE"); at != std::string::npos; at = err.find("FILE", at)) err.replace(at, 4, "words.kvtml");
  EXPECT_EQ(run.err, err);
  if (c.words.empty()) {
    EXPECT_EQ(run.status, 1);
    return;
  }
  // Fatal, since the export below reads the vocabulary this build should have left in the
  // directory.
  ASSERT_EQ(run.status, 0);
  const std::string exported = RunTool({"export"}, "", dir.path()).out;
  EXPECT_EQ(WordLines(exported), c.words);
  // The language name is checked on the export's first line, which the comparison of word lines
  // does not cover.
  EXPECT_EQ(exported.substr(0, exported.find('\n')), "#language:" + c.language);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, KvtmlTest, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<KvtmlCase>& info) { return std::string(info.param.name); });

// The name list.xml says nothing of KVTML, so a plain build with no format option has to recognise
// the content.
TEST(Kvtml, ToldByItsRootUnderAnyName) {
  TempDir dir;
  WriteFile(dir / "list.xml", kVersion1);
  const RunResult run = RunTool({"build", "list.xml"}, "", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), "Hund\tnoun\tdog\nschnell\tadj.\tfast\n");
}

// Entity a0 is 4 characters and each later one refers ten times to the one before: a1 stands for
// 40 characters, a2 for 400, and a10 for 40 billion, all from a source of a few lines.
TEST(Kvtml, AnEntityThatGrowsTenBillionFoldIsRefused) {
  std::string source = "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY a0 \"haha\">\n";
  for (int i = 1; i <= 10; ++i) {
    source += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) source += "&a" + std::to_string(i - 1) + ";";
    source += "\">\n";
  }
  source += "]>\n<kvtml><e><o>&a10;</o><t>y</t></e></kvtml>\n";
  TempDir dir;
  WriteFile(dir / "words.kvtml", source);
  const RunResult run = RunTool({"build", "words.kvtml"}, "", dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("words.kvtml:")) << run.err;
  // Only the tool's own prefix is compared; the text after it is the XML parser's and may differ
  // between its versions.
  EXPECT_NE(run.err.find(": error: not well-formed XML: "), std::string::npos) << run.err;
  // The source is still the only file there, so the refused build left nothing behind.
  EXPECT_EQ(Snapshot(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace vocab_test
