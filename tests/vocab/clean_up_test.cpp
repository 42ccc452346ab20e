// SPDX-License-Identifier: GPL-3.0-or-later
// What every source is cleaned of (sound, images, style sheets, scripts, invisible characters), and the encodings
// and separators told by a list's content: UTF-16 with a byte order mark, a tab-separated list named *.csv.
#include <gtest/gtest.h>

#include "deck_fixtures.h"

namespace vocab_test {
namespace {

// The list as UTF-16 with its byte order mark; the text is ASCII or two-byte UTF-8 (code points below 0x800).
std::string Utf16(const std::string& utf8, bool bigEndian) {
  // Neither mark holds a zero byte, so building the string from a plain literal keeps both bytes.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Goes through uint8_t first: where char is signed, a byte such as 0xC3 would otherwise widen
    // to a huge value.
    char32_t c = static_cast<uint8_t>(utf8[i]);
    // A lead byte gives its low five bits and the byte after it six more, and ++i keeps the loop
    // from taking that second byte as a character. For "é", C3 A9, that is (3 << 6) | 0x29 = 0xE9.
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<uint8_t>(utf8[++i]) & 0x3F);
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    // The braces make strings of exactly two bytes, so the zero high byte of ASCII and Latin
    // letters survives: 0xE9 goes out as 00 E9 in big-endian order and as E9 00 in little-endian.
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

// One source file and what building it must say and store. The file name matters as much as the
// content, since the same tabs are read without a note in a .tsv and with one in a .csv.
struct CleanCase {
  const char* name;
  std::string fileName;
  std::string source;
  // Empty means that the build must fail, and then no export is tried.
  std::string words;  // as the export writes them
  // All of standard error when the build succeeds, only its beginning when it fails.
  std::string err;
};

const std::vector<CleanCase> kCases = {
    {"SoundInAFlashcardExport", "export.txt", "#separator:tab\n#html:true\nchat [sound:chat.mp3]\tcat\nchien\tdog\n",
     "chat\t\tcat\nchien\t\tdog\n", "export.txt: warning: 1 line had sound or images, not shown\n"},
    {"ImagesInAFlashcardExport", "export.txt",
     "#separator:tab\n#html:true\nchat\t\"cat<img src=\"\"cat.jpg\"\">\"\nchien\t<img src=dog.jpg>dog\n",
     "chat\t\tcat\nchien\t\tdog\n", "export.txt: warning: 2 lines had sound or images, not shown\n"},
    {"SoundInAPlainList", "w.tsv", "chat\tcat[sound:x.mp3]\n", "chat\t\tcat\n",
     "w.tsv: warning: 1 line had sound or images, not shown\n"},
    {"StyleAndScriptContents", "export.txt",
     "#separator:tab\n#html:true\n<style>.a{color:red}</style>Hund\t<SCRIPT>x()</SCRIPT>dog\n", "Hund\t\tdog\n", ""},
    {"InvisibleCharacters", "w.tsv", "Hu\u00ADnd\tdog\u200B\nKat\u200Dze\t\uFEFFcat\u2060\n", "Hund\t\tdog\nKatze\t\tcat\n",
     "w.tsv:1:1: warning: invisible characters (soft hyphens, zero-width spaces and joiners, byte order marks) left "
     "out of 4 fields\n"},
    {"SoftHyphenAsAnEntity", "export.txt", "#separator:tab\n#html:true\nSchmet&shy;ter\tbutterfly\n",
     "Schmetter\t\tbutterfly\n",
     "export.txt:3:1: warning: invisible characters (soft hyphens, zero-width spaces and joiners, byte order marks) left "
     "out of 1 field\n"},
    {"Utf16LittleEndian", "w.txt", Utf16("café\tcoffee\nthé\ttea\n", false), "café\t\tcoffee\nthé\t\ttea\n", ""},
    {"Utf16BigEndian", "w.txt", Utf16("café\tcoffee\nthé\ttea\n", true), "café\t\tcoffee\nthé\t\ttea\n", ""},
    {"Utf16FaultsAtTheirLine", "w.txt", Utf16("a\tb\nc\t" + std::string(21, 'e') + "\n", false), "",
     "w.txt:2:3: error: English: 21 characters, at most 20 fit\n"},
    {"Utf16CutInAPair", "w.txt", Utf16("a\tb\n", false) + "\x3D\xD8", "",
     "w.txt:2:1: error: the list ends inside a character in UTF-16\nw.txt: 1 error; nothing written\n"},
    {"Utf16HalfAPair", "w.txt", Utf16("a\tb\n", false) + std::string("\x00\xDC\n\x00", 4), "",
     "w.txt:2:1: error: a half of a character pair alone in UTF-16\nw.txt: 1 error; nothing written\n"},
    {"Utf16WithoutItsMark", "w.txt", Utf16("a\tb\n", false).substr(2), "",
     "w.txt:1:2: error: a NUL byte, as in UTF-16 without a byte order mark; save the list as UTF-8, or as UTF-16 "
     "with a byte order mark\nw.txt: 1 error; nothing written\n"},
    {"TabsInACsv", "w.csv", "chat\tnoun\tcat\nchien\tnoun\tdog\n", "chat\tnoun\tcat\nchien\tnoun\tdog\n",
     "w.csv: note: its lines hold tabs and no commas or semicolons, so it is read as tab-separated\n"},
    {"TabsAndCommasInACsvStayCsv", "w.csv", "chat,cat\tpuss\n", "chat\t\tcat puss\n", ""},
};

class CleanUpTest : public testing::TestWithParam<CleanCase> {};

// Builds the source in a directory of its own and exports from the same place, so that the words
// are compared after a full trip through the vocabulary files. The tool runs inside that
// directory, which is why the messages start with the bare file name.
TEST_P(CleanUpTest, EverySourceIsCleanedAlike) {
  const CleanCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / c.fileName, c.source);
  const RunResult run = RunTool({"build", c.fileName}, "", dir.path());
  // A failed build is matched by its first message alone, as a summary line may follow it; there
  // is no vocabulary to export afterwards.
  if (c.words.empty()) {
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    return;
  }
  // Checked before the status and without stopping, so that a build that fails unexpectedly still
  // shows its message.
  EXPECT_EQ(run.err, c.err);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), c.words);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, CleanUpTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

