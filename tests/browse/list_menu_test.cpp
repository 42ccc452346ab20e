// SPDX-License-Identifier: GPL-3.0-or-later
// The DISPLAY and PRINT MENUs: the checks in their order, the titles, the
// kept choices, and display passes paged through on the in-memory console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/list_menu.h"
#include "browse/list_words.h"
#include "browse_fixture.h"
#include "platform/print/printer.h"
#include "screen/form_table.h"

namespace browse_test {
namespace {

using browse::ListChoices;
using browse::ListMode;

// Tests the word-list menus in three ways. The first cases build a form, write answers into its
// numbered items and compare the text that CheckListMenu gives back, empty meaning accepted.
// Others call the title and prompt functions directly. The last ones script keys into
// DisplayWordList and look at the screens recorded at the console's reads, the first menu being
// index 0. The fixture's six words set the counts those screens show, so a change there moves the
// expected counters.
class ListMenuTest : public BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    // The words are f001 to f006; no pile entries are passed, which is why selecting pile 3
    // further down finds nothing.
    WriteVocabulary(NumberedWords(6));
  }
};

// The menu's answers: the defaults, with the fields a case changes.
struct MenuAnswers {
  // These answers pass as they stand, so a case sets just what it wants to test. The pile may stay
  // empty because selection A does not ask for one, and NUL discards the print, so no file or
  // print command is involved.
  std::string ordering = "O", selection = "A", pile, underControl = "N", newWord = "N";
  std::string format = "B", lines = "63", printer = "NUL";
  // Views the literal given to Shows, which lives as long as the program; a temporary string here
  // would leave it dangling.
  std::string_view message;

  MenuAnswers& Ordering(std::string t) { ordering = std::move(t); return *this; }
  MenuAnswers& Selection(std::string t) { selection = std::move(t); return *this; }
  MenuAnswers& Pile(std::string t) { pile = std::move(t); return *this; }
  MenuAnswers& UnderControl(std::string t) { underControl = std::move(t); return *this; }
  MenuAnswers& NewWord(std::string t) { newWord = std::move(t); return *this; }
  MenuAnswers& Format(std::string t) { format = std::move(t); return *this; }
  MenuAnswers& Lines(std::string t) { lines = std::move(t); return *this; }
  MenuAnswers& Printer(std::string t) { printer = std::move(t); return *this; }
  MenuAnswers Shows(std::string_view m) { message = m; return *this; }
};

// The first selection key past the table, which the menu refuses.
std::string Refused() { return std::string(1, screen::KeyPastTheTable(browse::ListSelections())); }

