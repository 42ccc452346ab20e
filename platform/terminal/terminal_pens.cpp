// SPDX-License-Identifier: GPL-3.0-or-later
// The PC attributes as a terminal's colours and attributes, and the prices of
// changing them.
#include "platform/terminal/terminal_pens.h"

#include <vector>

namespace platform {
namespace {

// PC colour order differs from the ANSI one: blue/red and cyan/brown swap.
constexpr std::array<int, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

Pen MakePen(const TerminalCaps& caps, uint8_t attr) {
  const int fg = attr & 0x0F;
  const int bg = paint::Background(attr);
  Pen pen;
  pen.blink = (attr & 0x80) != 0 && !caps.blink.empty();
  if (caps.colors >= 16) {
    // The low three bits pick the colour and bit 3 moves it to the bright half: PC colour 14 is 6
    // + 8, which becomes 3 + 8 = 11.
    pen.fg = kPcToAnsi[static_cast<size_t>(fg & 7)] + (fg & 8);
    pen.bg = kPcToAnsi[static_cast<size_t>(bg)];
  } else if (caps.colors >= 8) {
    pen.fg = kPcToAnsi[static_cast<size_t>(fg & 7)];
    pen.bg = kPcToAnsi[static_cast<size_t>(bg)];
    pen.bold = (fg & 8) != 0 && !caps.bold.empty();  // bright colours are bold here
  } else {
    // Both colours stay -1 here, so Additions sends no colour strings for these pens.
    pen.bold = (fg & 8) != 0 && !caps.bold.empty();
    pen.reverse = bg != 0 && !caps.reverse.empty();
  }
  return pen;
}

}  // namespace

PenTable::PenTable(const TerminalCaps& caps)
    : bold_(caps.bold),
      blink_(caps.blink),
      reverse_(caps.reverse),
      resetSize_(caps.resetAttributes.size()),
      backColorErase_(caps.backColorErase) {
  for (size_t attr = 0; attr < pens_.size(); ++attr) pens_[attr] = MakePen(caps, static_cast<uint8_t>(attr));
  for (int colour = 0; colour < static_cast<int>(foregrounds_.size()); ++colour) {
    foregrounds_[static_cast<size_t>(colour)] = Parameterized(caps.foreground, colour);
    backgrounds_[static_cast<size_t>(colour)] = Parameterized(caps.background, colour);
  }
  std::vector<const std::string*> penStrings{&caps.bold, &caps.blink, &caps.reverse, &caps.resetAttributes};
  for (size_t colour = 0; colour < foregrounds_.size(); ++colour) {
    penStrings.push_back(&foregrounds_[colour]);
    // MakePen takes backgrounds straight from kPcToAnsi, so none is above 7 and the higher strings
    // must not lower the step.
    if (colour < 8) penStrings.push_back(&backgrounds_[colour]);
  }
  // Empty strings are skipped because they change nothing; step_ stays 0 if all are empty. The
  // reset counts too, as a change may consist of it alone.
  for (const std::string* string : penStrings)
    if (!string->empty() && (step_ == 0 || string->size() < step_)) step_ = string->size();
}

bool PenTable::NeedsReset(const std::optional<Pen>& current, const Pen& pen) {
  return !current || (current->bold && !pen.bold) || (current->blink && !pen.blink) ||
         (current->reverse && !pen.reverse) || (pen.fg < 0 && current->fg >= 0) || (pen.bg < 0 && current->bg >= 0);
}

// Only switches things on: whatever `current` has and `pen` lacks stays, so a caller must first
// rule that out with NeedsReset or start from Pen{}.
size_t PenTable::Additions(const Pen& current, const Pen& pen, std::string* out) const {
  size_t bytes = 0;
  auto send = [&](const std::string& s) {
    bytes += s.size();
    if (out) *out += s;
  };
  if (pen.bold && !current.bold) send(bold_);
  if (pen.blink && !current.blink) send(blink_);
  if (pen.reverse && !current.reverse) send(reverse_);
  if (pen.fg >= 0 && pen.fg != current.fg) send(foregrounds_[static_cast<size_t>(pen.fg)]);
  if (pen.bg >= 0 && pen.bg != current.bg) send(backgrounds_[static_cast<size_t>(pen.bg)]);
  return bytes;
}

size_t PenTable::Cost(const std::optional<Pen>& current, const Pen& pen) const {
  if (current && *current == pen) return 0;
  // A reset also drops what both pens share, so it is paid for again: going from bold 7 on 4 to
  // plain 7 on 4 costs the reset and both colour strings.
  if (NeedsReset(current, pen)) return resetSize_ + Additions(Pen{}, pen, nullptr);
  // `current` holds a pen here, since NeedsReset is true for an unknown one.
  return Additions(*current, pen, nullptr);
}

}  // namespace platform
