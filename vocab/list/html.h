// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a cell written in HTML, as the flashcard programs store their fields.
#pragma once

#include <string>
#include <string_view>

namespace vocab {

// Tags removed (the contents of <style> and <script> with them), <br>, <div>, <p> and <li> read as a blank, entities decoded
// (every named entity of HTML5, &#39; &#xe9;), and every run of blanks made one blank, as a
// browser shows it. An unknown entity stays as written. UTF-8 in and out.
std::string HtmlToText(std::string_view html);

}  // namespace vocab
