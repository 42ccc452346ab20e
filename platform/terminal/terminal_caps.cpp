// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal control strings as the painter sends them: padding removed,
// parameters filled in.
#include "platform/terminal/terminal_caps.h"

#include <term.h>

namespace platform {

std::string WithoutPadding(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

std::string Parameterized(const std::string& capability, int a, int b) {
  if (capability.empty()) return {};
  // tiparm takes a writable string on some curses versions; it does not change it.
  const char* s = tiparm(const_cast<char*>(capability.c_str()), a, b);
  return s ? WithoutPadding(s) : std::string{};
}

}  // namespace platform
