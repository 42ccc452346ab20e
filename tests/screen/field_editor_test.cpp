// SPDX-License-Identifier: GPL-3.0-or-later
// The field editor on the in-memory console: editing keys, places, bells, drawing.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "screen/field_editor.h"
#include "screen/form.h"
#include "tests/support/screen_console.h"
#include "tests/support/test_form.h"

namespace {

using screen::ScreenForm;
using screen_test::RowOf;
using screen_test::ScreenTest;

// Two tables of key scripts drive the field editor over an in-memory console, and one further test
// covers a changed visiting order. A test builds a form, queues its keys with ENTER last, and
// calls EditForm once; the call reads the queue until a key ends the input. The queue must
// therefore be complete before the call. Afterwards the test reads the item texts from the form
// and the cursor, the bells and the drawn cells from the console.
constexpr int kFirstRow = 4;
constexpr int kSecondRow = 6;
constexpr int kFieldCol = 10;
constexpr int kEntryAttr = 0x20;

// A heading (item 1) and two entry fields: item 2 on row 4 and item 3 on row 6.
void FillTwoFields(ScreenForm& form, bool cursorPastEnd, int width2, std::string_view text2, int width3,
                   std::string_view text3) {
  // An item is given as row, column, width, attribute and text, and a trailing true makes it an
  // entry item. Items are numbered from 1 in this order, so the heading takes number 1 and the
  // cursor starts on item 2.
  form = screen_test::TestForm({{2, 1, 10, 0x02, "Fields:"},
                                {kFirstRow, kFieldCol, width2, kEntryAttr, text2, true},
                                {kSecondRow, kFieldCol, width3, kEntryAttr, text3, true}},
                               {.cursorPastEnd = cursorPastEnd});
}

// One row describes the two fields before the keys, the keys, and the state expected after them.
// Places count from 1 at the left edge of an item.
struct EditCase {
  // The name becomes the last part of the test's name, so it must be unique in the table and may
  // hold only letters, digits and underscores.
  std::string_view name;
  // Decides where a full item ends for the cursor. With "abcde" in width 5, END gives place 6 when
  // this is true and place 5, on the last letter, when it is false.
  bool cursorPastEnd;
  // Goes to EditForm as its second argument. When on, an accent key changes the letter before the
  // cursor; when off, the same key is typed like any other.
  bool accents;
  int width2;
  std::string_view text2;
  int width3;
  std::string_view text3;
  std::string_view keys;  // ENTER follows
  std::string_view want2;
  std::string_view want3;
  int wantItem;  // where the cursor is left: item and place
  int wantPlace;
  int wantBells;
};

// Named values for the two bool columns, so that a table row can be read without counting
// arguments.
constexpr bool kPast = true;
constexpr bool kInside = false;
constexpr bool kAccents = true;
constexpr bool kPlain = false;

// Cases often come in pairs that differ in one setting. END on "abcd" leads to place 5; typing e
// there fills width 5 and, with the cursor kept inside, moves on to item 3 place 1. With the
// cursor allowed past the end, END on "abcde" waits at place 6 and a typed z only rings the bell.
// Inserting x at place 2 of "abcde" gives "axbcd", as the last letter is pushed out. The split
// literal "\x94" "ab" is needed because a and b are hex digits and would otherwise be read into
// the escape.
const EditCase kEditCases[] = {
    // name                     past    accents  w2 text2    w3 text3  keys              want2     want3 item place bells
    {"EndOfShortText",          kPast,  kPlain,  5, "abc",   5, "xy", "<END>",           "abc",    "xy", 2, 4, 0},
    {"RightFromEndPlace",       kPast,  kPlain,  5, "abc",   5, "xy", "<END><RIGHT>",    "abc",    "xy", 3, 1, 0},
    {"EndOfFullItemPastIt",     kPast,  kPlain,  5, "abcde", 5, "",   "<END>",           "abcde",  "",   2, 6, 0},
    {"TypingPastFullItemBeeps", kPast,  kPlain,  5, "abcde", 5, "",   "<END>z",          "abcde",  "",   2, 6, 1},
    {"EndOfFullItemInside",     kInside, kPlain, 5, "abcde", 5, "",   "<END>",           "abcde",  "",   2, 5, 0},
    {"RightStopsInsideFull",    kInside, kPlain, 5, "abcde", 5, "",   "<END><RIGHT>",    "abcde",  "",   3, 1, 0},
    {"YesNoAnswerMovesOn",      kInside, kPlain, 1, "N",     1, "",   "Y",               "Y",      "",   3, 1, 0},
    {"FillingLastPlaceMovesOn", kInside, kPlain, 5, "abcd",  5, "",   "<END>e",          "abcde",  "",   3, 1, 0},
    {"OverwriteInMiddle",       kPast,  kPlain,  5, "abc",   5, "",   "<RIGHT>x",        "axc",    "",   2, 3, 0},
    {"AppendAtEnd",             kPast,  kPlain,  5, "abc",   5, "",   "<END>d",          "abcd",   "",   2, 5, 0},
    {"ControlCharacterIsTyped", kPast,  kPlain,  5, "",      5, "",   "\x01\x0A",        "\x01\x0A", "", 2, 3, 0},
    {"InsertIntoShortText",     kPast,  kPlain,  5, "abc",   5, "",   "<INS>x",          "xabc",   "",   2, 2, 0},
    {"InsertLastLetterFallsOff", kPast, kPlain,  5, "abcde", 5, "",   "<RIGHT><INS>x",   "axbcd",  "",   2, 3, 0},
    {"InsertOnLastPlaceMovesOn", kInside, kPlain, 5, "abcde", 5, "",  "<END><INS>x",     "abcdx",  "",   3, 1, 0},
    {"InsertPastWidthBeeps",    kPast,  kPlain,  5, "abcde", 5, "",   "<INS><END>z",     "abcde",  "",   2, 6, 1},
    {"BackspaceAtEnd",          kPast,  kPlain,  5, "abc",   5, "",   "<END><BS>",       "ab",     "",   2, 3, 0},
    {"BackspaceInMiddle",       kPast,  kPlain,  5, "abc",   5, "",   "<END><LEFT><BS>", "ac",     "",   2, 2, 0},
    {"BackspacePastFullItem",   kPast,  kPlain,  5, "abcde", 5, "",   "<END><BS>",       "abcd",   "",   2, 5, 0},
    {"BackspaceOnFirstPlaceBeeps", kPast, kPlain, 5, "abc",  5, "xy", "<TAB><BS>",       "abc",    "xy", 3, 1, 1},
    {"BackspaceReachesBack",    kInside, kPlain, 5, "abc",   5, "xy", "<TAB><BS>",       "ab",     "xy", 2, 3, 0},
    {"BackspaceReachesBackFull", kInside, kPlain, 5, "abcde", 5, "xy", "<TAB><BS>",      "abcd",   "xy", 2, 5, 0},
    {"BackspaceIntoEmptyItem",  kInside, kPlain, 5, "",      5, "xy", "<TAB><BS>",       "",       "xy", 2, 1, 0},
    {"DeleteAtPlace",           kPast,  kPlain,  5, "abc",   5, "",   "<RIGHT><DEL>",    "ac",     "",   2, 2, 0},
    {"DeletePastTextDoesNothing", kPast, kPlain, 5, "abc",   5, "",   "<END><DEL>",      "abc",    "",   2, 4, 0},
    {"CtrlEndCutsText",         kPast,  kPlain,  5, "abcde", 5, "",   "<RIGHT><RIGHT><CEND>", "ab", "",  2, 3, 0},
    {"HomeGoesToFirstPlace",    kPast,  kPlain,  5, "abc",   5, "",   "<END><HOME>",     "abc",    "",   2, 1, 0},
    {"TabWrapsToFirst",         kPast,  kPlain,  5, "abc",   5, "xy", "<END><TAB><TAB>", "abc",    "xy", 2, 1, 0},
    {"ShiftTabWrapsToLast",     kPast,  kPlain,  5, "abc",   5, "xy", "<STAB>",          "abc",    "xy", 3, 1, 0},
    {"LeftWrapsToLastEndPlace", kPast,  kPlain,  5, "abc",   5, "xy", "<LEFT>",          "abc",    "xy", 3, 3, 0},
    {"LeftToPreviousEndPlace",  kPast,  kPlain,  5, "abcde", 5, "xy", "<TAB><LEFT>",     "abcde",  "xy", 2, 6, 0},
    {"WordLeft",                kPast,  kPlain,  10, "one two", 5, "", "<END><CLEFT>",   "one two", "",  2, 5, 0},
    {"WordLeftToFirstPlace",    kPast,  kPlain,  10, "one two", 5, "", "<END><CLEFT><CLEFT>", "one two", "", 2, 1, 0},
    {"WordRight",               kPast,  kPlain,  10, "one two", 5, "", "<CRIGHT>",       "one two", "",  2, 5, 0},
    {"WordRightToTextEnd",      kPast,  kPlain,  10, "one two", 5, "", "<CRIGHT><CRIGHT>", "one two", "", 2, 8, 0},
    {"WordRightPastFullItem",   kPast,  kPlain,  5, "ab cd", 5, "",   "<CRIGHT><CRIGHT>", "ab cd",  "",   2, 6, 0},
    {"WordRightIntoNextItem",   kInside, kPlain, 5, "ab cd", 5, "",   "<CRIGHT><CRIGHT>", "ab cd",  "",   3, 1, 0},
    {"WordRightOnEmptyText",    kPast,  kPlain,  5, "",      5, "",   "<CRIGHT>",        "",       "",   2, 1, 0},
    {"AccentAfterE",            kPast,  kAccents, 5, "",     5, "",   "e/",              "\x82",   "",   2, 2, 0},
    {"AccentAfterLetterWithout", kPast, kAccents, 5, "",     5, "",   "b/",              "b",      "",   2, 2, 1},
    {"AccentOnFirstPlaceBeeps", kPast,  kAccents, 5, "",     5, "",   "/",               "",       "",   2, 1, 1},
    {"AccentKeyTypedWhenOff",   kPast,  kPlain,  5, "",      5, "",   "e/",              "e/",     "",   2, 3, 0},
    {"EveryAccentKey",          kPast,  kAccents, 8, "", 5, "", "a\\e^u:A:n~C%a@o_", "\x85\x88\x81\x8E\xA4\x80\x86\xA7", "", 2, 9, 0},
    {"AccentInInsertMode",      kPast,  kAccents, 5, "ab",   5, "",   "<INS>o:",         "\x94" "ab", "", 2, 2, 0},
    {"AccentOnFullItemPastEnd", kPast,  kAccents, 5, "abcde", 5, "",  "<END>:",          "abcd\x89", "", 2, 6, 0},
    {"AccentReachesBackFull",   kInside, kAccents, 5, "abcde", 5, "", "<TAB>/",          "abcd\x82", "", 3, 1, 0},
    {"AccentReachesBackShort",  kInside, kAccents, 5, "e",   5, "",   "<TAB>/",          "e",      "",   3, 1, 1},
};

// Joins the console fixture, which supplies console and result, with the table row as test
// parameter; TEST_P below needs both.
class EditCaseTest : public ScreenTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditCaseTest, KeysGiveTextsPlaceAndBells) {
  const EditCase& c = GetParam();
  ScreenForm form;
  FillTwoFields(form, c.cursorPastEnd, c.width2, c.text2, c.width3, c.text3);
  // The keys are queued in two calls, the second adding to the first, so table rows need not
  // repeat the ENTER that ends EditForm.
  console.Script(c.keys);
  console.Script("<ENTER>");

