// Whole-file saves of the data files the program writes in one piece: the new
// bytes go into a file beside the old one, are flushed to the disk and renamed
// over it, so an interruption leaves the old file or the new one, never a mix.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace storage {

// Replaces the DOS-named file (created when missing) by `bytes`. A failure is
// a file error and ends the program; the old file then stays as it was.
void ReplaceFileWhole(std::string_view dosName, std::span<const uint8_t> bytes);

}  // namespace storage
