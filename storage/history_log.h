// The history log (user name + "h.kv3"): dated 80-column event lines, appended to.
#pragma once

#include <string>
#include <string_view>

namespace storage {

// Appends the finished line to the log `fileName`; creates the file with its
// five header lines first (the last naming `userName`) when it does not exist.
void AppendHistory(std::string_view fileName, std::string_view userName, std::string_view line);

// Builds event lines: a copy of 80 blanks into which texts are inserted at
// 1-based columns (pushing the rest right), then cut back to 80.
std::string InsertAt(std::string line, int column, std::string_view text);

}  // namespace storage
