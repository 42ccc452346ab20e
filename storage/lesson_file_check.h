// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-file check of a lesson file held in memory: what the trainer makes
// sure of before it rewrites the file or keeps it as the backup.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <vector>

#include "platform/files/file_result_fwd.h"
#include "platform/files/open_checks.h"

namespace storage {

// The largest lesson file: block numbers are 16-bit.
inline constexpr int64_t kMaxLessonFileBytes = platform::kMaxBlockFileBytes;
inline constexpr int kMaxLessonFileBlocks = static_cast<int>(kMaxLessonFileBytes / 512);

// The damage of a file of `bytes` bytes when no lesson file can have that size
// ("size of 1 blocks"), checked before anything of it is read.
std::optional<std::string> LessonFileSizeDamage(int64_t bytes);

// What is wrong with the file ("size of 1 blocks", "word number 4 twice"), or
// nothing when it is sound: a size of whole blocks, 2 to 32767 of them; a sound
// header; entries in piles 1..14 with word numbers of 1..2000 each at most once
// and no negative counter; no unused entry before a used one; and no fewer used
// entries than the header's TotalWords. The header's BlockCount is not checked:
// a recount sets it. The one check of a whole lesson file: the trainer's
// sign-in and saves, the backup, --report and --undo all judge a file by it.
std::optional<std::string> LessonFileDamage(std::span<const uint8_t> bytes);

// The bytes of the lesson file a DOS name names, read only when its size is one
// a lesson file can have and given back only when they pass the whole-file
// check; otherwise the problem (a damaged file is number 200).
platform::FileResult<std::vector<uint8_t>> ReadSoundLessonFile(std::string_view fileName);

}  // namespace storage
