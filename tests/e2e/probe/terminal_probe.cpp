// SPDX-License-Identifier: GPL-3.0-or-later
// Test driver for the terminal backend: draws a screen of glyphs and colours,
// then shows each key pair it reads. ESC ends it, ALT-Q quits as quick quit
// does (DONE stays), ALT-X crashes it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console/console.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal.h"

namespace {

using platform::KeyPair;

constexpr int kKeyRow = 12;
constexpr int kHistoryRow = 13;

std::string Hex(uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[value >> 4], kDigits[value & 15]};
}

void DrawTestScreen() {
  platform::SetTextAttr(0x07);
  platform::ClearScreen();
  platform::SetTextAttr(0x1F);
  platform::PutChars(" KELVARON TERMINAL PROBE ");
  // Every code, 64 to a row, on rows 3 to 6.
  platform::SetTextAttr(0x07);
  for (int code = 0; code < 256; ++code) {
    platform::MoveCursor(3 + code / 64, 1 + code % 64);
    platform::PutChars(std::string(1, static_cast<char>(code)));
  }
  // Row 8: foregrounds 0-15 on black; row 9: backgrounds 0-7, then a blinking cell.
  for (int fg = 0; fg < 16; ++fg) {
    platform::MoveCursor(8, 1 + fg);
    platform::SetTextAttr(static_cast<uint8_t>(fg));
    platform::PutChars(std::string(1, static_cast<char>('A' + fg)));
  }
  for (int bg = 0; bg < 8; ++bg) {
    platform::MoveCursor(9, 1 + bg);
    platform::SetTextAttr(static_cast<uint8_t>(bg << 4 | 0x0F));
    platform::PutChars(std::string(1, static_cast<char>('a' + bg)));
  }
  platform::MoveCursor(9, 10);
  platform::SetTextAttr(0x8E);
  platform::PutChars("B");
  platform::SetTextAttr(0x20);
  platform::MoveCursor(10, 1);
  platform::PutChars("\xC9\xCD\xCD\xCB\xCD\xCD\xBB \x18\x19\x1A\x1B \x82\xA4\x81\x80");
  platform::SetTextAttr(0x07);
  platform::MoveCursor(kKeyRow, 1);
  platform::PutChars("KEY -- --");
}

void ShowKey(KeyPair key, int count) {
  platform::SetTextAttr(0x07);
  platform::MoveCursor(kKeyRow, 1);
  platform::PutChars("KEY " + Hex(key.ch) + " " + Hex(key.ext) + "  COUNT " + std::to_string(count) + "   ");
  const int slot = (count - 1) % 13;
  platform::MoveCursor(kHistoryRow, 1 + slot * 6);
  platform::PutChars(Hex(key.ch) + ":" + Hex(key.ext) + " ");
  platform::MoveCursor(kKeyRow, 1);
}

}  // namespace

int main() {
  std::string whyNot;
  if (!platform::StartTerminal(whyNot)) {
    std::fprintf(stderr, "kelvaron-probe: %s\n", whyNot.c_str());
    return 1;
  }
  DrawTestScreen();
  for (int count = 1;; ++count) {
    const KeyPair key = platform::ReadKeyPair();
    if (key == KeyPair{0x1B, 0}) platform::ExitProgram(0);
    if (key == KeyPair{0, platform::scan::kAltQ}) {
      platform::SetTextAttr(0x02);
      platform::ClearScreen();
      platform::MoveCursor(12, 38);
      platform::PutChars("DONE");
      platform::MoveCursor(12, 38);
      platform::ExitProgram(0, true);
    }
    if (key == KeyPair{0, platform::AltKeyScanCode(U'x')}) std::abort();
    ShowKey(key, count);
  }
}
