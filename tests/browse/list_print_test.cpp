// SPDX-License-Identifier: GPL-3.0-or-later
// Printing from the PRINT MENU into a file, a print command and nothing:
// pages, layouts, statuses, cancelling and device errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "browse/list_words.h"
#include "browse/print_page.h"
#include "browse_fixture.h"
#include "platform/print/printer.h"

namespace browse_test {
namespace {

// The printout split at CR LF; the form feed stands on a line of its own.
std::vector<std::string> PrintedLines(const std::string& path) {
  // Binary mode keeps the CR LF pairs as they were written. A file that is missing or empty gives
  // no lines and fails nothing here, so callers check the number of lines first.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  std::vector<std::string> lines;
  size_t at = 0;
  // Steps over each CR LF by two: "ab\r\n\f\r\n" gives "ab" from offset 0 and the form feed from
  // offset 4, and ends at 7, the size. Text after the last CR LF would leave the position short of
  // it.
  for (size_t end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(all.substr(at, end - at));
  EXPECT_EQ(at, all.size()) << "every line ends with CR LF";
  return lines;
}

// Columns count from 1, so {3, "f001"} stands at offset 2.
std::string Row(std::initializer_list<std::pair<int, std::string_view>> texts) { return screen_test::RowWith(texts); }

// Printed from column 3, which puts the four titles at 3, 15, 28 and 57, the columns where the
// word rows have their texts.
constexpr std::string_view kForeignTitles = "OSTREL      SELMA'O      ENGLISH                      CLUE WORD";

class PrintTest : public BrowseTest {
 protected:
  bool PrintWith(std::string_view keys) {
    Script(keys);
    return Run([&] { browse::PrintWordList(s); });
  }
  std::string MenuMessage() const { return Trimmed(LastRow(23)); }
};

// From the selection field: back to the printer field, "X" there, then selection A.
constexpr std::string_view kAllWordsToFileX = "<STAB><STAB><CEND>X<TAB><TAB>A<ENTER>*";

TEST_F(PrintTest, SixtyOneBriefWordsPrintAsTwoPagesWithHeadersAtTheirColumns) {
  WriteVocabulary(NumberedWords(61));
  EXPECT_TRUE(PrintWith(kAllWordsToFileX));
  const std::vector<std::string> lines = PrintedLines("X");
  // With 63 lines a page holds 3 heading lines and 60 words, and its form feed makes 64 entries.
  // The 61st word alone gives 3 + 1 + 1 = 5.
  ASSERT_EQ(lines.size(), 64u + 5u);
  EXPECT_EQ(lines[0], Row({{12, "PRINT OF ALL WORDS (61)"}, {61, "Page 1 of 2"}}));
  EXPECT_EQ(lines[1], Row({{3, kForeignTitles}}));
  EXPECT_EQ(lines[2], " ");
  EXPECT_EQ(lines[3], Row({{3, "f001"}, {13, "|"}, {15, "gismu"}, {26, "|"}, {28, "e001"}, {55, "|"}, {57, "c001"}}));
  // The last word of page one is entry 3 + 59 = 62; page two starts at 64, so f061 is at 64 + 3 =
  // 67.
  EXPECT_EQ(lines[62].substr(0, 6), "  f060");
  EXPECT_EQ(lines[63], "\f");
  EXPECT_EQ(lines[64], Row({{12, "PRINT OF ALL WORDS (61)"}, {61, "Page 2 of 2"}}));
  EXPECT_EQ(lines[67].substr(0, 6), "  f061");
  EXPECT_EQ(lines[68], "\f");
  for (const std::string& line : lines) {
    if (line != " " && line != "\f") {
      EXPECT_EQ(line.size(), 80u) << line;
    }
  }
  // The progress line while printing, then the menu with the answers kept.
  ASSERT_TRUE(console.shownAtFirstPoll.has_value());
  EXPECT_EQ(Trimmed(screen_test::RowOf(*console.shownAtFirstPoll, 23)), "Printing 2 pages, with 61 words.");
  EXPECT_EQ(Trimmed(screen_test::RowOf(*console.shownAtFirstPoll, 24)), "           Hit any key to cancel print");
  EXPECT_EQ(MenuMessage(), "Done printing");
  EXPECT_EQ(LastRow(20).substr(67, 4), "X   ");
  EXPECT_EQ(LastRow(20).substr(52, 2), "63");
}

// The foreign-word column is headed by the vocabulary's language name in
// capitals, cut to the ten places before the column's bar; SELMA'O stays.
TEST(PrintedColumnTitles, FollowTheLanguageName) {
  struct Case {
    std::string_view name;
    browse::ListOrder ordering;
    std::string_view titles;
  };
  // Ido leaves its column as wide as before, so the titles after it do not move. Interlingua has
  // 11 letters and loses the last one. Preset order has the same layout as Foreign, with the
  // foreign word first.
  const Case cases[] = {
      {"Ostrel", browse::ListOrder::English, "ENGLISH                  OSTREL      SELMA'O          CLUE WORD"},
      {"Ostrel", browse::ListOrder::Foreign, kForeignTitles},
      {"Ido", browse::ListOrder::English, "ENGLISH                  IDO         SELMA'O          CLUE WORD"},
      {"Ido", browse::ListOrder::Preset, "IDO         SELMA'O      ENGLISH                      CLUE WORD"},
      {"Esperanto", browse::ListOrder::Foreign, "ESPERANTO   SELMA'O      ENGLISH                      CLUE WORD"},
      {"Interlingua", browse::ListOrder::English, "ENGLISH                  INTERLINGU  SELMA'O          CLUE WORD"},
      {"Interlingua", browse::ListOrder::Foreign, "INTERLINGU  SELMA'O      ENGLISH                      CLUE WORD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::string(c.titles.substr(0, 7)));
    EXPECT_EQ(browse::ColumnTitlesLine(c.ordering, c.name), Row({{3, c.titles}}));
  }
}

TEST_F(PrintTest, ThePrintedListNamesTheVocabularysLanguage) {
  WriteVocabulary(NumberedWords(3));
  s.languageName = "Ido";
  EXPECT_TRUE(PrintWith(kAllWordsToFileX));
  const std::vector<std::string> lines = PrintedLines("X");
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines[1], Row({{3, "IDO         SELMA'O      ENGLISH                      CLUE WORD"}}));
}

TEST_F(PrintTest, CompleteFormatInEnglishOrderWithStatusTexts) {
  std::vector<storage::WordRecord> words{Word("klama", "go to a place here", "travel"), Word("prami", "love"),
                                         Word("zdani", "nest")};
  // The status text follows the pile, 12 for the first word and 2 for the second. The third word
  // is in pile 6, but its SetAside mark wins and prints "skipped".
  std::vector<storage::PileEntry> entries{storage_test::Entry(1, 12, 1), storage_test::Entry(2, 2, 1),
                                          storage_test::Entry(3, 6, 1)};
  entries[2].SetAside = 1;
  WriteVocabulary(words, entries);
  // Format C, printer X, ordering E, all words.
  EXPECT_TRUE(PrintWith("<STAB><STAB><STAB><STAB><CEND>C<TAB><CEND>X<TAB><CEND>EA<ENTER>*"));
  const std::vector<std::string> lines = PrintedLines("X");
  ASSERT_EQ(lines.size(), 3u + 12u + 1u);
  EXPECT_EQ(lines[1], Row({{3, "ENGLISH                  OSTREL      SELMA'O          CLUE WORD"}}));
  EXPECT_EQ(lines[3], Row({{3, "go to a place here"}, {26, "|"}, {28, "klama"}, {38, "|"}, {40, "gismu"}, {55, "|"},
                           {57, "travel"}}));
  EXPECT_EQ(lines[4], Row({{26, "|"}, {28, "first line"}}));
  EXPECT_EQ(lines[5], Row({{9, "Drop Back Errors"}, {26, "|"}, {28, "second line"}}));
  EXPECT_EQ(lines[6], " ");
  // The status has 16 places, columns 9 to 24, so a longer text is cut. A word takes four lines
  // with its status on the third, which gives entries 5, 9 and 13.
  EXPECT_EQ(lines[9], Row({{9, "Under Control Er"}, {26, "|"}, {28, "second line"}}));
  EXPECT_EQ(lines[13], Row({{9, "skipped"}, {26, "|"}, {28, "second line"}}));
  EXPECT_EQ(lines[15], "\f");
  EXPECT_EQ(MenuMessage(), "Done printing");
}

TEST_F(PrintTest, AKeyPressStopsAfterTheCurrentWordWithoutTheFormFeed) {
  WriteVocabulary(NumberedWords(10));
  console.pollsWithoutKey = 3;  // the key is there after the second word
  EXPECT_TRUE(PrintWith(kAllWordsToFileX));
  const std::vector<std::string> lines = PrintedLines("X");
  // Three heading lines and two words; a full print of the ten words would have 3 + 10 + 1 = 14.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4].substr(0, 6), "  f002");
  EXPECT_EQ(MenuMessage(), "Print cancelled");
}

TEST_F(PrintTest, DeviceErrorsShowOnTheMenu) {
  WriteVocabulary(NumberedWords(3));
  struct Case {
    std::string_view command;  // for the print queue
    std::string_view keys;
    std::string_view message;
  };
  // The first case fails on the printer's name, the second on a command that does not exist, the
  // third on one that starts and ends with a failing status.
  for (const Case c : {Case{"", "<STAB><STAB><CEND>B:X<TAB><TAB>A<ENTER>*", "Invalid drive number"},
                       Case{"/no/such/printer -d x", "A<ENTER>*", "Drive not ready"},
                       Case{"false", "A<ENTER>*", "Device write fault"}}) {
    SCOPED_TRACE(c.message);
    if (!c.command.empty()) setenv("KELVARON_PRINT_COMMAND", std::string(c.command).c_str(), 1);
    console.script.shownAtRead.clear();
    EXPECT_TRUE(PrintWith(c.keys));
    EXPECT_EQ(MenuMessage(), c.message);
    // The variable belongs to the whole process, so it is taken back before another case or test
    // runs.
    unsetenv("KELVARON_PRINT_COMMAND");
  }
}

TEST_F(PrintTest, ThePrintQueueTakesUtf8AndNulTakesNothing) {
  WriteVocabulary({Word("\x82nfant", "child")});  // é in code page 437
  // tee copies its input into the file, so the file shows what the print command received.
  setenv("KELVARON_PRINT_COMMAND", "tee queued.txt", 1);
  EXPECT_TRUE(PrintWith("A<ENTER>*"));
  unsetenv("KELVARON_PRINT_COMMAND");
  EXPECT_EQ(MenuMessage(), "Done printing");
  const std::vector<std::string> lines = PrintedLines("queued.txt");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3].substr(2, 7), "\xC3\xA9nfant");