  result = screen::EditForm(form, c.accents);

  EXPECT_EQ(form.Item(2).text, c.want2);
  EXPECT_EQ(form.Item(3).text, c.want3);
  // Expected items are 2 or 3, and the two fields lie on different rows, so the row alone tells
  // which item holds the cursor.
  const int wantRow = c.wantItem == 2 ? kFirstRow : kSecondRow;
  EXPECT_EQ(platform::CursorRow(), wantRow);
  // Place 1 is the field's first column, hence the minus 1. Place 6 of a five-wide field is column
  // 10 + 6 - 1 = 15, the first cell beyond it.
  EXPECT_EQ(platform::CursorCol(), kFieldCol + c.wantPlace - 1);
  EXPECT_EQ(console.bells, c.wantBells);
  // ENTER ends the input without matching a word of the key set, so the result is None.
  EXPECT_EQ(result, screen::KeyWord::None);
  // An empty queue shows that no earlier key ended the input and left the rest unread.
  EXPECT_TRUE(console.keys.empty());
  // What the screen shows is what the item holds.
  const ScreenForm& f = form;
  // Both fields are checked in each case, so an edit in one that spoils the cells of the other is
  // noticed too.
  for (int i : {2, 3}) {
    const std::string shown = platform::RowText(f.Item(i).row, kFieldCol, f.Item(i).width);
    // The cells must equal the text padded with blanks to the item's width, so a letter left
    // standing after a deletion fails here. The subtraction is unsigned, so a case whose final
    // text is longer than its width does not fit this check.
    EXPECT_EQ(shown, f.Item(i).text + std::string(static_cast<size_t>(f.Item(i).width) - f.Item(i).text.size(), ' '))
        << "item " << i;
  }
}

