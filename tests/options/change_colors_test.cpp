// SPDX-License-Identifier: GPL-3.0-or-later
// The colour change screen: the start cell and markers, TAB and the arrows,
// the live sample, its own quick quit and the confirmation.
#include <gtest/gtest.h>

#include "options/change_colors.h"
#include "options_fixture.h"

namespace options_test {
namespace {

class ChangeColorsTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    entries = {Entry(1, 13, 1)};
    StartWith(HeaderFor(entries, 2), entries);
  }
  bool RunColors() { return Run(options::ChangeColors); }
  std::vector<PileEntry> entries;
};

TEST_F(ChangeColorsTest, OpensOnTheNormalColoursCellWithItsMarkers) {
  ASSERT_FALSE(RunColors());
  const VideoMemory& shown = LastShown();
  EXPECT_EQ(RowText(shown, 5, 12, 3), "\x1AO\x1B");
  EXPECT_EQ(Attr(shown, 5, 12), 0x02);
  EXPECT_EQ(RowText(shown, 5, 4, 2), "-\x1A");
  EXPECT_EQ(Attr(shown, 5, 4), 0x0A);
  EXPECT_EQ(RowText(shown, 4, 12, 3), " \x19 ");
  EXPECT_EQ(Attr(shown, 3, 9), 0x0A);   // "Normal display items" is the type being picked
  EXPECT_EQ(Attr(shown, 3, 34), 0x02);
  EXPECT_EQ(RowText(shown, 3, 9, 20), "Normal display items");
  EXPECT_EQ(shown.cursorRow, 3);
  EXPECT_EQ(shown.cursorCol, 9);
  // The grid: every cell in its own attribute.
  EXPECT_EQ(RowText(shown, 12, 51, 3), " X ");
  EXPECT_EQ(Attr(shown, 12, 51), 0x7F);
  EXPECT_EQ(Attr(shown, 8, 9), 0x31);
  EXPECT_EQ(RowText(shown, 1, 32, 19), "COLOR CHANGE SCREEN");
  EXPECT_EQ(RowText(shown, 16, 31, 13), "SAMPLE SCREEN");
  EXPECT_EQ(RowText(shown, 15, 2, 1), "\xCD");
  EXPECT_EQ(RowText(shown, 15, 79, 1), "\xCD");
}

TEST_F(ChangeColorsTest, TabMovesToTheEmphasizedCellAndTheOldCellShowsXAgain) {
  console.Script("<TAB>");
  ASSERT_FALSE(RunColors());
  const VideoMemory& shown = LastShown();
  EXPECT_EQ(RowText(shown, 5, 36, 3), "\x1AO\x1B");
  EXPECT_EQ(RowText(shown, 5, 12, 3), " X ");
  EXPECT_EQ(RowText(shown, 4, 12, 3), "   ");
  EXPECT_EQ(RowText(shown, 4, 36, 3), " \x19 ");
  EXPECT_EQ(Attr(shown, 3, 34), 0x0A);
  EXPECT_EQ(Attr(shown, 3, 9), 0x02);
  EXPECT_EQ(shown.cursorCol, 34);
  console.Script("<STAB>");  // Shift-TAB from the normal colour goes to the entry colour
  console.shownAtRead.clear();
  StartWith(HeaderFor(entries, 2), entries);
  ASSERT_FALSE(RunColors());
  EXPECT_EQ(RowText(LastShown(), 7, 6, 3), "\x1AO\x1B");  // 0x20: background 2, foreground 0
  EXPECT_EQ(RowText(LastShown(), 5, 12, 3), " X ");
  EXPECT_EQ(Attr(LastShown(), 3, 55), 0x0A);
}

TEST_F(ChangeColorsTest, ArrowsRecolourTheSampleAndStopAtTheEdges) {
  console.Script("<RIGHT><DOWN><UP><UP>");
  ASSERT_FALSE(RunColors());
  const VideoMemory& shown = LastShown();
  EXPECT_EQ(RowText(shown, 5, 15, 3), "\x1AO\x1B");  // foreground 3, background stays 0 at the top edge
  EXPECT_EQ(Attr(shown, 16, 2), 0x03);            // the sample in the working normal colour
  EXPECT_EQ(Attr(shown, 18, 3), 0x0A);
  EXPECT_EQ(Attr(shown, 22, 3), 0x20);
  EXPECT_EQ(Attr(shown, 1, 32), 0x02);  // the rest keeps the colours in force
  EXPECT_EQ(TrimmedRow(shown, 14), "");
  console.shownAtRead.clear();
  StartWith(HeaderFor(entries, 2), entries);
  for (int i = 0; i < 20; ++i) console.keys.push_back(platform::keys::kLeft);
  ASSERT_FALSE(RunColors());
  EXPECT_EQ(RowText(LastShown(), 5, 6, 3), "\x1AO\x1B");
  EXPECT_EQ(TrimmedRow(LastShown(), 14), "");
}

