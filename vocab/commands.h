// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the vocabulary tool; each takes the arguments after its name and returns the exit status.
#pragma once

#include <span>
#include <string_view>

namespace vocab {

int RunBuild(std::span<const std::string_view> args);
int RunExport(std::span<const std::string_view> args);
int RunCheck(std::span<const std::string_view> args);

}  // namespace vocab