// Makes one test per table row. The generator has to return a std::string, hence the conversion
// from the string_view.
INSTANTIATE_TEST_SUITE_P(Keys, EditCaseTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A grid of entry items for the nearest-row rule of Up and Down.
//   row 3: items 1 (col 5), 2 (col 20), 3 (col 40); row 5 a display text;
//   row 8: items 5 (col 10), 6 (col 30); row 12: item 7 (col 5).
void FillGrid(ScreenForm& form, bool cursorPastEnd) {
  // The text lengths matter as much as the columns. Item 1 has eight letters, so place 8 is within
  // its text; item 2 has four, so a cursor further right is pulled back to place 5; item 6 is
  // full, so its last place is 11 or 10 depending on cursorPastEnd.
  form = screen_test::TestForm({{3, 5, 10, kEntryAttr, "aaaaaaaa", true},
                                {3, 20, 10, kEntryAttr, "bbbb", true},
                                {3, 40, 10, kEntryAttr, "cccc", true},
                                {5, 1, 79, 0x02, "a display text between the rows"},
                                {8, 10, 10, kEntryAttr, "dddd", true},
                                {8, 30, 10, kEntryAttr, "eeeeeeeeee", true},
                                {12, 5, 10, kEntryAttr, "ffff", true}},
                               {.cursorPastEnd = cursorPastEnd});
}

// Names the item the cursor starts in, the keys, and the item and place where it must end up. No
// edits are made, so texts and bells are not part of the row.
struct VerticalCase {
  std::string_view name;
  bool cursorPastEnd;
  int startItem;
  std::string_view keys;
  int wantItem;
  int wantPlace;
};

// The first case starts at column 10 and two RIGHTs give column 12. In row 3 only item 1, at
// column 5, starts at or before that, so the place is 12 - 5 + 1 = 8. In the last case DOWN from
// column 5 finds both items of row 8 further right and takes item 5 at column 10; UP then works
// from column 10 and gives item 1 place 6, not the place it came from.
const VerticalCase kVerticalCases[] = {
    {"UpTakesItemLeftOfCursorPlaceUnder", kPast, 5, "<RIGHT><RIGHT><UP>", 1, 8},
    {"UpBeyondTextGoesToTextEnd", kPast, 6, "<UP>", 2, 5},
    {"UpWhenAllStartRightTakesFirst", kPast, 7, "<UP>", 5, 1},
    {"UpFromTopRowDoesNothing", kPast, 2, "<RIGHT><UP>", 2, 2},
    {"DownSkipsToNearestEntryRow", kPast, 3, "<DOWN>", 6, 11},
    {"DownPlaceKeptInsideWidth", kInside, 3, "<DOWN>", 6, 10},
    {"DownFromBottomRowDoesNothing", kPast, 7, "<DOWN>", 7, 1},
    {"DownThenUpUsesCursorColumn", kPast, 1, "<DOWN><UP>", 1, 6},
};

// A separate fixture type is needed because a parameterized test is bound to one parameter type.
class VerticalCaseTest : public ScreenTest, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalCaseTest, NearestRowRule) {
  const VerticalCase& c = GetParam();
  ScreenForm form;
  FillGrid(form, c.cursorPastEnd);
  // Starting directly in the wanted item, at its first place, keeps the scripts down to the moves
  // under test.
  form.startItem = static_cast<int16_t>(c.startItem);
  console.Script(c.keys);
  console.Script("<ENTER>");

