// SPDX-License-Identifier: GPL-3.0-or-later
// The PC keyboard's key pairs: every key the program names, in one place, with
// a name table that key scripts (tests, benchmarks) spell keys by.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A key press as the PC keyboard gives it: an ordinary key is (character, 0),
// a key without a character is (0, extended scan code).
struct KeyPair {
  uint8_t ch = 0;
  uint8_t ext = 0;
  friend bool operator==(const KeyPair&, const KeyPair&) = default;
};

// Extended codes of the keys the program acts on.
namespace scan {
inline constexpr uint8_t kShiftTab = 0x0F, kAltQ = 0x10, kAltH = 0x23, kF1 = 0x3B, kF2 = 0x3C, kF10 = 0x44;
inline constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
inline constexpr uint8_t kCtrlLeft = 0x73, kCtrlRight = 0x74, kCtrlEnd = 0x75, kCtrlPgDn = 0x76;
inline constexpr uint8_t kCtrlPgUp = 0x84, kF11 = 0x85, kF12 = 0x86;
// ALT chords of keys that are neither letters nor on the top row; screens ignore them.
inline constexpr uint8_t kAltBackspace = 0x0E, kAltEnter = 0x1C, kAltComma = 0x33, kAltPeriod = 0x34;
inline constexpr uint8_t kAltSlash = 0x35, kAltStar = 0x37;
}  // namespace scan

constexpr KeyPair ExtendedPair(uint8_t code) { return {0, code}; }

namespace keys {
inline constexpr KeyPair kEnter{0x0D, 0};
inline constexpr KeyPair kBackspace{0x08, 0};
inline constexpr KeyPair kTab{0x09, 0};
inline constexpr KeyPair kEscape{0x1B, 0};
inline constexpr KeyPair kAsterisk{0x2A, 0};
inline constexpr KeyPair kPound{0x23, 0};
inline constexpr KeyPair kShiftTab = ExtendedPair(scan::kShiftTab);
inline constexpr KeyPair kUp = ExtendedPair(scan::kUp);
inline constexpr KeyPair kDown = ExtendedPair(scan::kDown);
inline constexpr KeyPair kLeft = ExtendedPair(scan::kLeft);
inline constexpr KeyPair kRight = ExtendedPair(scan::kRight);
inline constexpr KeyPair kHome = ExtendedPair(scan::kHome);
inline constexpr KeyPair kEnd = ExtendedPair(scan::kEnd);
inline constexpr KeyPair kInsert = ExtendedPair(scan::kIns);
inline constexpr KeyPair kDelete = ExtendedPair(scan::kDel);
inline constexpr KeyPair kCtrlLeft = ExtendedPair(scan::kCtrlLeft);
inline constexpr KeyPair kCtrlRight = ExtendedPair(scan::kCtrlRight);
inline constexpr KeyPair kCtrlEnd = ExtendedPair(scan::kCtrlEnd);
inline constexpr KeyPair kF1 = ExtendedPair(scan::kF1);
inline constexpr KeyPair kF2 = ExtendedPair(scan::kF2);
inline constexpr KeyPair kF10 = ExtendedPair(scan::kF10);
inline constexpr KeyPair kAltH = ExtendedPair(scan::kAltH);
inline constexpr KeyPair kAltQ = ExtendedPair(scan::kAltQ);
inline constexpr KeyPair kPageDown = ExtendedPair(scan::kPgDn);
inline constexpr KeyPair kPageUp = ExtendedPair(scan::kPgUp);
inline constexpr KeyPair kCtrlPageUp = ExtendedPair(scan::kCtrlPgUp);
inline constexpr KeyPair kCtrlPageDown = ExtendedPair(scan::kCtrlPgDn);
}  // namespace keys

struct NamedKey {
  std::string_view name;
  KeyPair key;
};

// The names key scripts write between angle brackets, e.g. "<PGDN>".
inline constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"ENTER", keys::kEnter},     {"BS", keys::kBackspace},      {"TAB", keys::kTab},
    {"ESC", keys::kEscape},      {"STAB", keys::kShiftTab},     {"UP", keys::kUp},
    {"DOWN", keys::kDown},       {"LEFT", keys::kLeft},         {"RIGHT", keys::kRight},
    {"HOME", keys::kHome},       {"END", keys::kEnd},           {"INS", keys::kInsert},
    {"DEL", keys::kDelete},      {"CLEFT", keys::kCtrlLeft},    {"CRIGHT", keys::kCtrlRight},
    {"CEND", keys::kCtrlEnd},    {"F1", keys::kF1},             {"F10", keys::kF10},
    {"ALTH", keys::kAltH},       {"ALTQ", keys::kAltQ},         {"PGDN", keys::kPageDown},
    {"PGUP", keys::kPageUp},     {"CPGUP", keys::kCtrlPageUp},  {"CPGDN", keys::kCtrlPageDown},
    {"F2", keys::kF2},
}};

constexpr std::optional<KeyPair> KeyNamed(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

}  // namespace platform
