// Whole files read without ever opening them for writing, so that looking at a
// learner's files can never change them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct FileRead {
  int error = 0;  // a result number of the file layer; 0 when read
  std::vector<uint8_t> bytes;
};

// Reads the file a DOS name ("b:annal.kv3") names; a missing file is error 2.
FileRead ReadWholeFile(std::string_view dosName);

}  // namespace platform
