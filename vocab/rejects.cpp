// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the rejects as tab-separated cells, quoted where a cell holds what would split it.
#include "vocab/rejects.h"

#include <array>

#include "vocab/list/fields.h"

namespace vocab {
namespace {

constexpr std::array<std::string_view, 4> kReasonNames{"too long", "empty", "outside code page 437", "cloze"};

// Quoted when it holds a tab, a line end or a quote, or starts as a comment line would.
std::string Cell(std::string_view text, bool first) {
  if (text.find_first_of("\t\r\n\"") == std::string_view::npos && !(first && text.starts_with('#')))
    return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string CountRejects(const WordList& list) {
  std::array<size_t, kReasonNames.size()> counts{};
  for (const Reject& reject : list.rejects) ++counts[static_cast<size_t>(reject.reason)];
  std::string text;
  for (size_t k = 0; k < counts.size(); ++k)
    if (counts[k] > 0) text += (text.empty() ? "" : ", ") + std::to_string(counts[k]) + " " + std::string(kReasonNames[k]);
  return text;
}

Bytes RejectsFile(const WordList& list, std::string_view sourceName) {
  std::string text = "#separator:tab\n#html:";
  text += list.html ? "true\n#columns:" : "false\n#columns:";
  for (const FieldInfo& field : kFields) text += std::string(field.key) + "\t";
  text += "reason\n";
  for (const Reject& reject : list.rejects) {
    for (size_t k = 0; k < kFields.size(); ++k) text += Cell(reject.fields[k], k == 0) + "\t";
    const std::string place = list.place ? list.place(reject.at)
                                         : std::to_string(reject.at.line) + ":" + std::to_string(reject.at.column);
    text += Cell(std::string(sourceName) + ":" + place + ": " + reject.message, false) + "\n";
  }
  return Bytes(text.begin(), text.end());
}

}  // namespace vocab
