// SPDX-License-Identifier: GPL-3.0-or-later
// A block read or written at its place.
#include "storage/block_io.h"

#include "platform/files/file_result.h"

namespace storage {

platform::FileResult<> ReadBlockAt(platform::BlockFile& file, int block, Block& data) {
  if (platform::FileResult<> sought = file.Seek(block); !sought) return sought;
  return file.Read(data);
}

platform::FileResult<> WriteBlockAt(platform::BlockFile& file, int block, const Block& data) {
  if (platform::FileResult<> sought = file.Seek(block); !sought) return sought;
  return file.Write(data);
}

}  // namespace storage