// Both sources carry the same word, with a soft hyphen in the foreign word and a sound after the
// English; the package writes the hyphen as an entity, the kvtml file as the character itself.
TEST(CleanUp, APackageAndAKvtmlFileAreCleanedTheSameWay) {
  TempDir dir;
  // Ties the note to its note type: the two ids must be equal.
  const int64_t basic = 1;
  WriteZip(dir / "deck.apkg",
           {{"collection.anki2",
             CollectionFile({{{basic, "Basic", {"Front", "Back"}}},
                             {{1, "Default"}},
                             {{1, basic, {"<style>.c{}</style>Hu&shy;nd", "dog [sound:d.mp3]"}}}},
                            Schema::Older)}});
  WriteFile(dir / "words.kvtml",
            "<kvtml><e><o>Hu\u00ADnd</o><t>dog [sound:d.mp3]</t></e></kvtml>");
  // The second build runs in the directory that already holds the vocabulary of the first, and
  // must succeed there too.
  for (const char* source : {"deck.apkg", "words.kvtml"}) {
    SCOPED_TRACE(source);
    const RunResult run = RunTool({"build", source}, "", dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(WordLines(RunTool({"export"}, "", dir.path()).out), "Hund\t\tdog\n");
    // Only the common part of the warnings is looked for, since what comes before it differs with
    // the source.
    EXPECT_NE(run.err.find(" had sound or images, not shown\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("invisible characters"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace vocab_test
