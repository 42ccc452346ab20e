// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson status screen as the lesson menu shows it.
#include <gtest/gtest.h>

#include "lesson_fixture.h"
#include "lessons/lesson_menu.h"
#include "model/learning_model.h"
#include "platform/console/console.h"
#include "screen/colors.h"
#include "screen/field_editor.h"
#include "session/settings.h"

namespace lessons::testing {
namespace {

using namespace model;

// Checks the status screen by running the lesson menu over a lesson file the test has just
// written, then reading text, colours and cursor from the video memory the menu leaves behind. A
// test writes its piles through NewUser or WithPiles, calls ShowMenu, and then looks at fixed rows
// and columns, counted from 1. One test builds the form directly instead, so that it can pass a
// longer option table. WithPiles keeps its header in header_, which lets a test change options and
// write the file again.
class LessonStatusTest : public LessonTest {
 protected:
  // Shows the lesson menu once and leaves it with "*".
  void ShowMenu() {
    console_.Type("*");
    ASSERT_EQ(Run(Call(LessonMenu)), Ending::Returned);
  }
  // Trailing blanks are cut but leading ones stay, so the expected strings also pin the column
  // where a text starts.
  static std::string At(int row, int col, int width = 80) {
    return Trimmed(RowText(platform::Video(), row, col, width));
  }
  static uint8_t AttrAt(int row, int col) { return platform::Video().at(row, col).attr; }

