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
  int64_t size = 0;       // the file's size when it was opened
  bool tooLarge = false;  // larger than the caller allows: nothing was read
};

// Reads the file a DOS name ("b:annal.kv3") names; a missing file is error 2.
// Only a regular file is read (5 for anything else, at once, never waiting on a
// FIFO), a link only by the link rule, and only when it holds at most
// `maxBytes`, which is checked before any of it is read.
FileRead ReadWholeFile(std::string_view dosName, int64_t maxBytes);

}  // namespace platform
