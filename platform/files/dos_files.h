// SPDX-License-Identifier: GPL-3.0-or-later
// DOS-style files on Linux: drive letters, case-insensitive names, files of
// 512-byte blocks and text files of CR LF lines. Every call gives back its
// outcome: success, or the problem naming the result number and the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_result_fwd.h"

namespace platform {

inline constexpr size_t kDosBlockSize = 512;

// Result numbers of the file layer (the full table and its messages are storage's).
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoPathNotFound = 3;
inline constexpr int kIoTooManyOpenFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoInvalidHandle = 6;
inline constexpr int kIoInvalidAccessCode = 12;
inline constexpr int kIoInvalidDrive = 15;
inline constexpr int kIoRenameAcrossDrives = 17;
inline constexpr int kIoReadPastEnd = 100;
inline constexpr int kIoDiskFull = 101;
inline constexpr int kIoNotOpen = 103;
inline constexpr int kIoWriteProtected = 150;
inline constexpr int kIoDriveNotReady = 152;
inline constexpr int kIoSeekError = 156;
inline constexpr int kIoDeviceWriteFault = 160;
inline constexpr int kIoDeviceReadFault = 161;
inline constexpr int kIoHardwareFailure = 162;

// The result number for a C library errno (reading or writing tells EIO apart).
int IoResultFromErrno(int err, bool writing = false);

// Test seam: the n-th counted file call from now (n = 1 the next) fails with
// `number` and does nothing else. n <= 0 cancels. Counted calls are the block
// and text file calls and the whole-file writes below, and the printer's;
// FindFile is not one.
void FailFileCallForTesting(int n, int number);
// Used by the counted calls: 0 when this call proceeds, else the number it
// fails with under the test seam.
[[nodiscard]] int SimulatedFailure();

// A DOS name ("b:abcl.kv3", "KELDATA.KV3") resolved to a Linux path. Without a
// drive the name is in the current folder; drive X is the folder named by
// KELVARON_DRIVE_X. The file name matches an existing entry of its folder
// case-insensitively (an exact match first); `exists` tells whether one did, and
// `path` then names it, otherwise the name as given in that folder.
// Two or more entries that match only ignoring case, none exactly, are refused
// with 5 (`exists` true, `clash` naming two of them).
// Refused names give `error`: a drive that is not a letter or has no variable 15,
// a drive whose folder is missing 152 (as a drive without its disk), and a name
// holding "/", "\" or NUL, "." or "..", or no name at all, 3.
struct DosPath {
  std::string path;
  bool exists = false;
  int error = 0;
  std::string clash;
};
DosPath ResolveDosName(std::string_view name);

// Shared files kept in another folder than the current one: a name without a
// drive that matches one of `names` (as DOS matches names) is looked for in
// `folder`. An empty folder sends every name back to the current folder.
void RouteFilesToFolder(std::vector<std::string> names, std::string folder);

// A learner's own files kept in another folder than the current one: a name
// without a drive whose stem (the name before its extension) matches one of
// `stems` is looked for in `folder`. An empty folder keeps them in the current
// folder. The shared files' route above wins over this one.
void RouteLearnerFiles(std::vector<std::string> stems, std::string folder);

// Whether `folder` holds an entry that matches `name` as DOS matches names.
bool FolderHoldsFile(const std::string& folder, std::string_view name);

// The full path a DOS name stands for (the current folder's path put in front
// of a relative one); the name as given when it names no place (a bad drive).
std::string FullPathOf(std::string_view name);

// Whether two file names are one to DOS: equal apart from the case of a..z.
bool SameDosName(std::string_view a, std::string_view b);

// The directory search matching a name of any attribute: true when found.
bool FindFile(std::string_view name);

// Whether a DOS name names something other than a regular file of its own: a
// FIFO, device, folder or link in the file's place.
bool NamesSomethingElse(std::string_view name);

enum class OpenMode : uint8_t { ReadWrite, ReadOnly };

// A file of 512-byte blocks, opened for reading and writing, or for reading
// only (a write then fails with 5). Every call returns its outcome, its
// problem naming the file of the last Open or Create. Closed on destruction
// without a result.
class BlockFile {
 public:
  BlockFile() = default;
  ~BlockFile();
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;
  BlockFile(BlockFile&& other) noexcept;
  BlockFile& operator=(BlockFile&& other) noexcept;

  FileResult<> Open(std::string_view name, OpenMode mode = OpenMode::ReadWrite);  // an existing file; 2 when missing
  FileResult<> Create(std::string_view name);  // created, or emptied when it exists
  FileResult<> Seek(int block);
  // Reads the block at the position and moves on; 100 past the end (the buffer
  // is then zero).
  FileResult<> Read(std::span<uint8_t, kDosBlockSize> block);
  FileResult<> Write(std::span<const uint8_t, kDosBlockSize> block);
  FileResult<int> SizeInBlocks();  // whole blocks
  FileResult<> Close();
  bool IsOpen() const { return fd_ >= 0 || whole_; }
  // The DOS name of the last Open or Create, for reports.
  const std::string& Name() const { return name_; }

  // A save: the existing file's bytes are read into memory at the open, the
  // block calls work on them, and Close writes them back whole (WriteWholeFile),
  // so the file on disk is the old one or the new one. A file dropped without
  // Close, as when a failure ends the operation, is left as it was.
  FileResult<> OpenForSave(std::string_view name);
  // The same for a file made anew (or replaced): it appears whole at Close.
  FileResult<> CreateForSave(std::string_view name);
  // Whether the open file's size is not a whole number of blocks; leaves no result.
  bool EndsInPartBlock();

 private:
  // The common start of OpenForSave and CreateForSave, after the name is taken.
  void StartSave();
  // The problem of a failed call on this file.
  FileProblem Failure(int number, std::string_view detail = {}) const { return IoProblem(name_, number, detail); }

  int fd_ = -1;
  int64_t position_ = 0;  // in blocks
  bool whole_ = false;    // a save in memory
  bool changed_ = false;
  std::string savePath_;
  std::vector<uint8_t> image_;
  bool readOnly_ = false;
  std::string name_;
};

// A text file written line by line, each line ended by CR LF.
class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;

  FileResult<> Create(std::string_view name);      // created, or emptied when it exists
  FileResult<> OpenAppend(std::string_view name);  // an existing file; 2 when missing
  FileResult<> WriteLine(std::string_view text);   // the text and CR LF
  FileResult<> Write(std::string_view text);       // the text alone
  FileResult<> Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  FileProblem Failure(int number) const { return IoProblem(name_, number); }

  int fd_ = -1;
  std::string name_;
};

// Text written whole by DOS name; each is one counted call. A new file appears
// whole (WriteWholeFile) or not at all; an append lands whole or the file is
// cut back to its old length.
FileResult<> CreateTextFileWhole(std::string_view name, std::string_view text);
// The same for any bytes: they become the whole content of the file, a new one
// or one that is not read-only.
FileResult<> WriteWholeDosFile(std::string_view name, std::span<const uint8_t> bytes);
FileResult<> AppendTextWhole(std::string_view name, std::string_view text);

}  // namespace platform
