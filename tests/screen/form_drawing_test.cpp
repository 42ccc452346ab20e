// SPDX-License-Identifier: GPL-3.0-or-later
// What EditForm puts on the screen: the whole form once, then only the cells an edit changes.
#include <string>

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "screen/field_editor.h"
#include "screen/form.h"
#include "tests/support/screen_console.h"
#include "tests/support/test_form.h"

namespace {

using screen::ScreenForm;
using screen_test::RowOf;
using screen_test::RowWith;
using screen_test::ScreenTest;

// A display text, a text wider than its width, and two entry items.
void FillForm(ScreenForm& form) {
  // Item 2 holds 15 characters in a width of 3. No options are passed, so the tests lean on the
  // defaults of TestForm: the screen is cleared first and the key set ends input on ESC or star.
  form = screen_test::TestForm({{2, 3, 12, 0x0A, "Title"},
                                {4, 1, 3, 0x02, "too long for it"},
                                {6, 10, 8, 0x20, "abc", true},
                                {8, 10, 8, 0x30, "xyz", true}});
}

// Counts the cells that differ between two snapshots. The cursor is not part of the comparison, so
// a key that merely moves it counts as 0.
int ChangedCells(const platform::VideoMemory& before, const platform::VideoMemory& after) {
  int changed = 0;
  for (size_t i = 0; i < before.cells.size(); ++i) changed += before.cells[i] == after.cells[i] ? 0 : 1;
  return changed;
}

TEST_F(ScreenTest, DrawsEveryItemPaddedInItsAttributeOnAClearedScreen) {
  // Sets up two traces from before the call, a colour and some text. The text must be gone once
  // the form is drawn, and the colour must be back when EditForm returns.
  platform::SetTextAttr(0x1F);
  platform::PutChars("left over");
  ScreenForm form;
  FillForm(form);
  console.Script("<ENTER>");

  result = screen::EditForm(form, false);

  // The console keeps a copy of the screen for each key read. Copy 0 was taken when the first key
  // was asked for, so it shows the finished drawing before any edit.
  const platform::VideoMemory& shown = console.shownAtRead.at(0);
  EXPECT_EQ(RowOf(shown, 1), std::string(80, ' '));
  EXPECT_EQ(RowOf(shown, 2), RowWith({{3, "Title"}}));
  EXPECT_EQ(RowOf(shown, 4), RowWith({{1, "too long for it"}}));
  EXPECT_EQ(RowOf(shown, 6), RowWith({{10, "abc"}}));
  // Title starts at column 3 with width 12, so its last padded cell is 3 + 12 - 1 = 14 and column
  // 15 is already outside it.
  EXPECT_EQ(shown.at(2, 14).attr, 0x0A);  // padding is in the item's colour
  EXPECT_EQ(shown.at(2, 15).attr, 0x02);  // the cleared screen beyond it
  EXPECT_EQ(shown.at(4, 15).attr, 0x02);  // the long text written whole
  EXPECT_EQ(shown.at(6, 17).attr, 0x20);
  EXPECT_EQ(shown.at(8, 10).attr, 0x30);
  EXPECT_EQ(shown.at(1, 1).attr, 0x02);
  // The cursor waits on the first entry item, in its colour.
  EXPECT_EQ(shown.cursorRow, 6);
  EXPECT_EQ(shown.cursorCol, 10);
  EXPECT_EQ(platform::TextAttr(), 0x1F) << "the attribute found at the call is restored";
}

TEST_F(ScreenTest, WithoutClearFirstTheRestOfTheScreenStays) {
  // Row 20 is used by no item, so only clearing the screen could remove this text.
  platform::MoveCursor(20, 1);
  platform::PutChars("kept");
  ScreenForm form;
  FillForm(form);
  form.clearFirst = false;
  console.Script("<ENTER>");

  result = screen::EditForm(form, false);

  EXPECT_EQ(platform::RowText(20, 1, 4), "kept");
  // The cell keeps the colour it was written in; a cleared screen would have left 0x02 here.
  EXPECT_EQ(platform::AttrAt(20, 1), 0x07);
}

TEST_F(ScreenTest, VisitingOrderDecidesDrawingOrderAndStart) {
  ScreenForm form;
  FillForm(form);
  // Item 1 overlaps item 2 and is drawn after it; item 4 is visited first.
  screen::SetItem(form, 1, 4, 1, 2, 0x0A, "AB");
  // Drawing and TAB follow this one list. Item 2 is drawn before item 1, and entry item 4 comes
  // before entry item 3, so the cursor starts in item 4.
  const int16_t order[] = {2, 1, 4, 3};
  form.SetVisitOrder(order);
  console.Script("<TAB>q<ENTER>");

  result = screen::EditForm(form, false);

  // Item 1 covers just the first two cells of the longer text, which turns "too" into "ABo". Drawn
  // the other way round, the long text would have hidden AB.
  EXPECT_EQ(platform::RowText(4, 1, 15), "ABo long for it");
  EXPECT_EQ(screen::ItemText(form, 3), "qbc") << "TAB goes from item 4 to item 3";
  EXPECT_EQ(screen::ItemText(form, 4), "xyz");
}

TEST_F(ScreenTest, StartItemChoosesTheFirstEntryItemOrTheNamedOne) {
  ScreenForm form;
  // Item 1 is a display text and cannot take the cursor, so the first entry item, 3 on row 6, is
  // used. Items 3 and 4 are entry items and are taken as named.
  for (int start : {1, 3, 4}) {
    FillForm(form);
    form.startItem = static_cast<int16_t>(start);
    console.Script("<ENTER>");
    result = screen::EditForm(form, false);
    EXPECT_EQ(platform::CursorRow(), start == 4 ? 8 : 6) << "startItem " << start;
  }
}

TEST_F(ScreenTest, EscapeOrStarEndsInputWithAsterAndKeepsTheTexts) {
  ScreenForm form;
  for (const char* end : {"<ESC>", "*"}) {
    FillForm(form);
    // END goes to place 4 after "abc", so the two letters are appended rather than typed over the
    // text. The ending key is queued separately to run the same check with both.
    console.Script("<END>de");
    console.Script(end);
    result = screen::EditForm(form, false);
    EXPECT_EQ(result, screen::KeyWord::Aster) << end;
    // The ending key itself must not show up in the text, and what was typed before it must not be
    // undone.
    EXPECT_EQ(screen::ItemText(form, 3), "abcde") << end;
    EXPECT_EQ(platform::RowText(6, 10, 8), "abcde   ") << end;
    EXPECT_TRUE(console.keys.empty());
  }
}

TEST_F(ScreenTest, WithoutAKeySetEscapeIsTyped) {
  ScreenForm form;
  FillForm(form);
  // With no words in the set neither ESC nor star has a special meaning. ENTER still ends the
  // input, as it does not depend on the key set.
  form.keySet = {};
  console.Script("<ESC>*<ENTER>");

  result = screen::EditForm(form, false);

  // The two keys overwrite a and b, and the c stays.
  EXPECT_EQ(screen::ItemText(form, 3), "\x1B*c");
  EXPECT_EQ(result, screen::KeyWord::None);
}

TEST_F(ScreenTest, InsertIndicatorShownInScreenAttrAndErasedOnlyByEnter) {
  ScreenForm form;
  FillForm(form);
  // A colour that no item of the form uses, so the check on the indicator cannot pass by way of an
  // item's attribute.
  form.screenAttr = 0x05;
  console.Script("<INS>x<INS>y<INS>z<ENTER>");

  result = screen::EditForm(form, false);

  // Seven keys are read, one copy of the screen each. Copy n was taken before key n + 1 was
  // handled, so copy 1 shows the effect of the first INS and copy 3 that of the second.
  ASSERT_EQ(console.shownAtRead.size(), 7u);
  const platform::VideoMemory& insertOn = console.shownAtRead[1];
  // The string is indexed from 0 and the screen from 1, so offset 59 is column 60.
  EXPECT_EQ(RowOf(insertOn, 24).substr(59, 3), "INS");
  EXPECT_EQ(insertOn.at(24, 60).attr, 0x05);
  EXPECT_EQ(insertOn.cursorRow, 6) << "the cursor goes back to its place";
  EXPECT_EQ(insertOn.cursorCol, 10);
  EXPECT_EQ(RowOf(console.shownAtRead[3], 24).substr(59, 3), "   ");
  // The text goes from "abc" to "xabc", then "xybc" and finally "xyzbc".
  EXPECT_EQ(screen::ItemText(form, 3), "xyzbc") << "x and z inserted, y typed over the a";
  EXPECT_EQ(platform::RowText(24, 60, 3), "   ");
  EXPECT_EQ(platform::CursorRow(), 6);
  // Three characters typed from column 10 leave the cursor at 10 + 3 = 13. Erasing the indicator
  // on ENTER must not leave it on row 24.
  EXPECT_EQ(platform::CursorCol(), 13);

  // A key set key leaves the indicator standing.
  FillForm(form);
  // Here star ends the input while insert mode is still on.
  console.Script("<INS>*");
  result = screen::EditForm(form, false);
  EXPECT_EQ(platform::RowText(24, 60, 3), "INS");
}

TEST_F(ScreenTest, EachCallStartsInOverwriteMode) {
  ScreenForm form;
  FillForm(form);
  // Ends the first call with insert mode on. The form is deliberately not filled again, so a mode
  // carried over would give "xabc" in the second call.
  console.Script("<INS>*");
  result = screen::EditForm(form, false);
  console.Script("x<ENTER>");
  result = screen::EditForm(form, false);
  EXPECT_EQ(screen::ItemText(form, 3), "xbc");
}

// The terminal sends only changed cells, so an edit must leave the rest alone.
TEST_F(ScreenTest, EditsRewriteOnlyFromThePlaceToTheItemsWidth) {
  ScreenForm form;
  FillForm(form);
  // Copy 1 follows RIGHT, 2 the Q, 3 INS, 4 the R, 5 DEL and 6 CTRL-END. Copies 2 and 3 are not
  // compared, since INS also writes its indicator on row 24.
  console.Script("<RIGHT>Q<INS>R<DEL><CEND><ENTER>");

  result = screen::EditForm(form, false);

  const auto& shown = console.shownAtRead;
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(ChangedCells(shown[1], shown[2]), 1) << "overwriting puts one cell";
  EXPECT_EQ(shown[2].at(6, 11).ch, 'Q');
  EXPECT_EQ(shown[2].at(6, 11).attr, 0x20);
  // "aQc" becomes "aQRc": column 12 changes from c to R and column 13 from blank to c. The cells
  // further right stay blank and do not count.
  EXPECT_EQ(ChangedCells(shown[3], shown[4]), 2) << "inserting R moves the c one right";
  EXPECT_EQ(RowOf(shown[4], 6).substr(9, 8), "aQRc    ");
  EXPECT_EQ(ChangedCells(shown[4], shown[5]), 1) << "deleting the c";
  EXPECT_EQ(ChangedCells(shown[5], shown[6]), 0) << "nothing is left to cut";
  // After R the cursor stands on the c, so DEL removes it and CTRL-END finds the cursor at the end
  // of the text.
  EXPECT_EQ(screen::ItemText(form, 3), "aQR");
}

TEST_F(ScreenTest, ATextLongerThanItsWidthIsEditedInPlace) {
  ScreenForm form;
  FillForm(form);
  // The width shrinks to 3 while the text has six characters, so half of it lies beyond the item's
  // width.
  screen::SetItemWidth(form, 3, 3);
  screen::SetItemText(form, 3, "abcdef");
  console.Script("<INS>x<END>y<ENTER>");

  result = screen::EditForm(form, false);

  // The insert keeps the length at six instead of cutting the text to the width of 3; only the f
  // is lost. The y then changes nothing and rings the one bell.
  EXPECT_EQ(screen::ItemText(form, 3), "xabcde") << "one character falls off the end";
  EXPECT_EQ(console.bells, 1) << "END goes past the width, where nothing can be typed";
}

TEST_F(ScreenTest, AFormWithoutEntryItemsOnlyDraws) {
  ScreenForm form = screen_test::TestForm({{3, 5, 4, 0x02, "one"}, {9, 7, 4, 0x02, "two"}}, {.keys = {}});
  // This key must stay in the queue through both calls, which shows that EditForm returns without
  // waiting when nothing can be edited.
  console.Script("x");
  platform::SetTextAttr(0x4E);

  // A start item of 0 names no item and leaves the cursor on the last one drawn; 1 puts it at the
  // start of "one", although that is a display text.
  for (int start : {0, 1}) {
    form.startItem = static_cast<int16_t>(start);
    result = screen::EditForm(form, false);
    EXPECT_EQ(console.keys.size(), 1u) << "no key is read";
    EXPECT_EQ(result, screen::KeyWord::None) << "no key ended it";
    EXPECT_EQ(platform::RowText(3, 5, 3), "one");
    EXPECT_EQ(platform::CursorRow(), start == 0 ? 9 : 3) << "the last item, or the start item";
    EXPECT_EQ(platform::CursorCol(), start == 0 ? 7 : 5);
    EXPECT_EQ(platform::TextAttr(), 0x4E);
  }
}

}  // namespace
