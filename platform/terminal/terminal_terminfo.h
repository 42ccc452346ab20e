// SPDX-License-Identifier: GPL-3.0-or-later
// What the current terminal description (set up by curses) offers: the output
// control strings and the curses key codes of the keys the program reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_output.h"

namespace platform {

// A string capability of the description, padding removed; empty when it has none.
std::string Capability(const char* name);
TerminalCaps ReadTerminalCaps(bool utf8);
// The caps of a terminal type without a terminal (for measuring the output);
// nothing when the type is unknown.
std::optional<TerminalCaps> DescribeTerminalType(const std::string& type, bool utf8);
// Binds the ctrl-cursor keys, and the other forms some keys arrive in, where
// the description lacks them, so call once, after curses has started with the
// keypad on.
std::vector<KeyBinding> ReadKeyBindings();

}  // namespace platform
