// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor moves of a terminal, formatted once, and the prices of moving.
#include "platform/terminal/terminal_moves.h"

#include <algorithm>
#include <cstdlib>

#include "platform/terminal/terminal_cells.h"

namespace platform {

using paint::kImpossible;

CursorMoves::CursorMoves(const TerminalCaps& caps) : caps_(caps) {
  // The prices of the moves along a row or a column, looked up on every cell drawn.
  // A move up or down, or to a row, goes no further than the rows: formatting
  // the rest would only slow the start.
  for (const MoveCap cap : {MoveCap::Forward, MoveCap::Back, MoveCap::Up, MoveCap::Down, MoveCap::Column, MoveCap::Row}) {
    const bool vertical = cap == MoveCap::Up || cap == MoveCap::Down || cap == MoveCap::Row;
    for (int n = 0; n <= kScreenCols; ++n) {
      const std::string* move = vertical && n > kScreenRows ? nullptr : &Move(cap, n);
      costs_[static_cast<size_t>(cap)][static_cast<size_t>(n)] = !move || move->empty() ? kImpossible : move->size();
    }
  }
  forwardFloors_.back() = Cost(MoveCap::Forward, kScreenCols);
  for (int n = kScreenCols - 1; n >= 0; --n)
    forwardFloors_[static_cast<size_t>(n)] = std::min(forwardFloors_[static_cast<size_t>(n) + 1], Cost(MoveCap::Forward, n));
  eraseFloor_ = kImpossible;
  for (int n = 1; n <= kScreenCols; ++n)
    if (const std::string& erase = Move(MoveCap::Erase, n); !erase.empty()) eraseFloor_ = std::min(eraseFloor_, erase.size());
}

const std::string& CursorMoves::Move(MoveCap cap, int a, int b) const {
  auto& cache = moves_[static_cast<size_t>(cap)];
  const size_t size = cap == MoveCap::To ? kScreenRows * kScreenCols : kScreenCols + 1;
  if (cache.empty()) cache.resize(size);
  const size_t i = cap == MoveCap::To ? static_cast<size_t>(a * kScreenCols + b) : static_cast<size_t>(a);
  if (!cache[i]) {
    switch (cap) {
      case MoveCap::To: cache[i] = Parameterized(caps_.cursorTo, a, b); break;
      case MoveCap::Forward: cache[i] = Parameterized(caps_.cursorForward, a); break;
      case MoveCap::Back: cache[i] = Parameterized(caps_.cursorBack, a); break;
      case MoveCap::Up: cache[i] = Parameterized(caps_.cursorUp, a); break;
      case MoveCap::Down: cache[i] = Parameterized(caps_.cursorDown, a); break;
      case MoveCap::Column: cache[i] = Parameterized(caps_.columnAddress, a); break;
      case MoveCap::Row: cache[i] = Parameterized(caps_.rowAddress, a); break;
      case MoveCap::Erase: cache[i] = Parameterized(caps_.eraseChars, a); break;
    }
  }
  return *cache[i];
}

size_t CursorMoves::Repeated(const std::string& step, int count, std::string* out) {
  if (step.empty()) return kImpossible;
  if (out)
    for (int i = 0; i < count; ++i) *out += step;
  return step.size() * static_cast<size_t>(count);
}

size_t CursorMoves::Vertical(int from, int to, bool afterReturn, std::string* out) const {
  if (from == to) return 0;
  const int count = std::abs(to - from);
  const MoveCap countedCap = to > from ? MoveCap::Down : MoveCap::Up;
  const std::string& step = to > from ? caps_.cursorDown1 : caps_.cursorUp1;
  // A line feed may also return the carriage: only right after a return does
  // it land where asked.
  const bool stepFits = !step.empty() && (afterReturn || step != "\n");
  const size_t stepCost = stepFits ? Repeated(step, count, nullptr) : kImpossible;
  const size_t countedCost = Cost(countedCap, count);
  const size_t rowCost = Cost(MoveCap::Row, to - 1);
  const size_t best = std::min({stepCost, countedCost, rowCost});
  if (out && best != kImpossible) {
    if (best == stepCost) Repeated(step, count, out);
    else if (best == countedCost) *out += Move(countedCap, count);
    else *out += Move(MoveCap::Row, to - 1);
  }
  return best;
}

size_t CursorMoves::ForwardCost(int from, int to) const {
  if (from >= to) return 0;
  const std::string& counted = Move(MoveCap::Forward, to - from);
  const std::string& column = Move(MoveCap::Column, to - 1);
  return std::min({counted.empty() ? kImpossible : counted.size(), column.empty() ? kImpossible : column.size(),
                   Repeated(caps_.cursorForward1, to - from, nullptr)});
}

size_t CursorMoves::MoveFloor(int row, int from, int to) const {
  if (to <= from) return 0;
  // Over `cells` cells along the row: printing through costs a byte a cell at
  // least; the counted moves cost no less from further back.
  const auto along = [&](size_t cells) {
    size_t least = std::min({cells, forwardFloors_[cells], Cost(MoveCap::Column, to - 1)});
    if (!caps_.cursorForward1.empty()) least = std::min(least, caps_.cursorForward1.size() * cells);
    return least;
  };
  size_t floor = along(static_cast<size_t>(to - from));
  if (!caps_.carriageReturn.empty())
    floor = std::min(floor, caps_.carriageReturn.size() + along(static_cast<size_t>(to - 1)));
  const std::string& absolute =
      (row == 1 && to == 1 && !caps_.cursorHome.empty()) ? caps_.cursorHome : Move(MoveCap::To, row - 1, to - 1);
  if (!absolute.empty()) floor = std::min(floor, absolute.size());
  return floor;
}

}  // namespace platform
