// SPDX-License-Identifier: GPL-3.0-or-later
// The pens a terminal draws PC attributes with, and the price of changing from
// one to another.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminal_cells.h"

namespace platform {

// The colours and attributes the terminal draws with.
struct Pen {
  int fg = -1;  // terminal colour numbers; -1 is the terminal's default
  int bg = -1;
  bool bold = false, blink = false, reverse = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The pen of every PC attribute on one terminal, with its colour strings
// formatted once.
class PenTable {
 public:
  explicit PenTable(const TerminalCaps& caps);

  Pen For(uint8_t attr) const { return pens_[attr]; }
  // Attributes, and the default colours, come back only by a reset.
  static bool NeedsReset(const std::optional<Pen>& current, const Pen& pen);
  // The attributes and colours `pen` adds to `current`, appended to `out`
  // unless it is null; their length.
  size_t Additions(const Pen& current, const Pen& pen, std::string* out) const;
  // What changing from `current` (unknown when empty) to `pen` costs.
  size_t Cost(const std::optional<Pen>& current, const Pen& pen) const;
  // The shortest string that changes the pen at all; 0 for none.
  size_t Step() const { return step_; }
  // Erasing gives cells of background `bg` (PC colour) that look right.
  bool ErasedCellsFit(int bg) const {
    const Pen wanted = For(paint::BlankAttr(bg));
    if (wanted.reverse) return false;
    // Without colour erase the cells take the default background.
    return backColorErase_ || wanted.bg < 0;
  }

 private:
  std::array<Pen, 256> pens_{};  // by PC attribute
  // The colour strings by terminal colour number.
  std::array<std::string, 16> foregrounds_, backgrounds_;
  std::string bold_, blink_, reverse_;
  size_t resetSize_ = 0;
  bool backColorErase_ = false;
  size_t step_ = 0;
};

}  // namespace platform
