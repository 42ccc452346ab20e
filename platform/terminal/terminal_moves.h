// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor moves of one terminal and their prices: each parameterized move
// formatted once, the counted and addressed moves priced ahead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/terminal/terminal_caps.h"

namespace platform {

// The parameterized moves (and the erase, priced as they are).
enum class MoveCap : uint8_t { To, Forward, Back, Up, Down, Column, Row, Erase };

class CursorMoves {
 public:
  explicit CursorMoves(const TerminalCaps& caps);

  // The string of a move: To takes the row and column from 0, the counted
  // moves and the erase a count, Column and Row a place from 0; empty where
  // the terminal lacks it.
  const std::string& Move(MoveCap cap, int a, int b = 0) const;
  // The length of a move along a row or a column; SIZE_MAX without it.
  size_t Cost(MoveCap cap, int n) const { return costs_[static_cast<size_t>(cap)][static_cast<size_t>(n)]; }
  // The bytes that take the cursor from row `from` to row `to` in its column
  // (`afterReturn`: right after a carriage return); nothing is sent when `out`
  // is null. SIZE_MAX when impossible.
  size_t Vertical(int from, int to, bool afterReturn, std::string* out) const;
  // Cost of a forward move by address or count, not printing through.
  size_t ForwardCost(int from, int to) const;
  // No move along `row` to `to` from `from`, or from a cell before it, costs fewer bytes.
  size_t MoveFloor(int row, int from, int to) const;
  // The shortest erase of any count.
  size_t EraseFloor() const { return eraseFloor_; }

  // A one-step move repeated `count` times, appended to `out` unless it is
  // null; SIZE_MAX without the step.
  static size_t Repeated(const std::string& step, int count, std::string* out);

 private:
  TerminalCaps caps_;  // the strings the moves are made of
  mutable std::array<std::vector<std::optional<std::string>>, 8> moves_;
  std::array<std::array<size_t, kScreenCols + 1>, 8> costs_{};  // by MoveCap, then count or place
  // The shortest forward move by a count of at least n.
  std::array<size_t, kScreenCols + 1> forwardFloors_{};
  size_t eraseFloor_ = 0;
};

}  // namespace platform
