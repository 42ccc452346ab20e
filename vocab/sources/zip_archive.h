// SPDX-License-Identifier: GPL-3.0-or-later
// One member of a zip archive in memory, read whole up to a size bound (libzip).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vocab {

struct ZipMember {
  bool found = false;
  std::vector<uint8_t> bytes;
};

// The member named name of the archive, or found = false when it has none;
// nullopt with the reason in `error` when the bytes are no zip archive, or the
// member is damaged or larger than maxBytes (whatever size its entry claims).
std::optional<ZipMember> ReadZipMember(std::span<const uint8_t> archive, std::string_view name, size_t maxBytes,
                                       std::string& error);

}  // namespace vocab
