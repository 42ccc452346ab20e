// Block-file steps followed by CheckFileResult.
#include "storage/checked_file.h"

#include "storage/file_errors.h"

namespace storage {

void OpenChecked(platform::BlockFile& file, std::string_view name) {
  file.Open(name);
  CheckFileResult();
}

void CreateChecked(platform::BlockFile& file, std::string_view name) {
  file.Create(name);
  CheckFileResult();
}

void OpenForSaveChecked(platform::BlockFile& file, std::string_view name) {
  file.OpenForSave(name);
  CheckFileResult();
}

void CreateForSaveChecked(platform::BlockFile& file, std::string_view name) {
  file.CreateForSave(name);
  CheckFileResult();
}

void ReadBlockChecked(platform::BlockFile& file, int block, Block& data) {
  file.Seek(block);
  CheckFileResult();
  file.Read(data);
  CheckFileResult();
}

void WriteBlockChecked(platform::BlockFile& file, int block, const Block& data) {
  file.Seek(block);
  CheckFileResult();
  file.Write(data);
  CheckFileResult();
}

int SizeInBlocksChecked(platform::BlockFile& file) {
  const int blocks = file.SizeInBlocks();
  CheckFileResult();
  return blocks;
}

void CloseChecked(platform::BlockFile& file) {
  file.Close();
  CheckFileResult();
}

}  // namespace storage
