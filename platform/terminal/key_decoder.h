// SPDX-License-Identifier: GPL-3.0-or-later
// Turns terminal input (characters and curses key codes, each with its arrival
// time) into the PC keyboard's (character, extended code) pairs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/console/console.h"
#include "platform/keys/keys.h"

namespace platform {

// An ESC followed within this time by a letter is ALT + that letter, and by
// TAB is Shift-TAB; otherwise the ESC key was pressed on its own. The bytes of
// one UTF-8 character arrive within it too.
inline constexpr int64_t kEscapeWindowMs = 25;

// The PC scan code of ALT + a letter, a digit, "-" or "="; 0 for any other character.
uint8_t AltKeyScanCode(char32_t ch);

struct TerminalInput {
  // Byte: one byte of the terminal's UTF-8 input, put together here so that a
  // byte that belongs to no character is a bell rather than lost keystrokes.
  enum class Kind : uint8_t { Character, KeyCode, Byte };
  Kind kind = Kind::Character;
  int32_t value = 0;  // a Unicode character, a curses key code, or a byte
  int64_t timeMs = 0;
};

struct DecodedKey {
  // Suspend and Continue come from signals, never from the decoder.
  enum class Kind : uint8_t { Key, Bell, Break, Resize, Suspend, Continue };
  Kind kind = Kind::Key;
  KeyPair pair{};
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// What one curses key code stands for; the terminal backend builds the table
// from the terminal's description.
struct KeyBinding {
  int32_t code = 0;
  DecodedKey key{};
};

class KeyDecoder {
 public:
  explicit KeyDecoder(std::vector<KeyBinding> bindings);

  void Feed(const TerminalInput& input, std::vector<DecodedKey>& out);
  // Time passed without input: an ESC left waiting becomes the ESC key.
  void Tick(int64_t nowMs, std::vector<DecodedKey>& out);
  // When Tick must be called at the latest; nothing while no ESC waits.
  std::optional<int64_t> Deadline() const;

 private:
  enum class State : uint8_t { Idle, Escape, EscapeO, Sequence };
  void FeedIdle(const TerminalInput& input, std::vector<DecodedKey>& out);
  void FeedCharacter(char32_t ch, int64_t timeMs, std::vector<DecodedKey>& out);
  void FeedByte(uint8_t byte, int64_t timeMs, std::vector<DecodedKey>& out);
  void DropPartialCharacter(std::vector<DecodedKey>& out);
  const DecodedKey* Binding(int32_t code) const;  // nullptr for a code without a pair

  std::vector<KeyBinding> bindings_;
  State state_ = State::Idle;
  int64_t lastTimeMs_ = 0;
  // A UTF-8 character under way: its value so far and the bytes still to come.
  char32_t partial_ = 0;
  int partialLength_ = 0;
  int bytesMissing_ = 0;
  int64_t partialTimeMs_ = 0;
};

}  // namespace platform
