// Block-file steps followed by CheckFileResult.
#include "storage/checked_file.h"

#include "storage/file_errors.h"

namespace storage {

// Pairs each BlockFile step with a CheckFileResult call that gets the file's name, so control
// returns to the caller only when the step succeeded. Callers therefore get no status to test.
void OpenChecked(platform::BlockFile& file, std::string_view name, platform::OpenMode mode) {
  file.Open(name, mode);
  CheckFileResult(file.Name());
}

void CreateChecked(platform::BlockFile& file, std::string_view name) {
  file.Create(name);
  CheckFileResult(file.Name());
}

void OpenForSaveChecked(platform::BlockFile& file, std::string_view name) {
  file.OpenForSave(name);
  CheckFileResult(file.Name());
}

void CreateForSaveChecked(platform::BlockFile& file, std::string_view name) {
  file.CreateForSave(name);
  CheckFileResult(file.Name());
}

void ReadBlockChecked(platform::BlockFile& file, int block, Block& data) {
  file.Seek(block);
  // The seek is checked on its own, before the transfer, so a failed seek can't lead to a read at
  // the wrong position.
  CheckFileResult(file.Name());
  file.Read(data);
  CheckFileResult(file.Name());
}

void WriteBlockChecked(platform::BlockFile& file, int block, const Block& data) {
  file.Seek(block);
  CheckFileResult(file.Name());
  file.Write(data);
  CheckFileResult(file.Name());
}

int SizeInBlocksChecked(platform::BlockFile& file) {
  // Held in a local so the check runs before the caller can use the count.
  const int blocks = file.SizeInBlocks();
  CheckFileResult(file.Name());
  return blocks;
}

void CloseChecked(platform::BlockFile& file) {
  file.Close();
  CheckFileResult(file.Name());
}

}  // namespace storage
