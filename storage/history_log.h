// SPDX-License-Identifier: GPL-3.0-or-later
// The history log (user name + "h.kv3"): dated 80-column event lines, appended to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_result_fwd.h"
#include "storage/history_hold.h"

namespace storage {

// The largest history log the progress report reads (a piece at a time): 64 MB,
// some 800,000 lines, far more than a lifetime of lessons writes.
inline constexpr int64_t kMaxHistoryLogBytes = int64_t{64} << 20;

// Appends the finished line to the log `fileName`; creates the file with its
// five header lines first (the last naming `userName`) when it does not exist.
// The file is born whole and each line lands whole or not at all. A failure is
// held in `hold` while it is holding (and success returned).
platform::FileResult<> AppendHistory(std::string_view fileName, std::string_view userName, std::string_view line,
                                     HistoryFailureHold* hold = nullptr);

// Builds event lines: a copy of 80 blanks into which texts are inserted at
// 1-based columns (pushing the rest right), then cut back to 80.
std::string InsertAt(std::string line, int column, std::string_view text);

}  // namespace storage
