// Whether the word data file and the two indexes of a folder agree with each other.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/word_record.h"

namespace vocab {

// No vocabulary file is anywhere near this size; a larger one is not read.
inline constexpr size_t kLargestFile = 1 << 22;

struct LoadedWords {
  storage::WordFileHeader header;
  std::vector<storage::WordRecord> words;
};

// Reads the header and the records of the word data file of dir; refuses a file
// whose blocks cannot hold its word count.
std::optional<LoadedWords> LoadWordFile(const std::string& dir, std::string& error);

struct CheckResult {
  int wordCount = 0;
  std::vector<std::string> problems;  // empty when the files agree
};

CheckResult CheckVocabulary(const std::string& dir);

}  // namespace vocab
