// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: its layout and colours, option checks, leaving, and the preset option.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/main_menu.h"
#include "app_fixture.h"

namespace apptest {
namespace {

// What the menu refuses: the first key past its table ("7" after 1 to 6).
std::string Refused() { return std::string(1, screen::KeyPastTheTable(app::MainMenuOptions())); }
std::string_view EnterOption() {
  static const app::MainMenuTexts texts = app::MenuTexts();
  return texts.enterOption.view();
}
std::string_view Illegal() {
  static const app::MainMenuTexts texts = app::MenuTexts();
  return texts.illegal.view();
}

class MainMenuTest : public AppTest {
 protected:
  static constexpr int kSignInKeys = 4;  // "abc" and ENTER

  // Signs in the existing user abc, then types `menuKeys` on the menu.
  Ending SignInAndType(std::string_view menuKeys, Colors colors = {}) {
    WriteLessonFile(folder() / "abcl.kv3", colors);
    console.Type("abc\r");
    console.Type(menuKeys);
    return Run();
  }
  const VideoMemory& MenuRead(size_t menuKey) const { return console.shownAtRead.at(kSignInKeys + menuKey); }
};

TEST_F(MainMenuTest, LayoutInTheUsersStoredColours) {
  const Colors schemes[] = {{0x02, 0x0A, 0x20}, {0x1E, 0x1F, 0x30}};
  for (const Colors& colors : schemes) {
    SCOPED_TRACE(colors.normal);
    console.shownAtRead.clear();
    ASSERT_EQ(SignInAndType("*", colors), Ending::Exited);
    EXPECT_EQ(Attr(console.shownAtRead[0], 16, 41), 0x20);  // the sign-in form is always in the defaults
    const VideoMemory& menu = MenuRead(0);
    EXPECT_EQ(RowText(menu, 1, 32, 9), "MAIN MENU");
    EXPECT_EQ(RowText(menu, 2, 30, 13), "Name: abc    ");
    EXPECT_EQ(RowText(menu, 4, 1, 14), "A  Lesson Menu");
    EXPECT_EQ(RowText(menu, 12, 4, 11), "Set Options");
    EXPECT_EQ(RowText(menu, 15, 7, 42), "3  Restart with all words in New Word pile");
    EXPECT_EQ(RowText(menu, 18, 7, 23), "6  Change screen colors");
    EXPECT_EQ(RowText(menu, 20, 1, 16), "*  Exit Kelvaron");
    const app::MainMenuTexts texts = app::MenuTexts();
    EXPECT_EQ(RowText(menu, 22, 1, 36), (std::string(texts.prompt.view()) + std::string(36, ' ')).substr(0, 36));
    EXPECT_EQ(RowText(menu, 22, 37, 39), "(TAB to change \"Number in each lesson\")");
    EXPECT_TRUE(RowBlank(menu, 23));
    EXPECT_EQ(Attr(menu, 1, 32), colors.normal);
    EXPECT_EQ(Attr(menu, 25, 80), colors.normal);  // cleared in the normal colour
    for (int row : {4, 7, 8, 9, 10}) EXPECT_EQ(Attr(menu, row, 1), colors.emphasized) << "row " << row;
    for (int row : {13, 14, 15, 16, 17, 18}) EXPECT_EQ(Attr(menu, row, 7), colors.emphasized) << "row " << row;
    EXPECT_EQ(Attr(menu, 20, 1), colors.emphasized);
    EXPECT_EQ(Attr(menu, 4, 4), colors.normal);
    EXPECT_EQ(Attr(menu, 22, 30), colors.entry);
    EXPECT_EQ(menu.cursorRow, 22);
    EXPECT_EQ(menu.cursorCol, 30);
  }
}

TEST_F(MainMenuTest, EveryPassReadsTheStoredColoursAfresh) {
  // While the first menu waits for its key, the stored colours change on disk.
  console.beforeEachRead = [this] {
    if (console.shownAtRead.size() == kSignInKeys + 1) WriteLessonFile(folder() / "abcl.kv3", {0x1E, 0x1C, 0x4F});
  };
  ASSERT_EQ(SignInAndType(Refused() + "\r*"), Ending::Exited);
  EXPECT_EQ(Attr(MenuRead(0), 1, 32), 0x02);
  const VideoMemory& next = MenuRead(2);
  EXPECT_EQ(Attr(next, 1, 32), 0x1E);
  EXPECT_EQ(Attr(next, 25, 80), 0x1E);
  EXPECT_EQ(Attr(next, 4, 1), 0x1C);
  EXPECT_EQ(Attr(next, 23, 1), 0x1C);  // the message
  EXPECT_EQ(Attr(next, 22, 30), 0x4F);
}

TEST_F(MainMenuTest, OptionChecksShowTheirMessageOnTheNextPass) {
  struct Pass {
    std::string keys;
    std::string_view message;  // shown on row 23 when the menu comes back
  };
  // "*" leaves option B's display menu.
  const Pass passes[] = {
      {"\r", EnterOption()}, {Refused() + "\r", Illegal()}, {" \r", EnterOption()},
      {"b\r*", ""},           {"#\r", Illegal()},          {"\r", EnterOption()},
      {"z\r", Illegal()},
  };
  std::string keys;
  for (const Pass& pass : passes) keys += pass.keys;
  ASSERT_EQ(SignInAndType(keys + "*", {0x02, 0x0C, 0x20}), Ending::Exited);
  EXPECT_EQ(exitCode, 0);
  size_t next = 0;
  for (const Pass& pass : passes) {
    next += pass.keys.size();
    const VideoMemory& menu = MenuRead(next);
    SCOPED_TRACE(pass.keys);
    EXPECT_EQ(RowText(menu, 1, 32, 9), "MAIN MENU");
    EXPECT_EQ(RowText(menu, 22, 30, 1), " ");  // the option field starts empty on every pass
    EXPECT_EQ(RowText(menu, 23, 1, 79), (std::string(pass.message) + std::string(79, ' ')).substr(0, 79));
    EXPECT_EQ(Attr(menu, 23, 1), pass.message.empty() ? 0x02 : 0x0C);
  }
}

TEST_F(MainMenuTest, LeavingRunsATypedOptionFirst) {
  struct Case {
    std::string keys;
    char lastChoice;
  };
  // Option B's display menu is left with the last "*".
  const Case cases[] = {{"*", ' '}, {"\x1b", ' '}, {"b**", 'B'}, {Refused() + "\x1b", Refused()[0]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    console.shownAtRead.clear();
    ASSERT_EQ(SignInAndType(c.keys), Ending::Exited);
    EXPECT_EQ(exitCode, 0);
    // The option taken last: B shows its display menu for the last key.
    EXPECT_EQ(RowText(console.shownAtRead.back(), 1, 28, 12) == "DISPLAY MENU", c.lastChoice == 'B');
    EXPECT_EQ(console.shownAtRead.size(), kSignInKeys + c.keys.size());  // the menu is not shown again
    for (const platform::Cell& cell : console.finalScreen.cells) ASSERT_EQ(cell, (platform::Cell{' ', 0x07}));
  }
}

TEST_F(MainMenuTest, TabKeepsTheCursorOnTheOptionField) {
  ASSERT_EQ(SignInAndType("\tb\t\x1b*"), Ending::Exited);  // the last "*" leaves option B's menu
  for (size_t key : {1u, 3u}) {
    EXPECT_EQ(MenuRead(key).cursorRow, 22);
    EXPECT_EQ(MenuRead(key).cursorCol, 30);
  }
  EXPECT_EQ(MenuRead(2).cursorCol, 31);  // a typed option leaves the cursor past the field
  EXPECT_EQ(RowText(MenuRead(3), 22, 30, 1), "b");
  EXPECT_EQ(console.bells, 0);
}

TEST(MainMenuOperations, EveryOptionOfTheMenuHasAnOperation) {
  for (const app::MainMenuOption& option : app::MainMenuOptions()) {
    EXPECT_NE(option.run, nullptr) << option.key;
    EXPECT_EQ(app::MainMenuOperation(option.key), option.run) << option.key;
  }
  for (char option : "abF0* " + Refused()) EXPECT_EQ(app::MainMenuOperation(option), nullptr) << option;
}

// A table of the menu's shape: its texts name its keys, and a row added to it
// shows on the menu and in the texts.
TEST(MainMenuOperations, ARowAddedToATableShowsAndIsNamedByThePromptAndMessages) {
  std::vector<app::MainMenuOption> options;
  for (char key : std::string_view("ABCDE123456"))
    options.push_back({key, static_cast<int16_t>(options.size() + 2), 1, "an option", app::MainMenuOptions()[0].run});
  const app::MainMenuTexts texts = app::MenuTexts(options);
  EXPECT_EQ(texts.prompt.view(), "Select option (A-E, 1-6, *):");
  EXPECT_EQ(texts.enterOption.view(), "Please enter option: A-E, 1-6, or *");
  EXPECT_EQ(texts.illegal.view(), "Illegal Entry - Please enter A-E, 1-6, or *");
  EXPECT_EQ(screen::KeyPastTheTable(options), '7');

  options.push_back({'7', 19, 7, "Lesson file summary", app::MainMenuOptions()[0].run});
  const app::MainMenuTexts grown = app::MenuTexts(options);
  EXPECT_EQ(grown.prompt.view(), "Select option (A-E, 1-7, *):");
  EXPECT_EQ(grown.enterOption.view(), "Please enter option: A-E, 1-7, or *");
  EXPECT_EQ(grown.illegal.view(), "Illegal Entry - Please enter A-E, 1-7, or *");
  EXPECT_NE(screen::FindOption(options, '7'), nullptr);
  EXPECT_EQ(screen::KeyPastTheTable(options), '8');

  session::Session s;
  s.lessonFileName = "abcl.kv3";
  const screen::ScreenForm form = app::BuildMainMenu(s, "", options);
  bool keyShown = false;
  bool labelShown = false;
  for (int i = 1; i <= form.itemCount; ++i) {
    const screen::FormItem& item = form.Item(i);
    keyShown = keyShown || (item.row == 19 && item.col == 7 && item.text == "7" && item.attr == s.screen.colors.emphasized);
    labelShown = labelShown || (item.row == 19 && item.col == 10 && item.text == "Lesson file summary");
    if (item.row == 22 && item.col == 1) {
      EXPECT_EQ(item.text, "Select option (A-E, 1-7, *):");
    }
  }
  EXPECT_TRUE(keyShown);
  EXPECT_TRUE(labelShown);
}

}  // namespace
}  // namespace apptest
