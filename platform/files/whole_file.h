// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file writes: a file's new bytes go to a temporary file beside it, are
// flushed and renamed over the old one, so an interruption leaves the old file
// or the new one and never a mix; appends are whole or cut back.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Makes `bytes` the whole content of the file at `path` (a link only as the
// link rule of open_checks.h allows, to the file it names): written to a
// temporary file in the same folder, flushed, renamed over the old file, then
// the folder flushed. A new file is born the
// same way, so a failed creation leaves nothing. The old file's permissions are
// kept. SIGINT, SIGTERM, SIGHUP and SIGQUIT wait until the commit is over.
// Returns 0 or the result number of the failure; on a failure the old file (or
// no file) stays and the temporary file is removed. Anything but a regular file
// at `path` is refused with 5.
[[nodiscard]] int WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

// Appends `bytes` to the existing regular file at `path` whole or not at all: a
// short or failed write cuts the file back to its old length. Returns 0 or the
// result number.
[[nodiscard]] int AppendWholeFile(const std::string& path, std::span<const uint8_t> bytes);

// Test seam: `hook(step)` runs before each system call that changes the disk in
// a commit or append, steps counted from 1 within that commit; null removes it.
using DiskStepHook = void (*)(int step);
void SetDiskStepHookForTesting(DiskStepHook hook);

}  // namespace platform
