// SPDX-License-Identifier: GPL-3.0-or-later
// Curses as a measured peer of the painter: the same video memory written
// into a curses screen for a terminal type and brought out by its update,
// into a counting sink instead of a terminal.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/console/console.h"

namespace screen_tour {

class CursesPeer {
 public:
  // Nothing works when the terminal type is unknown: Ready() says so.
  explicit CursesPeer(const std::string& terminalType);
  ~CursesPeer();
  CursesPeer(const CursesPeer&) = delete;
  CursesPeer& operator=(const CursesPeer&) = delete;

  bool Ready() const;
  // Writes the screen's changed rows into the curses screen (not timed).
  void Write(const platform::VideoMemory& screen);
  // Curses' update of the terminal (what the benchmarks time).
  void Update();
  // The bytes sent since the last call.
  size_t TakeSent();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace screen_tour
