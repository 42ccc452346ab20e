// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the word data file and the two indexes of a folder agree with each other.
#pragma once

#include <string>
#include <vector>

namespace vocab {

struct CheckResult {
  int wordCount = 0;
  std::vector<std::string> problems;  // empty when the files agree
};

CheckResult CheckVocabulary(const std::string& dir);

}  // namespace vocab
