// Saving a file whole: the new bytes go to a file beside it, are flushed to the
// disk and renamed over it, and the folder is flushed, so that an interruption
// leaves the old file or the new one, never a mix.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace report {

// Saves `bytes` as the file a DOS name names (matched case-insensitively, as
// every file name is). Returns 0, or the result number of the failure; a file
// nobody may write is refused with 5, as the trainer refuses it.
int SaveWholeFile(std::string_view dosName, std::span<const uint8_t> bytes);

}  // namespace report
