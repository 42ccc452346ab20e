// SPDX-License-Identifier: GPL-3.0-or-later
// The key-help screen as the real terminal shows it: box lines, accented letters, columns, colours.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/text/cp437.h"
#include "tests/e2e/harness.h"

namespace {

namespace fs = std::filesystem;

// Turns code points into the UTF-8 in which the screen rows are compared.
std::string Utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) platform::AppendUtf8(out, c);
  return out;
}

// An 80-column row of blanks with the texts put at their columns, in UTF-8.
std::string RowWith(std::initializer_list<std::pair<int, std::u32string_view>> texts) {
  // Built from 32-bit characters, so that one element is one column. In UTF-8 a box line or
  // accented letter takes several bytes and would shift whatever follows it.
  std::u32string row(80, U' ');
  // Columns count from 1, so column 15 is index 14. As many blanks are replaced as the text is
  // long, which keeps the row at 80 as long as the text ends by column 80.
  for (const auto& [col, text] : texts) row.replace(static_cast<size_t>(col - 1), text.size(), text);
  return Utf8(row);
}

class KeyHelpTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kelvaron_e2e_keyhelp_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The single quotes keep each path one shell argument even when it contains blanks.
    const std::string command = std::string("'") + e2e::BuildPath("kelvaron-vocab") + "' build '" +
                                std::string(KELVARON_SOURCE_DIR) + "/data/ostrel.tsv' --dir '" +
                                folder_.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }
  // Runs after a failed test too. The terminal session is local to the test body, so it is already
  // gone when its working folder is removed.
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(KeyHelpTerminal, TheWholeScreenAtItsColumns) {
  e2e::ProgramOptions options;
  options.path = e2e::BuildPath("kelvaron");
  options.workingDir = folder_.string();
  e2e::PtySession app(options);
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.WaitForReady());
  app.SendKeys("\x1bOP");  // F1
  ASSERT_TRUE(app.WaitForReady());

  // The widths add up to 78 columns: 1 + 43 + 1 + 32 + 1. That puts the divider at column 45 and
  // the right edge at column 78, the columns the rows between use as well.
  const std::u32string top = U"╔" + std::u32string(43, U'═') + U"╤" + std::u32string(32, U'═') + U"╗";
  const std::u32string bottom = U"╚" + std::u32string(43, U'═') + U"╧" + std::u32string(32, U'═') + U"╝";
  // One entry for each of the 25 screen rows, blank ones included; the loop below takes want[row -
  // 1], so an entry added or dropped shifts all that follow.
  const std::string want[] = {
      RowWith({{15, U"KEY ASSIGNMENTS (unless otherwise specified on current screen)"}}),
      RowWith({}),
      RowWith({{1, U"ARROWs"}, {15, U"Move left/right within current item, or up/down one item."}}),
      RowWith({{1, U"CTRL-ARROWs"}, {15, U"Move left/right one word."}}),
      RowWith({{1, U"TABs"}, {15, U"Move to next/previous item."}}),
      RowWith({{1, U"HOME"}, {15, U"Move to beginning of current item."}}),
      RowWith({{1, U"END"}, {15, U"Move to end of text in current item."}}),
      RowWith({}),
      RowWith({{1, U"INSert"}, {15, U"Toggle insert mode; characters will be inserted at cursor."}}),
      RowWith({{1, U"DELete"}, {15, U"Delete one character (at cursor)."}}),
      RowWith({{1, U"BACKSPACE"}, {15, U"Move left 1 character, deleting what was there."}}),
      RowWith({{1, U"CTRL-END"}, {15, U"Delete to end of item (from cursor)."}}),
      RowWith({}),
      RowWith({{1, U"ALT-H"}, {15, U"Show this screen for key definitions."}}),
      RowWith({{1, U"ALT-Q"}, {15, U"Quick quit.  Immediately back to DOS."}}),
      RowWith({}),
      RowWith({{1, top}}),
      RowWith({{1, U"║"}, {3, U"KEY"}, {8, U"USED AFTER"}, {27, U"CHANGES IT TO"}, {45, U"│"}, {47, U"KEY"},
               {52, U"USED AFTER"}, {64, U"CHANGES IT TO"}, {78, U"║"}}),
      RowWith({{1, U"║"}, {4, U"/"}, {8, U"a,e,i,o,u,E"}, {27, U"á,é,í,ó,ú,É"}, {45, U"│"}, {48, U"@"},
               {52, U"a,A"}, {64, U"å,Å"}, {78, U"║"}}),
      RowWith({{1, U"║"}, {4, U"\\"}, {8, U"a,e,i,o,u"}, {27, U"à,è,ì,ò,ù"}, {45, U"│"}, {48, U"%"},
               {52, U"c,C"}, {64, U"ç,Ç"}, {78, U"║"}}),
      RowWith({{1, U"║"}, {4, U"^"}, {8, U"a,e,i,o,u"}, {27, U"â,ê,î,ô,û"}, {45, U"│"}, {48, U"~"},
               {52, U"n,N"}, {64, U"ñ,Ñ"}, {78, U"║"}}),
      RowWith({{1, U"║"}, {4, U":"}, {8, U"a,e,i,o,u,A,O,U,y"}, {27, U"ä,ë,ï,ö,ü,Ä,Ö,Ü,ÿ"}, {45, U"│"},
               {48, U"_"}, {52, U"a,o"}, {64, U"ª,º"}, {78, U"║"}}),
      RowWith({{1, bottom}}),
      RowWith({{23, U"Hit any key to return."}}),
      RowWith({}),
  };
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(app.Text(row), want[row - 1]) << "row " << row;

  // Before sign-in the colours are the defaults: key names light green, the rest green.
  for (auto [row, col, attr] : {std::tuple{3, 1, 0x0A}, {19, 4, 0x0A}, {22, 48, 0x0A}, {1, 15, 0x02},
                                {19, 8, 0x02}, {17, 1, 0x02}, {24, 23, 0x02}}) {
    EXPECT_EQ(app.CellAt(row, col).fg, attr & 0x0F) << row << "/" << col;
    // No mask is needed for the background, since the attributes listed are all below 0x80: 0x0A
    // gives foreground 10 on background 0.
    EXPECT_EQ(app.CellAt(row, col).bg, attr >> 4) << row << "/" << col;
  }
  // The prompt on this row ends at column 44, so the cursor does not rest directly behind it.
  EXPECT_EQ(app.Cursor(), (e2e::CursorPosition{24, 70}));

  app.SendKeys("x");  // any key goes back to the sign-in form
  ASSERT_TRUE(app.WaitForReady());
  // The prompt is 40 characters long with its closing blank. They are plain ASCII, so cutting by
  // bytes here is the same as cutting by columns.
  EXPECT_EQ(app.Text(16).substr(0, 40), "Enter your name (7 characters maximum): ");
  // ESC followed by q is how the terminal sends ALT-Q; leaving this way from the sign-in form has
  // to give exit status 0.
  app.SendKeys("\x1bq");
  EXPECT_EQ(app.WaitForExit(), 0);
}

}  // namespace
