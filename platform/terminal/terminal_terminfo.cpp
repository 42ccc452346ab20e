// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the terminal description: control strings, colours and key codes.
#include "platform/terminal/terminal_terminfo.h"

#include <curses.h>
#include <fcntl.h>
#include <unistd.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

bool Present(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

DecodedKey Extended(uint8_t ext) { return {DecodedKey::Kind::Key, {0, ext}}; }

// The ctrl keys by their extended terminfo names; xterm's sequences stand in
// where a description lacks them (screen-256color does).
struct CtrlKey {
  const char* name;
  std::string_view xtermSequence;
  uint8_t ext;
};
constexpr std::array<CtrlKey, 5> kCtrlKeys{{
    {"kPRV5", "\x1b[5;5~", scan::kCtrlPgUp},
    {"kNXT5", "\x1b[6;5~", scan::kCtrlPgDn},
    {"kLFT5", "\x1b[1;5D", scan::kCtrlLeft},
    {"kRIT5", "\x1b[1;5C", scan::kCtrlRight},
    {"kEND5", "\x1b[1;5F", scan::kCtrlEnd},
}};

int UnusedKeyCode() {
  for (int code = KEY_MAX + 1; code < KEY_MAX + 4096; ++code) {
    char* bound = keybound(code, 0);
    if (bound == nullptr) return code;
    std::free(bound);
  }
  return 0;
}

int CodeFor(const CtrlKey& key) {
  const std::string sequence = Capability(key.name);
  if (!sequence.empty()) {
    const int code = key_defined(sequence.c_str());
    if (code > 0) return code;
  }
  const std::string xterm(key.xtermSequence);
  if (const int code = key_defined(xterm.c_str()); code > 0) return code;
  const int code = UnusedKeyCode();
  if (code == 0 || define_key(xterm.c_str(), code) != OK) return 0;
  return code;
}

// Cursor keys in both the normal and the application form: a terminal whose
// keypad mode did not take still sends the normal form. Then the forms tmux
// sends for HOME, END, Shift-TAB and F1-F5 whatever TERM says (users often
// set xterm-256color inside it), which the Linux console and xterm partly share.
struct AlternativeKey {
  std::string_view sequence;
  int code;
};
constexpr std::array<AlternativeKey, 20> kAlternativeKeys{{
    {"\x1b[A", KEY_UP}, {"\x1b[B", KEY_DOWN}, {"\x1b[C", KEY_RIGHT}, {"\x1b[D", KEY_LEFT},
    {"\x1b[H", KEY_HOME}, {"\x1b[F", KEY_END}, {"\x1bOA", KEY_UP}, {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT}, {"\x1bOD", KEY_LEFT}, {"\x1bOH", KEY_HOME}, {"\x1bOF", KEY_END},
    {"\x1b[1~", KEY_HOME}, {"\x1b[4~", KEY_END}, {"\x1b[Z", KEY_BTAB}, {"\x1bOP", KEY_F(1)},
    {"\x1bOQ", KEY_F(2)}, {"\x1bOR", KEY_F(3)}, {"\x1bOS", KEY_F(4)}, {"\x1b[15~", KEY_F(5)},
}};

// A description may name such a sequence under a key of its own (linux has
// kcbt2=\E[Z); that key then stands for the same pair.
void BindAlternativeKeys(std::vector<KeyBinding>& bindings) {
  for (const AlternativeKey& key : kAlternativeKeys) {
    const std::string sequence(key.sequence);
    const int code = key_defined(sequence.c_str());
    if (code == 0) define_key(sequence.c_str(), key.code);
    if (code <= 0 || code == key.code) continue;
    const auto target = std::find_if(bindings.begin(), bindings.end(),
                                     [&](const KeyBinding& b) { return b.code == key.code; });
    if (target != bindings.end()) bindings.push_back({code, target->key});
  }
}

}  // namespace

std::string Capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return Present(s) ? WithoutPadding(s) : std::string{};
}