TEST_F(ListMenuTest, ChecksInTheirOrder) {
  // A case with two wrong answers fixes which check comes first: ordering X with selection Z
  // reports the ordering, and selection Z with format X reports the selection. Pile values 0 and
  // 15 sit just outside the accepted 1 to 14. Under Control is read for pile 1 but not for pile 3,
  // and New Word is read for pile 13. The smallest page is three heading lines plus one word: 3 +
  // 1 = 4 in brief format, 3 + 4 = 7 in complete format.
  const std::vector<MenuAnswers> cases{
      MenuAnswers().Ordering("X").Selection("Z").Shows("Ordering must be E, O, or P"),
      MenuAnswers().Ordering("").Shows("Ordering must be E, O, or P"),
      MenuAnswers().Ordering("o").Selection("a").Shows(""),
      MenuAnswers().Selection(Refused()).Shows("Invalid selection for display type.  Must be A or B"),
      MenuAnswers().Selection("").Shows("Invalid selection for display type.  Must be A or B"),
      MenuAnswers().Selection("B").Pile("").Shows("Lesson number must be entered for selection B"),
      MenuAnswers().Selection("B").Pile("x").Shows("Lesson number must be numeric for selection B"),
      MenuAnswers().Selection("B").Pile("3x").Shows("Lesson number must be numeric for selection B"),
      MenuAnswers().Selection("B").Pile("0").Shows("Lesson number must be 1 to 14 for selection B"),
      MenuAnswers().Selection("B").Pile("15").Shows("Lesson number must be 1 to 14 for selection B"),
      MenuAnswers().Selection("b").Pile(" 3").UnderControl("Q").Shows(""),
      MenuAnswers().Selection("B").Pile("1").UnderControl("Q").Shows("Enter Y or N for Under Control next lesson only"),
      MenuAnswers().Selection("B").Pile("13").NewWord("").Shows("Enter Y or N for New Word next lesson only"),
      MenuAnswers().Selection("B").Pile("13").NewWord("y").Shows(""),
      MenuAnswers().Selection("Z").Format("X").Shows("Invalid selection for display type.  Must be A or B"),
      MenuAnswers().Format("X").Shows("Please enter \"B\" or \"C\" for print format"),
      MenuAnswers().Format("").Shows("Please enter \"B\" or \"C\" for print format"),
      MenuAnswers().Lines("").Shows("Please enter number of lines to print per page"),
      MenuAnswers().Lines("6x").Shows("Number of lines per page must be numeric"),
      MenuAnswers().Printer("  ").Shows("Please enter name of printer device"),
      MenuAnswers().Lines("3").Shows("Lines per page must be at least 4 for brief format"),
      MenuAnswers().Format("c").Lines("6").Shows("Lines per page must be at least 7 for complete format"),
      MenuAnswers().Format("c").Lines("7").Shows(""),
  };
  for (const MenuAnswers& c : cases) {
    SCOPED_TRACE("ordering '" + c.ordering + "' selection '" + c.selection + "' pile '" + c.pile + "' format '" +
                 c.format + "' lines '" + c.lines + "' printer '" + c.printer + "'");
    screen::ScreenForm form = browse::BuildListMenu(ListMode::Print, s.languageName, s.screen.colors);
    // The number is the form item that takes the answer. Empty answers are written too, so the
    // case decides what a field holds and not the text the form starts with.
    const std::vector<std::pair<int, std::string>> answers{{49, c.ordering}, {58, c.selection}, {6, c.pile},
                                                          {10, c.underControl}, {35, c.newWord}, {43, c.format},
                                                          {45, c.lines}, {47, c.printer}};
    for (const auto& [item, text] : answers) screen::SetItemText(form, item, text);
    ListChoices choices;
    platform::Printer printer;
    EXPECT_EQ(browse::CheckListMenu(s, form, ListMode::Print, choices, printer), c.message);
  }
}

TEST_F(ListMenuTest, ASelectionAddedToACopyOfTheTableIsNamedByThePromptAndItsMessage) {
  std::vector<browse::ListSelection> selections(browse::ListSelections().begin(), browse::ListSelections().end());
  EXPECT_EQ(browse::SelectionPrompt(selections).view(), "Please select one (A or B):");
  selections.push_back({'C', {}, {}, "Words set aside.", selections[0].check});
  EXPECT_EQ(browse::SelectionPrompt(selections).view(), "Please select one (A, B, or C):");
  EXPECT_EQ(browse::InvalidSelectionMessage(selections).view(), "Invalid selection for display type.  Must be A, B, or C");
  // The refused key follows the last one in the table, so it moves from C to D with the added row.
  EXPECT_EQ(screen::KeyPastTheTable(selections), 'D');
  EXPECT_NE(screen::FindOption(selections, 'C'), nullptr);
}

TEST_F(ListMenuTest, TheDisplayMenuAsksNoPrintSettings) {
  screen::ScreenForm form = browse::BuildListMenu(ListMode::Display, s.languageName, s.screen.colors);
  screen::SetItemText(form, 58, "A");
  screen::SetItemText(form, 43, "X");  // not read when displaying
  ListChoices choices;
  platform::Printer printer;
  EXPECT_EQ(browse::CheckListMenu(s, form, ListMode::Display, choices, printer), "");
  for (int item = 38; item <= 47; ++item) EXPECT_FALSE(form.Item(item).isEntry) << item;
  EXPECT_EQ(screen::ItemText(form, 1), "DISPLAY MENU");
  for (const auto& [item, text] : std::vector<std::pair<int, std::string>>{
           {2, "A"}, {3, "All words."}, {4, "B"}, {5, "All words for lesson pile #"}, {51, "E"}, {53, "O"},
           {55, "P"}, {57, "Please select one (A or B):"}})
    EXPECT_EQ(screen::ItemText(form, item), text) << item;
  EXPECT_EQ(form.Item(57).width, 27);
  EXPECT_EQ(form.Item(58).col, 29);
  // One "=", six letters and one blank make 8 columns from column 45, which puts the P at 53.
  EXPECT_EQ(screen::ItemText(form, 54), "=Ostrel ");
  EXPECT_EQ(form.Item(55).col, 53);
}

