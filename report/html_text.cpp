// SPDX-License-Identifier: GPL-3.0-or-later
// Escaping for the HTML page.
#include "report/html_text.h"

#include "platform/text/cp437.h"

namespace report {

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        // Control characters have no place in a page; a stored text may hold one.
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return out;
}

std::string HtmlOfCp437(std::string_view cp437) { return HtmlEscaped(platform::Cp437ToUtf8(cp437)); }

}  // namespace report
