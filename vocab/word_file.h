// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the words of a built word data file back into records.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "storage/word_record.h"

namespace vocab {

struct LoadedWords {
  storage::WordFileHeader header;
  std::vector<storage::WordRecord> words;
};

// Byte offsets of the fields within a record, in column order.
inline constexpr std::array<size_t, 7> kFieldOffsets{0, 10, 19, 40, 61, 112, 165};

// Reads the header and the records of the word data file of dir; refuses a file
// whose blocks cannot hold its word count or a record with a field's length
// byte above its capacity, as the check tells them.
std::optional<LoadedWords> LoadWordFile(const std::string& dir, std::string& error);

}  // namespace vocab
