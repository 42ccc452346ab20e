// SPDX-License-Identifier: GPL-3.0-or-later
// Texts made safe for an HTML page or an SVG drawing inside it.
#pragma once

#include <string>
#include <string_view>

namespace report {

// UTF-8 text with &, <, >, " and ' written as character references.
std::string HtmlEscaped(std::string_view utf8);
// A text of the system (code page 437), converted and escaped.
std::string HtmlOfCp437(std::string_view cp437);

}  // namespace report
