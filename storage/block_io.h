// SPDX-License-Identifier: GPL-3.0-or-later
// The block steps every data file operation takes: a seek to a block followed
// by its read or write, each returning the first failure of the two.
#pragma once

#include <array>
#include <cstdint>

#include "platform/files/dos_files.h"
#include "storage/bytes.h"

namespace storage {

using Block = std::array<uint8_t, kBlockSize>;

platform::FileResult<> ReadBlockAt(platform::BlockFile& file, int block, Block& data);
platform::FileResult<> WriteBlockAt(platform::BlockFile& file, int block, const Block& data);

}  // namespace storage