TerminalCaps ReadTerminalCaps(bool utf8) {
  TerminalCaps caps;
  caps.utf8 = utf8;
  const int colors = tigetnum(const_cast<char*>("colors"));
  caps.foreground = Capability("setaf");
  caps.background = Capability("setab");
  caps.colors = colors >= 8 && !caps.foreground.empty() && !caps.background.empty() ? colors : 0;
  caps.backColorErase = tigetflag(const_cast<char*>("bce")) > 0;
  caps.lastCellScrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
  caps.clear = Capability("clear");
  caps.clearToLineEnd = Capability("el");
  caps.eraseChars = Capability("ech");
  caps.cursorTo = Capability("cup");
  caps.cursorHome = Capability("home");
  caps.carriageReturn = Capability("cr");
  caps.cursorForward = Capability("cuf");
  caps.cursorBack = Capability("cub");
  caps.cursorUp = Capability("cuu");
  caps.cursorDown = Capability("cud");
  caps.cursorForward1 = Capability("cuf1");
  caps.cursorBack1 = Capability("cub1");
  caps.cursorUp1 = Capability("cuu1");
  caps.cursorDown1 = Capability("cud1");
  caps.columnAddress = Capability("hpa");
  caps.rowAddress = Capability("vpa");
  caps.resetAttributes = Capability("sgr0");
  caps.bold = Capability("bold");
  caps.blink = Capability("blink");
  caps.reverse = Capability("rev");
  caps.lineDrawingOn = Capability("smacs");
  caps.lineDrawingOff = Capability("rmacs");
  const std::string pairs = Capability("acsc");
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(pairs[i]);
    if (letter < caps.lineDrawing.size()) caps.lineDrawing[letter] = pairs[i + 1];
  }
  return caps;
}

std::optional<TerminalCaps> DescribeTerminalType(const std::string& type, bool utf8) {
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int error = 0;
  TERMINAL* const inUse = cur_term;
  const bool found = setupterm(const_cast<char*>(type.c_str()), devNull, &error) == OK;
  if (devNull >= 0) close(devNull);
  if (!found) return std::nullopt;
  TerminalCaps caps = ReadTerminalCaps(utf8);
  // The description read here goes again; the terminal in use stays.
  if (TERMINAL* const described = set_curterm(inUse); described != inUse) del_curterm(described);
  return caps;
}

std::vector<KeyBinding> ReadKeyBindings() {
  std::vector<KeyBinding> bindings{
      {KEY_UP, Extended(scan::kUp)},       {KEY_DOWN, Extended(scan::kDown)},
      {KEY_LEFT, Extended(scan::kLeft)},   {KEY_RIGHT, Extended(scan::kRight)},
      {KEY_HOME, Extended(scan::kHome)},   {KEY_END, Extended(scan::kEnd)},
      {KEY_IC, Extended(scan::kIns)},      {KEY_DC, Extended(scan::kDel)},
      {KEY_PPAGE, Extended(scan::kPgUp)},  {KEY_NPAGE, Extended(scan::kPgDn)},
      {KEY_BTAB, Extended(scan::kShiftTab)},
      // The keypad's corners where a terminal reports them as such.
      {KEY_A1, Extended(scan::kHome)},     {KEY_A3, Extended(scan::kPgUp)},
      {KEY_C1, Extended(scan::kEnd)},      {KEY_C3, Extended(scan::kPgDn)},
      {KEY_F(11), Extended(scan::kF11)},   {KEY_F(12), Extended(scan::kF12)},
      {KEY_BACKSPACE, {DecodedKey::Kind::Key, {0x08, 0}}},
      {KEY_ENTER, {DecodedKey::Kind::Key, {0x0D, 0}}},
      {KEY_RESIZE, {DecodedKey::Kind::Resize, {}}},
  };
  for (int f = 1; f <= 10; ++f)
    bindings.push_back({KEY_F(f), Extended(static_cast<uint8_t>(scan::kF1 + f - 1))});
  BindAlternativeKeys(bindings);
  for (const CtrlKey& key : kCtrlKeys)
    if (const int code = CodeFor(key); code > 0) bindings.push_back({code, Extended(key.ext)});
  return bindings;
}

}  // namespace platform