  console.script.shownAtRead.clear();
  EXPECT_TRUE(PrintWith("<STAB><STAB><CEND>nul<TAB><TAB>A<ENTER>*"));
  EXPECT_EQ(MenuMessage(), "Done printing");
  EXPECT_FALSE(std::filesystem::exists("nul"));
}

// A file named as the printer is written only when it is a regular file that
// may be written; a link, a FIFO or a read-only file is refused at once.
TEST_F(PrintTest, APrintFileIsNeverALinkAFifoOrAReadOnlyFile) {
  WriteVocabulary(NumberedWords(3));
  const storage_test::Bytes kept(100, 'k');
  struct Case {
    std::string_view what;
    std::function<void()> make;
    std::string_view message;
  };
  // The writable file has to stay last: the line count after the loop reads the X that this case
  // leaves.
  const Case cases[] = {
      {"a link to a file beside it", [] { std::filesystem::create_symlink("kept.txt", "X"); }, "File access denied - invalid i/o mode"},
      {"a link to a missing file", [] { std::filesystem::create_symlink("missing.txt", "X"); }, "File access denied - invalid i/o mode"},
      {"a FIFO", [] { mkfifo("X", 0600); }, "File access denied - invalid i/o mode"},
      {"a file nobody may write", [&] { storage_test::WriteFileBytes("X", kept); chmod("X", 0444); }, "File access denied - invalid i/o mode"},
      {"a file that may be written", [&] { storage_test::WriteFileBytes("X", kept); }, "Done printing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes a link itself and not its target, and accepts that X is absent on the first turn.
    std::filesystem::remove("X");
    storage_test::WriteFileBytes("kept.txt", kept);
    c.make();
    console.script.shownAtRead.clear();
    EXPECT_TRUE(PrintWith(kAllWordsToFileX));
    EXPECT_EQ(MenuMessage(), c.message);
    // For the first case this shows that nothing was written through the link; the next check does
    // the same for the missing target.
    EXPECT_EQ(storage_test::ReadFileBytes("kept.txt"), kept);
    EXPECT_FALSE(std::filesystem::exists("missing.txt"));
  }
  EXPECT_EQ(PrintedLines("X").size(), 7u) << "the writable file holds the print";
}

// A print command that does not read, or does not end, holds nothing up: a key
// cancels the wait, and the command is stopped.
TEST_F(PrintTest, APrintCommandThatDoesNotReadIsCancelledByAKey) {
  struct Case {
    std::string_view what;
    int words;
  };
  // Three words fit into a pipe, so the wait is for the command's end. 2000 rows of 80 characters
  // and CR LF are 164000 bytes, more than the usual 65536 of a Linux pipe, so there the writing
  // itself has to wait.
  for (const Case c : {Case{"a few words, then a command that does not end", 3},
                       Case{"more than its input holds, to a command that reads nothing", 2000}}) {
    SCOPED_TRACE(c.what);
    WriteVocabulary(NumberedWords(c.words));
    setenv("KELVARON_PRINT_COMMAND", "sleep 30", 1);
    console.polls = 0;
    console.keyAfterMs = 1500;
    console.script.shownAtRead.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(PrintWith("A<ENTER>*"));
    unsetenv("KELVARON_PRINT_COMMAND");
    // Ten seconds lie between the key at 1.5 and the command's own end at 30, so passing shows
    // that the command was not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(MenuMessage(), "Print cancelled");
  }
}

TEST(PrinterNamesTest, QueueNamesInAnyCase) {
  using platform::PrinterKind;
  // The queue names are PRN and LPT1 to LPT3; LPT4 and a bare LPT are ordinary file names.
  for (std::string_view name : {"LPT1", "lpt2", "Lpt3", "prn"}) EXPECT_EQ(platform::PrinterKindOf(name), PrinterKind::Queue);
  EXPECT_EQ(platform::PrinterKindOf("Nul"), PrinterKind::Discard);
  for (std::string_view name : {"LPT4", "X", "LPT"}) EXPECT_EQ(platform::PrinterKindOf(name), PrinterKind::File);
  // Runs of blanks separate the arguments and leave no empty ones; a setting of blanks alone
  // counts as none and gives lp.
  setenv("KELVARON_PRINT_COMMAND", "  lpr  -P office ", 1);
  EXPECT_EQ(platform::PrintCommand(), (std::vector<std::string>{"lpr", "-P", "office"}));
  setenv("KELVARON_PRINT_COMMAND", "   ", 1);
  EXPECT_EQ(platform::PrintCommand(), (std::vector<std::string>{"lp"}));
  unsetenv("KELVARON_PRINT_COMMAND");
}

TEST(PrintLinesTest, TwentyCharacterEnglishKeepsTheBarAtColumn26) {
  // Both texts are 20 characters long. The English fills columns 3 to 22 and ends before the bar
  // at 26; the clue fills columns 57 to 76 of the 80.
  const storage::WordRecord word = Word("klama", "abcdefghijklmnopqrst", "cluecluecluecluecl20");
  const std::string line = browse::WordLine(word, browse::ListOrder::English);
  EXPECT_EQ(line.substr(2, 20), "abcdefghijklmnopqrst");
  EXPECT_EQ(line[25], '|');
  EXPECT_EQ(line.substr(56, 20), "cluecluecluecluecl20");
  EXPECT_EQ(line.size(), 80u);
}

}  // namespace
}  // namespace browse_test
