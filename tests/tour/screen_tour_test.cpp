// SPDX-License-Identifier: GPL-3.0-or-later
// The painter over the program's real screen tour, held to curses' bytes and
// to its own repaint on every change (bytes only: they do not depend on the
// machine), and replayed through a terminal emulator cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_terminfo.h"
#include "tests/support/curses_peer.h"
#include "tests/support/screen_tour.h"
#ifdef KELVARON_HAVE_VTERM
#include "tests/support/vterm_screen.h"
#endif

namespace {

TEST(ScreenTour, EveryChangeCostsNoMoreThanCursesSendsOrItsRepaint) {
  const std::optional<platform::TerminalCaps> caps = platform::DescribeTerminalType("xterm-256color", true);
  if (!caps) GTEST_SKIP() << "no terminfo entry for xterm-256color";
  screen_tour::CursesPeer curses("xterm-256color");
  ASSERT_TRUE(curses.Ready());
  const std::vector<screen_tour::Change> tour = screen_tour::RecordTour();
  // The tour reaches every kind of screen it means to.
  std::vector<std::string> names;
  for (const auto& change : tour) names.push_back(change.name);
  for (const char* expected : {"sign-in -> main menu", "main menu -> DISPLAY MENU", "word listing: PGDN",
                               "main menu -> LESSON CONTROL OPTIONS", "colour grid: DOWN", "colour grid: UP",
                               "review -> drill question", "drill question -> verdict"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

  platform::ScreenPainter painter(*caps);
#ifdef KELVARON_HAVE_VTERM
  screen_test::VtermScreen terminal;
#endif
  for (const auto& change : tour) {
    SCOPED_TRACE(change.name);
    size_t bytes = 0, cursesBytes = 0;
    std::string out;
    for (size_t u = 0; u < change.updates.size(); ++u) {
      const platform::VideoMemory& update = change.updates[u];
      out.clear();
      painter.Paint(update, out);
      bytes += out.size();
#ifdef KELVARON_HAVE_VTERM
      terminal.Feed(out);
      ASSERT_EQ(terminal.Mismatch(update, *caps, caps->lastCellScrolls), "") << "update " << u + 1;
#endif
      curses.Write(update);
      curses.Update();
      cursesBytes += curses.TakeSent();
      // Each screen shown, also one shown on the way (a flush before a long
      // step), costs no more than drawing it afresh.
      platform::ScreenPainter fresh(*caps);
      std::string repaint;
      fresh.Paint(update, repaint);
      EXPECT_LE(out.size(), repaint.size()) << "update " << u + 1 << " of " << change.updates.size();
    }
    EXPECT_LE(bytes, cursesBytes);
  }
}

}  // namespace