  result = screen::EditForm(form, false);

  const screen::FormItem& want = form.Item(c.wantItem);
  EXPECT_EQ(platform::CursorRow(), want.row);
  // Turns the expected place into a screen column through the item's own start, for example 5 + 8
  // - 1 = 12 for item 1 place 8.
  EXPECT_EQ(platform::CursorCol(), want.col + c.wantPlace - 1);
}

INSTANTIATE_TEST_SUITE_P(UpDown, VerticalCaseTest, ::testing::ValuesIn(kVerticalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The scan follows the visiting order: with item 6 visited before item 5, Up
// from item 7 keeps item 6, since item 5 starts right of the cursor too.
TEST_F(ScreenTest, UpScansInVisitingOrder) {
  ScreenForm form;
  FillGrid(form, kPast);
  // The order names every item by number, the display text 4 included; only 5 and 6 change places
  // compared with the table order.
  const int16_t order[] = {1, 2, 3, 4, 6, 5, 7};
  form.SetVisitOrder(order);
  form.startItem = 7;
  console.Script("<UP><ENTER>");

  result = screen::EditForm(form, false);

  EXPECT_EQ(platform::CursorRow(), 8);
  // Column 30 is the start of item 6. In table order the same key from item 7 ends in item 5 at
  // column 10, as UpWhenAllStartRightTakesFirst shows.
  EXPECT_EQ(platform::CursorCol(), 30);
}

}  // namespace
