// SPDX-License-Identifier: GPL-3.0-or-later
// The key decoder: ESC/ALT timing, control characters, typed Unicode to code page 437.
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/text/cp437.h"

namespace platform {
namespace {

constexpr char32_t kCtrlC = 3, kBackspace = 8, kTab = 9, kEscape = 27, kDelete = 127;

// ALT + A..Z by the PC's scan codes (the keyboard's row order, not the alphabet's).
constexpr std::array<uint8_t, 26> kAltLetterScanCodes{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

constexpr DecodedKey Key(uint8_t ch, uint8_t ext = 0) { return {DecodedKey::Kind::Key, {ch, ext}}; }
constexpr DecodedKey kEscapeKey = Key(0x1B);
constexpr DecodedKey kBell{DecodedKey::Kind::Bell, {}};

// ALT with a key that is neither a letter nor on the top row: the PC's pair
// where it has one, nothing otherwise.
std::optional<DecodedKey> AltChord(char32_t ch) {
  switch (ch) {
    case kBackspace:
    case kDelete: return Key(0, scan::kAltBackspace);
    case U'\r':
    case U'\n': return Key(0, scan::kAltEnter);
    case U',': return Key(0, scan::kAltComma);
    case U'.': return Key(0, scan::kAltPeriod);
    case U'/': return Key(0, scan::kAltSlash);
    case U'*': return Key(0, scan::kAltStar);
    case U' ': return Key(0x20);  // the PC gives the space's own code
    default: return std::nullopt;
  }
}

// Codes whose pair is a key to the editor: their glyphs typed as characters
// must not act as BACKSPACE, TAB, ENTER or ESC.
bool IsEditingKeyCode(uint8_t code) { return code == 0x08 || code == 0x09 || code == 0x0D || code == 0x1B; }

bool IsSequenceFinal(char32_t ch) { return ch >= 0x40 && ch <= 0x7E; }
bool IsSequenceMiddle(char32_t ch) { return ch >= 0x20 && ch <= 0x3F; }

}  // namespace

uint8_t AltKeyScanCode(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return kAltLetterScanCodes[ch - U'a'];
  if (ch >= U'A' && ch <= U'Z') return kAltLetterScanCodes[ch - U'A'];
  // The top row: ALT-1 .. ALT-9 are 78..80 (hex), ALT-0 81, ALT-- 82, ALT-= 83.
  if (ch >= U'1' && ch <= U'9') return static_cast<uint8_t>(0x78 + (ch - U'1'));
  if (ch == U'0') return 0x81;
  if (ch == U'-') return 0x82;
  if (ch == U'=') return 0x83;
  return 0;
}

KeyDecoder::KeyDecoder(std::vector<KeyBinding> bindings) : bindings_(std::move(bindings)) {}

std::optional<int64_t> KeyDecoder::Deadline() const {
  std::optional<int64_t> deadline;
  if (state_ != State::Idle) deadline = lastTimeMs_ + kEscapeWindowMs;
  if (bytesMissing_ > 0 && (!deadline || partialTimeMs_ + kEscapeWindowMs < *deadline))
    deadline = partialTimeMs_ + kEscapeWindowMs;
  return deadline;
}

void KeyDecoder::Tick(int64_t nowMs, std::vector<DecodedKey>& out) {
  if (state_ != State::Idle && nowMs - lastTimeMs_ >= kEscapeWindowMs) {
    if (state_ == State::Escape) out.push_back(kEscapeKey);
    if (state_ == State::EscapeO) out.push_back(Key(0, AltKeyScanCode(U'O')));
    // A lone "ESC [" is ALT-[, which the PC keyboard has no pair for.
    state_ = State::Idle;
  }
  if (bytesMissing_ > 0 && nowMs - partialTimeMs_ >= kEscapeWindowMs) DropPartialCharacter(out);
}

void KeyDecoder::DropPartialCharacter(std::vector<DecodedKey>& out) {
  if (bytesMissing_ == 0) return;
  bytesMissing_ = 0;
  out.push_back(kBell);
}

void KeyDecoder::FeedByte(uint8_t byte, int64_t timeMs, std::vector<DecodedKey>& out) {
  if (bytesMissing_ > 0 && (byte & 0xC0) == 0x80) {
    partial_ = partial_ << 6 | (byte & 0x3Fu);
    if (--bytesMissing_ > 0) return;
    // Over-long forms and surrogate halves are no characters: an over-long
    // ESC must not act as ESC.
    if (IsUtf8Character(partial_, partialLength_))
      Feed({TerminalInput::Kind::Character, static_cast<int32_t>(partial_), timeMs}, out);
    else
      out.push_back(kBell);
    return;
  }
  DropPartialCharacter(out);
  if (byte < 0x80) {
    Feed({TerminalInput::Kind::Character, byte, timeMs}, out);
    return;
  }
  const int length = Utf8Length(byte);
  if (length == 0) {  // a stray continuation byte, or one of another character set
    out.push_back(kBell);
    return;
  }
  partial_ = byte & (0x7Fu >> length);
  partialLength_ = length;
  bytesMissing_ = length - 1;
  partialTimeMs_ = timeMs;
}

void KeyDecoder::Feed(const TerminalInput& input, std::vector<DecodedKey>& out) {
  Tick(input.timeMs, out);
  if (input.kind == TerminalInput::Kind::Byte) {
    FeedByte(static_cast<uint8_t>(input.value), input.timeMs, out);
    return;
  }
  DropPartialCharacter(out);  // a key arrived in the middle of a character
  const bool isChar = input.kind == TerminalInput::Kind::Character;
  const auto ch = static_cast<char32_t>(input.value);
  switch (state_) {
    case State::Idle:
      break;
    case State::Escape:
      state_ = State::Idle;
      if (!isChar) {
        // BACKSPACE or ENTER as the terminal's key code: still an ALT chord.
        if (const DecodedKey* bound = Binding(input.value);
            bound != nullptr && bound->kind == DecodedKey::Kind::Key && bound->pair.ch != 0) {
          if (const std::optional<DecodedKey> chord = AltChord(bound->pair.ch)) out.push_back(*chord);
          return;
        }
        out.push_back(kEscapeKey);
        break;
      }
      if (ch == kTab) {  // the Linux console's Shift-TAB
        out.push_back(Key(0, scan::kShiftTab));
        return;
      }
      if (const uint8_t altScan = AltKeyScanCode(ch); altScan != 0 && ch != U'O') {
        out.push_back(Key(0, altScan));
        return;
      }
      // A key sequence the terminal description lacks is swallowed whole
      // rather than typed into a field as "[1;9A".
      if (ch == U'[' || ch == U'O') {
        state_ = ch == U'[' ? State::Sequence : State::EscapeO;
        lastTimeMs_ = input.timeMs;
        return;
      }
      if (ch == kEscape || ch == kCtrlC) {  // ESC pressed twice; a break always breaks
        out.push_back(kEscapeKey);
        break;
      }
      // Any other ALT chord is an extended key the screens ignore, or nothing:
      // it must never act as ESC, which would leave the screen.
      if (const std::optional<DecodedKey> chord = AltChord(ch)) out.push_back(*chord);
      return;
    case State::EscapeO:
      state_ = State::Idle;
      if (isChar && IsSequenceFinal(ch)) return;
      out.push_back(Key(0, AltKeyScanCode(U'O')));
      break;
    case State::Sequence:
      if (isChar && IsSequenceMiddle(ch)) {
        lastTimeMs_ = input.timeMs;
        return;
      }
      state_ = State::Idle;
      if (isChar && IsSequenceFinal(ch)) return;
      break;
  }
  FeedIdle(input, out);
}

void KeyDecoder::FeedIdle(const TerminalInput& input, std::vector<DecodedKey>& out) {
  if (input.kind == TerminalInput::Kind::Character) {
    FeedCharacter(static_cast<char32_t>(input.value), input.timeMs, out);
    return;
  }
  if (const DecodedKey* bound = Binding(input.value)) out.push_back(*bound);
  // Keys the program has no pair for are dropped, as the PC drops unknown scan codes.
}

const DecodedKey* KeyDecoder::Binding(int32_t code) const {
  const auto found =
      std::find_if(bindings_.begin(), bindings_.end(), [&](const KeyBinding& b) { return b.code == code; });
  return found == bindings_.end() ? nullptr : &found->key;
}

void KeyDecoder::FeedCharacter(char32_t ch, int64_t timeMs, std::vector<DecodedKey>& out) {
  if (ch == kCtrlC) {
    out.push_back({DecodedKey::Kind::Break, {}});
  } else if (ch == kEscape) {
    state_ = State::Escape;
    lastTimeMs_ = timeMs;
  } else if (ch == kBackspace || ch == kDelete) {
    out.push_back(Key(0x08));
  } else if (ch == 0) {
    out.push_back(kBell);  // (0,0) is no key at all
  } else if (ch < 0x80) {
    out.push_back(Key(static_cast<uint8_t>(ch)));
  } else {
    // Every glyph of the code page is its code (§ is 15h, as Ctrl-U gives),
    // except those of the editing keys: U+25CB is drawn for code 09, but
    // typing it must not act as TAB.
    const auto code = UnicodeToCp437(ch);
    if (code && *code != 0 && !IsEditingKeyCode(*code)) out.push_back(Key(*code));
    else out.push_back(kBell);
  }
}

}  // namespace platform