  // Words are numbered from 1 in the order the piles are listed: {{13, 3}, {14, 2}} puts words 1
  // to 3 in pile 13 and words 4 and 5 in pile 14.
  void WithPiles(int type, int lastPile, std::vector<std::pair<int, int>> piles) {
    std::vector<storage::PileEntry> entries;
    for (const auto& [pile, count] : piles)
      for (int i = 0; i < count; ++i) {
        storage::PileEntry e;
        e.Pile = static_cast<int16_t>(pile);
        e.WordNumber = static_cast<int16_t>(entries.size() + 1);
        entries.push_back(e);
      }
    WriteVocabulary(NumberedWords(static_cast<int>(entries.size())));
    storage::LessonFileHeader h = NewUserHeader(static_cast<int>(entries.size()), 20);
    h.SessionType = static_cast<uint8_t>(type);
    h.Session = 9;
    h.LastPile = static_cast<int16_t>(lastPile);
    // The pile counts in this copy do not matter, because WriteLessonFile takes them from the
    // entries at each write.
    header_ = h;
    WriteLessonFile(h, entries);
  }
  storage::LessonFileHeader header_;
};

TEST_F(LessonStatusTest, NewUser) {
  NewUser(12, 20);
  ShowMenu();
  const uint8_t emphasized = screen::defaultColors.emphasized;
  EXPECT_EQ(At(1, 9, 13), "LESSON STATUS");
  EXPECT_EQ(At(1, 37), "MOST RECENT SESSION:     1");
  EXPECT_EQ(At(2, 37), "MOST RECENT LESSON : Drop Back errors");
  EXPECT_EQ(At(4, 21, 26), "# in pile        # errors");
  EXPECT_EQ(At(5, 55), "| OPTIONS IN USE:");
  // New Word Review has four rows, so New Word stands at row 9 here; in Gaining Control it is at
  // row 12.
  const char* rows[] = {"   Under Control         0               0",
                        "   Recognized 1x         0               0",
                        "   Drop Back             0               0",
                        "   New Word             12  <--NEXT      0"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(6 + i, 1, 54), rows[i]) << "row " << 6 + i;
  EXPECT_EQ(At(10, 1, 54), "");
  // The arrow starts at column 29, after 28 characters of name, count and blanks.
  EXPECT_EQ(AttrAt(9, 29), emphasized);
  EXPECT_EQ(At(6, 55), "| Practice errors 6 times");
  EXPECT_EQ(At(7, 55), "| Mode: New Word Review");
  EXPECT_EQ(At(8, 55), "");
  EXPECT_EQ(At(14, 1), "          1 NEXT LESSON");
  EXPECT_EQ(At(15, 1), "          2 CHANGE SESSION TYPE");
  EXPECT_EQ(At(16, 1), "          3 SKIP/RESTORE NEW WORD LESSON");
  EXPECT_EQ(AttrAt(14, 11), emphasized);
  EXPECT_EQ(At(21, 1), "   Choose one (* to exit):");
  EXPECT_EQ(AttrAt(21, 28), screen::defaultColors.entry);
  EXPECT_EQ(At(23, 1), "");
  // The cursor is still expected on the entry field, although a star was typed there.
  EXPECT_EQ(platform::Video().cursorRow, 21);
  EXPECT_EQ(platform::Video().cursorCol, 28);
}

TEST_F(LessonStatusTest, AnOptionAddedToACopyOfTheMenuTableIsListedAndNamed) {
  NewUser(12, 20);
  session::ReadSettings(session_);
  // A copy, so the table the menu itself uses stays as it is for other tests.
  std::vector<LessonMenuOption> options(LessonMenuOptions().begin(), LessonMenuOptions().end());
  EXPECT_EQ(InvalidEntryMessage(options).view(), "Invalid Entry - Please enter 1, 2, or 3");
  // The first option's function only fills the field; the test types a star and does not choose
  // option 4.
  options.push_back({'4', "PRINT STATUS", LessonMenuOptions()[0].run});
  EXPECT_EQ(InvalidEntryMessage(options).view(), "Invalid Entry - Please enter 1, 2, 3, or 4");
  EXPECT_EQ(screen::KeyPastTheTable(options), '5');

  // The menu is bypassed here, which is why the settings were read by hand above.
  screen::ScreenForm form = BuildLessonStatus(session_, lesson_, options);
  console_.Type("*");
  ASSERT_EQ(Run([&] { screen::EditForm(form, false); }), Ending::Returned);
  EXPECT_EQ(At(16, 1), "          3 SKIP/RESTORE NEW WORD LESSON");
  EXPECT_EQ(At(17, 1), "          4 PRINT STATUS");
  EXPECT_EQ(AttrAt(17, 11), screen::defaultColors.emphasized);
  EXPECT_EQ(At(18, 1), "");
}

// Lesson 13 was the last taken and pile 14 holds its errors, so the next lesson is 14 and the
// arrow points right, to the error column.
TEST_F(LessonStatusTest, ArrowAtTheErrorsOfTheLessonJustTaken) {
  WithPiles(kGainingControl, 13, {{13, 3}, {14, 2}});
  ShowMenu();
  EXPECT_EQ(At(12, 1, 54), "   New Word              3  NEXT-->      2");
  EXPECT_EQ(AttrAt(12, 29), screen::defaultColors.emphasized);
  EXPECT_EQ(At(2, 37), "MOST RECENT LESSON : New Word");
}

TEST_F(LessonStatusTest, EachTypeShowsTheRowsOfItsCycle) {
  struct TypeRows {
    int type;
    std::vector<std::string> names;
  };
  const TypeRows cases[] = {
      {kGainingControl, {"Under Control", "Recalled 1x", "Recognized 3x", "Recognized 2x", "Recognized 1x",
                         "Drop Back", "New Word"}},
      {kMaintenance, {"Under Control", "Recalled 1x", "Recognized 2x", "Recognized 1x", "Drop Back"}},
      {kBrushUp, {"Under Control", "Recalled 1x", "Recognized 2x", "Recognized 1x", "Drop Back", "New Word"}},
  };
  for (const TypeRows& c : cases) {
    // One word in pile 7 after lesson 6 gives a next lesson without a wrap in each of the three
    // types.
    WithPiles(c.type, 6, {{7, 1}});
    ShowMenu();
    // Seven rows are compared for every type, so that a shorter cycle must leave the rest blank:
    // Maintenance has five names, and rows 11 and 12 must be empty.
    for (size_t i = 0; i < 7; ++i)
      EXPECT_EQ(At(6 + static_cast<int>(i), 4, 14), i < c.names.size() ? c.names[i] : "") << c.type << " row " << i;
    EXPECT_EQ(At(7, 55), "| Mode: " + std::string(SessionTypeNames[static_cast<size_t>(c.type)]));
  }
}

TEST_F(LessonStatusTest, OptionsInUse) {
  WithPiles(kGainingControl, 6, {{7, 1}});
  storage::LessonFileHeader h = header_;
  h.MaxLessonSize = 20;
  h.HistoryOn = 0;
  WriteLessonFile(h, DiskEntries());
  ShowMenu();
  // Options that are off take no row: the history line follows the lesson size directly, at row 9.
  EXPECT_EQ(At(6, 55), "| Practice errors 6 times");
  EXPECT_EQ(At(7, 55), "| Mode: Gaining Control");
  EXPECT_EQ(At(8, 55), "| Max Lesson Size: 20");
  EXPECT_EQ(At(9, 55), "| History log disabled");
  EXPECT_EQ(At(10, 55), "");

  // With every option set the list fills rows 6 to 13, which fixes the order of the lines.
  h.RecogTypoRetry = h.RecallTypoRetry = h.SkipNewWords = 1;
  h.DropBackErrors = 0;
  h.PracticeErrors = 12;
  WriteLessonFile(h, DiskEntries());
  ShowMenu();
  const char* all[] = {"| Practice errors 12 times", "| Mode: Gaining Control", "| Max Lesson Size: 20",
                       "| 2nd try RECOG typos",      "| 2nd try RECALL typos",  "| Errors don't dropback",
                       "| History log disabled",     "| Skip new words"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(6 + i, 55), all[i]);
}

}  // namespace
}  // namespace lessons::testing