TEST_F(ListMenuTest, TheOrderingLineFollowsTheVocabularysLanguageName) {
  struct Case {
    const char* name;
    const char* row21;
  };
  for (const Case c : {Case{"Ostrel", "                 Ordering : O   (E=English O=Ostrel P=pre-set)"},
                       Case{"Old High German", "                 Ordering : O   (E=English O=Old High German P=pre-set)"},
                       Case{"Xu", "                 Ordering : O   (E=English O=Xu P=pre-set)"}}) {
    SCOPED_TRACE(c.name);
    s.languageName = c.name;
    // Counts the "=" before the name and the blank after it. Xu gives 4, so the P stands at 45 + 4
    // = 49 and its text at 50.
    const size_t width = std::string_view(c.name).size() + 2;
    screen::ScreenForm form = browse::BuildListMenu(ListMode::Print, s.languageName, s.screen.colors);
    EXPECT_EQ(screen::ItemText(form, 54), "=" + std::string(c.name) + " ");
    EXPECT_EQ(form.Item(54).width, width);
    EXPECT_EQ(form.Item(55).col, 45 + width);
    EXPECT_EQ(form.Item(56).col, 46 + width);
    console.script.shownAtRead.clear();
    Script("*");
    // True goes with a "*" answered on the menu, which ends the call; scripts that run out of keys
    // before that expect false.
    EXPECT_TRUE(Run([&] { browse::DisplayWordList(s); }));
    EXPECT_EQ(Trimmed(LastRow(21)), c.row21);
  }
}

TEST_F(ListMenuTest, NextLessonOnlyTakesTheEarliestGroup) {
  // Words 2 and 3 share group 5 of pile 13, and word 1 is in the later group 7. Word 4 has the
  // lowest group, 2, but lies in pile 1, so the search has to stay within the chosen pile.
  WriteVocabulary(NumberedWords(4), {storage_test::Entry(1, 13, 7), storage_test::Entry(2, 13, 5),
                                     storage_test::Entry(3, 13, 5), storage_test::Entry(4, 1, 2)});
  screen::ScreenForm form = browse::BuildListMenu(ListMode::Display, s.languageName, s.screen.colors);
  screen::SetItemText(form, 58, "B");
  screen::SetItemText(form, 6, "13");
  screen::SetItemText(form, 35, "Y");
  ListChoices choices;
  platform::Printer printer;
  ASSERT_EQ(browse::CheckListMenu(s, form, ListMode::Display, choices, printer), "");
  EXPECT_EQ(choices.pile, 13);
  EXPECT_EQ(choices.group, 5);
  EXPECT_EQ(browse::ListTitle(ListMode::Display, choices, 2), "DISPLAY NEXT NEW WORD WORDS (2)");
}

TEST(ListTitleTest, Titles) {
  struct Case {
    ListMode mode;
    char selection;
    // Group 0 stands for the whole pile and gives ALL in the title; a group number gives NEXT.
    // Selection A has no pile, so both are 0.
    int16_t pile, group;
    int count;
    std::string_view title;
  };
  for (const Case c : {Case{ListMode::Display, 'A', 0, 0, 1200, "DISPLAY ALL WORDS (1200)"},
                       Case{ListMode::Lookup, 'A', 0, 0, 6, "DISPLAY ALL WORDS (6)"},
                       Case{ListMode::Edit, 'A', 0, 0, 6, "EDIT ALL WORDS (6)"},
                       Case{ListMode::Print, 'B', 13, 4, 20, "PRINT OF NEXT NEW WORD WORDS (20)"},
                       Case{ListMode::Display, 'B', 12, 0, 7, "DISPLAY ALL DROP BACK ERRORS (7)"},
                       Case{ListMode::Print, 'B', 6, 0, 1999, "PRINT OF ALL RECOGNIZED 3X ERRORS (1999)"},
                       Case{ListMode::Print, 'B', 1, 3, 1, "PRINT OF NEXT UNDER CONTROL WORDS (1)"}}) {
    ListChoices choices;
    choices.selection = c.selection;
    choices.pile = c.pile;
    choices.group = c.group;
    EXPECT_EQ(browse::ListTitle(c.mode, choices, c.count), c.title);
  }
}

