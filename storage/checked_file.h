// Block-file steps each followed by the file-result check, as every data file
// operation does them; a failure ends the program inside the step.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/dos_files.h"
#include "storage/bytes.h"

namespace storage {

using Block = std::array<uint8_t, kBlockSize>;

void OpenChecked(platform::BlockFile& file, std::string_view name,
                 platform::OpenMode mode = platform::OpenMode::ReadWrite);
void CreateChecked(platform::BlockFile& file, std::string_view name);
// Opens or creates for a whole save (BlockFile::OpenForSave, CreateForSave).
void OpenForSaveChecked(platform::BlockFile& file, std::string_view name);
void CreateForSaveChecked(platform::BlockFile& file, std::string_view name);
// Seeks to the block, then reads or writes it.
void ReadBlockChecked(platform::BlockFile& file, int block, Block& data);
void WriteBlockChecked(platform::BlockFile& file, int block, const Block& data);
int SizeInBlocksChecked(platform::BlockFile& file);
void CloseChecked(platform::BlockFile& file);

}  // namespace storage
