// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the words of a built word data file back into records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/word_record.h"

namespace vocab {

struct LoadedWords {
  storage::WordFileHeader header;
  std::vector<storage::WordRecord> words;
};

// Reads the header and the records of the word data file of dir; refuses a file
// whose blocks cannot hold its word count.
std::optional<LoadedWords> LoadWordFile(const std::string& dir, std::string& error);

}  // namespace vocab
