// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a data file safely: never blocking on a FIFO or device, never
// following a link out of its folder, never reading more than a format allows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Block numbers are 16-bit, so no file of 512-byte blocks the program uses is
// larger than 32767 blocks; a larger one is never read into memory.
inline constexpr int64_t kMaxBlockFileBytes = int64_t{32767} * 512;

// Where a file of the program really is, by the link rule: a name that is no
// link is itself; a link is followed only when the link and the regular file it
// names both belong to the user running the program and that file lies in the
// link's own folder or a folder below it. Any other link is refused with 5, so
// a link planted in a shared folder, or one to a file elsewhere, is never
// written through. `error` is 0 when `path` may be used.
struct LinkTarget {
  std::string path;
  int error = 0;
};
LinkTarget FollowLinkRule(const std::string& path);

// Opens a regular file by the link rule without ever blocking: a FIFO, device,
// socket or folder is refused with 5 before it could hang. `flags` are open(2)
// flags (O_CREAT makes a missing file, never through a link). Returns the
// descriptor (blocking again once open), or -1 with `result` set.
int OpenDataFile(const std::string& path, int flags, int& result);

// Whether the file a DOS name names can be saved whole (WriteWholeFile): 0 when
// its folder takes new files and the file, if it exists, may be written;
// otherwise the result number the save would fail with (5, or 150 on a
// read-only disk).
int WholeSaveRefusal(std::string_view dosName);

// The size of the regular file a DOS name names (by the link rule), or -1 when
// there is none; leaves no result, so a check may ask it before any file call.
int64_t DosFileSize(std::string_view dosName);

// The size of the regular file open on `fd`, or -1.
int64_t OpenFileSize(int fd);

}  // namespace platform
