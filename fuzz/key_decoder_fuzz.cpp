// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: random terminal input (bytes, characters, key codes) with random
// time gaps through the key decoder; every key it gives must be a pair the PC
// keyboard could give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

using platform::DecodedKey;
using platform::KeyDecoder;
using platform::TerminalInput;

constexpr int32_t kFirstCode = 256;

std::vector<platform::KeyBinding> Bindings() {
  std::vector<platform::KeyBinding> bindings;
  namespace scan = platform::scan;
  for (uint8_t ext : {scan::kF1, scan::kF10, scan::kUp, scan::kDown, scan::kLeft, scan::kRight, scan::kCtrlPgUp,
                      scan::kCtrlPgDn, scan::kCtrlLeft, scan::kCtrlRight, scan::kCtrlEnd})
    bindings.push_back({kFirstCode + static_cast<int32_t>(bindings.size()), {DecodedKey::Kind::Key, {0, ext}}});
  bindings.push_back({kFirstCode + 100, {DecodedKey::Kind::Key, {0x08, 0}}});
  bindings.push_back({kFirstCode + 101, {DecodedKey::Kind::Resize, {}}});
  return bindings;
}

std::set<uint8_t> ValidExtendedCodes(const std::vector<platform::KeyBinding>& bindings) {
  namespace scan = platform::scan;
  std::set<uint8_t> codes{scan::kShiftTab,  scan::kAltBackspace, scan::kAltEnter, scan::kAltComma,
                          scan::kAltPeriod, scan::kAltSlash,     scan::kAltStar};
  for (char32_t ch = U' '; ch <= U'~'; ++ch) codes.insert(platform::AltKeyScanCode(ch));
  for (const auto& b : bindings) codes.insert(b.key.pair.ext);
  codes.erase(0);
  return codes;
}

void Check(const std::vector<DecodedKey>& keys, const std::set<uint8_t>& validExt) {
  for (const DecodedKey& key : keys) {
    if (key.kind != DecodedKey::Kind::Key) {
      if (key.pair != platform::KeyPair{}) std::abort();
      continue;
    }
    const bool ordinary = key.pair.ch != 0 && key.pair.ext == 0;
    const bool extended = key.pair.ch == 0 && validExt.count(key.pair.ext) == 1;
    if (!ordinary && !extended) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<platform::KeyBinding> bindings = Bindings();
  static const std::set<uint8_t> validExt = ValidExtendedCodes(bindings);
  KeyDecoder decoder(bindings);
  std::vector<DecodedKey> keys;
  int64_t now = 0;
  size_t i = 0;
  // Each step: one byte of kind and time gap (0-63 ms), then its value bytes.
  while (i < size) {
    const uint8_t step = data[i++];
    now += step & 0x3F;
    keys.clear();
    switch (step >> 6) {
      case 0:  // a byte of UTF-8 input, or of anything else
        if (i < size) decoder.Feed({TerminalInput::Kind::Byte, data[i++], now}, keys);
        break;
      case 1: {  // any 24-bit character value
        int32_t value = 0;
        for (int k = 0; k < 3 && i < size; ++k) value = value << 8 | data[i++];
        decoder.Feed({TerminalInput::Kind::Character, value, now}, keys);
        break;
      }
      case 2:  // a key code, bound or not
        if (i < size) decoder.Feed({TerminalInput::Kind::KeyCode, kFirstCode + data[i++] % 128, now}, keys);
        break;
      default:
        decoder.Tick(now, keys);
    }
    Check(keys, validExt);
    if (const auto deadline = decoder.Deadline(); deadline && (*deadline <= now - 64 || *deadline > now + 64))
      std::abort();
  }
  keys.clear();
  decoder.Tick(now + 1000, keys);
  Check(keys, validExt);
  if (decoder.Deadline()) std::abort();  // nothing may wait for ever
  return 0;
}
