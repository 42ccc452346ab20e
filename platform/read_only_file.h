// Whole files read without ever opening them for writing, so that looking at a
// learner's files can never change them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/file_result.h"

namespace platform {

// Reads the file a DOS name ("b:annal.kv3") names; a missing file is error 2.
FileResult<std::vector<uint8_t>> ReadWholeFile(std::string_view dosName);

}  // namespace platform