// The counter and the foreign word of the first slot of a shown screen.
struct Shown {
  std::string counter, foreign;
  friend bool operator==(const Shown&, const Shown&) = default;
};

class DisplayPassTest : public ListMenuTest {
 protected:
  // The read index counts recorded screens from 0. Rows count from 1 but substr offsets from 0, so
  // offset 59 is column 60 and offset 9 is column 10.
  Shown ShownAt(size_t read) const {
    return {Trimmed(ShownRow(read, 1).substr(59, 20)), Trimmed(ShownRow(read, 2).substr(9, 9))};
  }
};

TEST_F(DisplayPassTest, PagesAcrossBatchesWithTheScreenCounterRunningOn) {
  // A and ENTER answer the menu; the ten keys after them lead to one more screen each. The sixth
  // PGDN comes on the last word and stays there with a message. CPGDN and CPGUP go to the last and
  // the first word.
  Script("A<ENTER><PGDN><PGDN><PGDN><PGDN><PGDN><PGDN><PGUP><PGUP><CPGDN><CPGUP>");
  EXPECT_FALSE(Run([&] { browse::DisplayWordList(s); }));
  const std::vector<Shown> expected{{"Screen 1 of 6", "f001"}, {"Screen 2 of 6", "f002"}, {"Screen 3 of 6", "f003"},
                                    {"Screen 4 of 6", "f004"}, {"Screen 5 of 6", "f005"}, {"Screen 6 of 6", "f006"},
                                    {"Screen 6 of 6", "f006"},  // "No more words"
                                    {"Screen 5 of 6", "f005"}, {"Screen 4 of 6", "f004"}, {"Screen 6 of 6", "f006"},
                                    {"Screen 1 of 6", "f001"}};
  // Two menu reads, one before A and one before ENTER, then the first word's screen and ten more:
  // 2 + 11 = 13. The test stops on another number, because the loop below indexes by it.
  ASSERT_EQ(console.script.shownAtRead.size(), 2 + expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ShownAt(i + 2), expected[i]) << "screen " << i + 1;
  // Read 8 is the seventh word screen, 2 + 6, the one after the PGDN that had nowhere to go.
  EXPECT_EQ(Trimmed(ShownRow(8, 22).substr(2, 40)), "No more words");
  EXPECT_EQ(Trimmed(ShownRow(2, 1).substr(10, 45)), "DISPLAY ALL WORDS (6)");
}

TEST_F(DisplayPassTest, GoToAndBackToTheMenuWithTheOrderingKept) {
  // A full one-letter field moves the cursor on to the next field by itself.
  Script("<STAB><CEND>eA<ENTER>e004<ENTER>*");
  // STAB goes back from the selection to the ordering, CEND empties it, and the e moves on to the
  // selection by itself. In English order e004 finds the fourth word. The "*" then leaves the word
  // screen for the menu, where the keys run out, hence false.
  EXPECT_FALSE(Run([&] { browse::DisplayWordList(s); }));
  const size_t reads = console.script.shownAtRead.size();
  EXPECT_EQ(ShownAt(reads - 2), (Shown{"Screen 4 of 6", "f004"}));
  // Back on the menu: the ordering as chosen, the selection empty again.
  EXPECT_EQ(LastRow(1).substr(27, 12), "DISPLAY MENU");
  EXPECT_EQ(LastRow(21).substr(28, 1), "E");
  EXPECT_EQ(LastRow(22).substr(28, 1), " ");
}

TEST_F(DisplayPassTest, NoWordsSelectedReturnsToTheMenuInEmphasis) {
  // B fills its one-letter field, so the 3 lands in the pile field.
  Script("B3<ENTER>*");
  EXPECT_TRUE(Run([&] { browse::DisplayWordList(s); }));
  const size_t last = console.script.shownAtRead.size() - 1;
  EXPECT_EQ(Trimmed(ShownRow(last, 23)), "No words selected");
  EXPECT_EQ(console.script.shownAtRead[last].at(23, 1).attr, s.screen.colors.emphasized);
}

}  // namespace
}  // namespace browse_test
