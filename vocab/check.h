// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the word data file and the two indexes of a folder agree with each other.
#pragma once

#include <string>
#include <vector>

namespace vocab {

struct CheckResult {
  int wordCount = 0;
  std::vector<std::string> problems;  // empty when the files agree
  // Indexes that can be read but do not match a whole word file: not damage,
  // since the trainer rebuilds them from it on their next use.
  std::vector<std::string> outOfDate;
};

CheckResult CheckVocabulary(const std::string& dir);

}  // namespace vocab