TEST_F(ChangeColorsTest, OtherKeysAreRefusedWithAMessage) {
  for (std::string key : {"<ESC>", "<F1>", "<ALTH>", "x"}) {
    SCOPED_TRACE(key);
    console.Script(key);
    ASSERT_FALSE(RunColors());
    EXPECT_EQ(TrimmedRow(LastShown(), 14), options::kInvalidColorKey);
    EXPECT_EQ(Attr(LastShown(), 14, 1), 0x0A);
  }
  console.Script("x<RIGHT>");  // the next key clears it
  ASSERT_FALSE(RunColors());
  EXPECT_EQ(TrimmedRow(LastShown(), 14), "");
}

TEST_F(ChangeColorsTest, ConfirmingWithYSavesTheScheme) {
  console.Script("<RIGHT><TAB><DOWN><ENTER>y<ENTER>");
  ASSERT_TRUE(RunColors());
  const LessonFileHeader after = Stored();
  EXPECT_EQ(after.ColorNormal, 0x03);
  EXPECT_EQ(after.ColorEmphasized, 0x1A);
  EXPECT_EQ(after.ColorEntry, 0x20);
  EXPECT_EQ(s.screen.colors, (screen::ColorScheme{0x03, 0x1A, 0x20}));
  EXPECT_FALSE(storage_test::Exists(HistoryPath()));
}

// The grid has no blink; a stored colour with the blink bit stays as it was
// unless its own cell is moved on the grid.
TEST_F(ChangeColorsTest, AColourNotMovedOnTheGridKeepsItsStoredAttribute) {
  struct Case {
    const char* keys;
    screen::ColorScheme saved;
  };
  const Case cases[] = {
      {"<ENTER>y<ENTER>", {0x9E, 0x8A, 0xA0}},
      {"<TAB><TAB><TAB><ENTER>y<ENTER>", {0x9E, 0x8A, 0xA0}},
      {"<RIGHT><LEFT><ENTER>y<ENTER>", {0x1E, 0x8A, 0xA0}},        // moved and back: the cell's own colour
      {"<TAB><DOWN><ENTER>y<ENTER>", {0x9E, 0x1A, 0xA0}},
      {"<STAB><RIGHT><LEFT><TAB><ENTER>y<ENTER>", {0x9E, 0x8A, 0x20}},
      {"<UP><UP><ENTER>y<ENTER>", {0x0E, 0x8A, 0xA0}},             // the second step is past the edge
      {"<STAB><LEFT><ENTER>y<ENTER>", {0x9E, 0x8A, 0xA0}},         // at the edge: nothing moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    LessonFileHeader h = HeaderFor(entries, 2);
    h.ColorNormal = 0x9E;
    h.ColorEmphasized = 0x8A;
    h.ColorEntry = 0xA0;
    const Outcome run = Play(h, entries, c.keys, options::ChangeColors);
    ASSERT_TRUE(run.returned);
    const LessonFileHeader& after = run.stored;
    EXPECT_EQ((screen::ColorScheme{after.ColorNormal, after.ColorEmphasized, after.ColorEntry}), c.saved);
    EXPECT_EQ(s.screen.colors, c.saved);
  }
}

TEST_F(ChangeColorsTest, NGoesBackToTheGridAndOtherAnswersAskAgain) {
  console.Script("<RIGHT><ENTER>");
  ASSERT_FALSE(RunColors());
  EXPECT_EQ(RowText(LastShown(), 13, 1, 48), "Confirm update of file with new colors? (Y/N): N");
  EXPECT_EQ(Attr(LastShown(), 13, 1), 0x0A);
  EXPECT_EQ(Attr(LastShown(), 13, 48), 0x20);

  console.Script("<RIGHT><ENTER>q<ENTER>");
  ASSERT_FALSE(RunColors());
  EXPECT_EQ(TrimmedRow(LastShown(), 14), options::kInvalidColorAnswer);
  EXPECT_EQ(RowText(LastShown(), 13, 1, 46), "Confirm update of file with new colors? (Y/N):");

  console.Script("<RIGHT><ENTER>N<ENTER>");
  ASSERT_FALSE(RunColors());
  EXPECT_EQ(TrimmedRow(LastShown(), 13), "");
  EXPECT_EQ(Attr(LastShown(), 16, 2), 0x03);  // the edited colours still show
  EXPECT_TRUE(FileUnchanged());

  for (std::string keys : {"<RIGHT><ENTER>N<ENTER>*", "<RIGHT><ENTER><ESC>", "<RIGHT>*"}) {
    SCOPED_TRACE(keys);
    console.Script(keys);
    ASSERT_TRUE(RunColors());
    EXPECT_TRUE(FileUnchanged());
    EXPECT_EQ(s.screen.colors, screen::defaultColors);
  }
}

TEST_F(ChangeColorsTest, AltQAndCtrlQQuitAtOnce) {
  for (std::string keys : {"<ALTQ>", "\x11"}) {
    console.Script("<RIGHT>" + keys);
    bool quit = false;
    try {
      RunColors();
    } catch (const platform::ProgramExit& exit) {
      quit = true;
      EXPECT_EQ(exit.code, 0);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(RowText(console.finalScreen, 12, 38, 4), "DONE");
    EXPECT_TRUE(FileUnchanged());
  }
}

}  // namespace
}  // namespace options_test
