// SPDX-License-Identifier: GPL-3.0-or-later
// The curses peer: colour pairs for the 128 PC colour pairs, glyphs as wide
// characters, output into a memory file whose growth is the bytes sent.
#include "tests/support/curses_peer.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/text/cp437.h"

namespace screen_tour {
namespace {

// PC colour order differs from the ANSI one: blue/red and cyan/brown swap.
constexpr std::array<short, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

struct CursesPeer::State {
  FILE* out = nullptr;
  FILE* in = nullptr;
  SCREEN* screen = nullptr;
  off_t sent = 0;
};

CursesPeer::CursesPeer(const std::string& terminalType) : state_(std::make_unique<State>()) {
  // The wide-character curses writes UTF-8 only in a UTF-8 locale; the size
  // comes from the environment, as there is no terminal to ask.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  setenv("LINES", std::to_string(platform::kScreenRows).c_str(), 1);
  setenv("COLUMNS", std::to_string(platform::kScreenCols).c_str(), 1);
  const int fd = memfd_create("curses-peer", MFD_CLOEXEC);
  if (fd < 0) return;
  state_->out = fdopen(fd, "w");
  state_->in = std::fopen("/dev/null", "r");
  if (!state_->out || !state_->in) return;
  state_->screen = newterm(terminalType.c_str(), state_->out, state_->in);
  if (!state_->screen) return;
  set_term(state_->screen);
  start_color();
  for (int attr = 0; attr < 128; ++attr) {
    const int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    init_pair(static_cast<short>(attr + 1), static_cast<short>(kPcToAnsi[static_cast<size_t>(fg & 7)] + (fg & 8)),
              kPcToAnsi[static_cast<size_t>(bg)]);
  }
  raw();
  noecho();
  std::fflush(state_->out);
  struct stat st{};
  fstat(fd, &st);
  state_->sent = st.st_size;
}

CursesPeer::~CursesPeer() {
  if (state_->screen) {
    endwin();
    delscreen(state_->screen);
  }
  if (state_->out) std::fclose(state_->out);
  if (state_->in) std::fclose(state_->in);
}

bool CursesPeer::Ready() const { return state_->screen != nullptr; }

void CursesPeer::Write(const platform::VideoMemory& screen) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (!screen.RowChanged(row)) continue;
    for (int col = 1; col <= platform::kScreenCols; ++col) {
      const platform::Cell& cell = screen.at(row, col);
      const wchar_t glyph[2] = {cell.ch == 0 ? L' ' : static_cast<wchar_t>(platform::Cp437ToUnicode(cell.ch)), 0};
      cchar_t wide{};
      setcchar(&wide, glyph, (cell.attr & 0x80) ? A_BLINK : A_NORMAL, static_cast<short>((cell.attr & 0x7F) + 1),
               nullptr);
      // The bottom-right cell is stored although curses reports it cannot move past it.
      mvwadd_wch(stdscr, row - 1, col - 1, &wide);
    }
  }
  wmove(stdscr, screen.cursorRow - 1, screen.cursorCol - 1);
}

void CursesPeer::Update() {
  wnoutrefresh(stdscr);
  doupdate();
}

size_t CursesPeer::TakeSent() {
  std::fflush(state_->out);
  struct stat st{};
  fstat(fileno(state_->out), &st);
  const size_t bytes = static_cast<size_t>(st.st_size - state_->sent);
  state_->sent = st.st_size;
  return bytes;
}

}  // namespace screen_tour
