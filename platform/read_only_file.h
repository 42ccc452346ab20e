// Whole files read without ever opening them for writing, so that looking at a
// learner's files can never change them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file_result.h"

namespace platform {

// Reads the file a DOS name ("b:annal.kv3") names; a missing file is error 2.
FileResult<std::vector<uint8_t>> ReadWholeFile(std::string_view dosName);

// Reads the file a piece at a time, each piece given to `piece` as it is read,
// in memory that does not grow with the file.
FileResult<> ReadFileInPieces(std::string_view dosName, const std::function<void(std::span<const uint8_t>)>& piece);

}  // namespace platform
