// SPDX-License-Identifier: GPL-3.0-or-later
// DOS-style names, block files and text files over POSIX calls, each call
// returning its result number as a value.
#include "platform/files/dos_files.h"

#include "platform/files/file_result.h"
#include "platform/files/open_checks.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp437.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

namespace platform {
namespace {

// Shared files read from another folder (see RouteFilesToFolder).
struct FileRoute {
  std::vector<std::string> names;
  std::string folder;  // ends in "/"; empty: the current folder
};
FileRoute fileRoute;
// A learner's files (see RouteLearnerFiles): `names` holds their stems.
FileRoute learnerRoute;

// The folder a name without a drive lives in: "" (the current folder) unless routed.
std::string FolderForName(std::string_view name) {
  for (const std::string& routed : fileRoute.names)
    if (SameDosName(routed, name)) return fileRoute.folder;
  const std::string_view stem = name.substr(0, name.rfind('.'));
  for (const std::string& routed : learnerRoute.names)
    if (SameDosName(routed, stem)) return learnerRoute.folder;
  return {};
}
int callsUntilFailure = 0;  // 0: no failure planned
int plannedFailure = 0;

int ErrnoResult(bool writing = false) { return IoResultFromErrno(errno, writing); }

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of `folder` that matches `name`: itself when it exists, else the one
// that matches ignoring case. When several match only ignoring case, `found`
// and `other` are the first two in byte order (so the report is stable).
bool FindEntry(const std::string& folder, const std::string& name, std::string& found, std::string& other) {
  struct stat st {};
  if (lstat((folder + name).c_str(), &st) == 0) {
    found = name;
    return true;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return false;
  bool any = false;
  while (const dirent* entry = readdir(dir.get())) {
    std::string candidate(entry->d_name);
    if (!SameDosName(candidate, name)) continue;
    if (!any || candidate < found) {
      if (any) other = std::exchange(found, std::move(candidate));
      else found = std::move(candidate);
      any = true;
    } else if (other.empty() || candidate < other) {
      other = std::move(candidate);
    }
  }
  return any;
}

// Names are code page 437 in the program and UTF-8 on disk, so that "j\x82l.kv3"
// is the "jél.kv3" a directory listing shows.
std::string DiskNameOf(std::string_view dosName) { return Cp437ToUtf8(dosName); }

// A name holding a letter above 7Fh was once written with its raw code page
// 437 byte; such a file is still found under its old name.
bool FindEntryOfEarlierName(const std::string& folder, std::string_view dosName, std::string& found) {
  const bool hasHighByte =
      std::any_of(dosName.begin(), dosName.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  std::string other;
  return hasHighByte && FindEntry(folder, std::string(dosName), found, other);
}

// A file with no write permission for anyone is read-only, as the DOS attribute
// is; this holds for every user, the superuser too.
bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// 0, or the result number of the failed write.
int WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoResult(true);
    }
    if (n == 0) return kIoDiskFull;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

// Opens the resolved name with the flags into `fd`; creating refuses a
// read-only file (5) and overwrites a case-insensitive match.
FileResult<> OpenResolved(std::string_view name, int flags, bool mustExist, int& fd) {
  fd = -1;
  const DosPath where = ResolveDosName(name);
  if (where.error != 0) return IoProblem(name, where.error, where.clash);
  if (mustExist && !where.exists) return IoProblem(name, kIoFileNotFound);
  if (where.exists && (flags & (O_WRONLY | O_RDWR)) != 0 && IsReadOnlyFile(where.path))
    return IoProblem(name, kIoAccessDenied);
  // Only regular files are data files; a FIFO or device is refused, never waited on.
  int result = 0;
  fd = OpenDataFile(where.path, flags, result);
  if (fd < 0) return IoProblem(name, result);
  return {};
}

void CloseQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The work of a Close call, 0 or its result number: 103 without an open
// handle; a close that fails is reported as a write, since what was written may
// be lost with it.
int CloseReporting(int& fd) {
  if (fd < 0) return kIoNotOpen;
  if (::close(std::exchange(fd, -1)) != 0 && errno != EINTR) return ErrnoResult(true);
  return 0;
}

// The outcome of a call on `name` that ended with result `number` (0: success).
FileResult<> ResultOf(std::string_view name, int number) {
  if (number == 0) return {};
  return IoProblem(name, number);
}

}  // namespace

int IoResultFromErrno(int err, bool writing) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return kIoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kIoPathNotFound;
    case EMFILE:
    case ENFILE: return kIoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case EEXIST: return kIoAccessDenied;
    case EBADF: return kIoInvalidHandle;
    case EINVAL: return kIoInvalidAccessCode;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kIoDiskFull;
    case EROFS: return kIoWriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kIoDriveNotReady;
    case ESPIPE: return kIoSeekError;
    case EXDEV: return kIoRenameAcrossDrives;
    case EIO: return writing ? kIoDeviceWriteFault : kIoDeviceReadFault;
    default: return kIoHardwareFailure;
  }
}

void FailFileCallForTesting(int n, int number) {
  callsUntilFailure = n > 0 ? n : 0;
  plannedFailure = number;
}

int SimulatedFailure() {
  if (callsUntilFailure == 0) return 0;
  if (--callsUntilFailure > 0) return 0;
  return plannedFailure;
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

DosPath ResolveDosName(std::string_view name) {
  DosPath result;
  std::string folder;
  if (name.size() >= 2 && name[1] == ':') {
    const bool letter = (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z');
    if (!letter) {
      result.error = kIoInvalidDrive;
      return result;
    }
    const std::string variable = std::string("KELVARON_DRIVE_") + UpperAscii(name[0]);
    const char* drive = std::getenv(variable.c_str());
    if (drive == nullptr || *drive == '\0') {
      result.error = kIoInvalidDrive;
      return result;
    }
    folder = drive;
    if (!IsFolder(folder)) {
      result.error = kIoDriveNotReady;
      return result;
    }
    if (folder.back() != '/') folder.push_back('/');
    name.remove_prefix(2);
  } else {
    folder = FolderForName(name);
  }
  // A name must stay inside its folder: no separators, no NUL, not the folder itself.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    result.error = kIoPathNotFound;
    return result;
  }
  const std::string given = DiskNameOf(name);
  std::string found;
  std::string other;
  result.exists = FindEntry(folder, given, found, other) || FindEntryOfEarlierName(folder, name, found);
  result.path = folder + (result.exists ? found : given);
  if (!other.empty()) {
    // Which of the two is meant cannot be told; picking one would hide the other's data.
    result.error = kIoAccessDenied;
    result.clash = found + " and " + other + " both match " + given;
  }
  return result;
}

void RouteFilesToFolder(std::vector<std::string> names, std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  fileRoute = {std::move(names), std::move(folder)};
}

void RouteLearnerFiles(std::vector<std::string> stems, std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  if (folder.empty()) stems.clear();
  learnerRoute = {std::move(stems), std::move(folder)};
}

bool FolderHoldsFile(const std::string& folder, std::string_view name) {
  if (folder.empty() || !IsFolder(folder)) return false;
  std::string found;
  std::string other;
  return FindEntry(folder.back() == '/' ? folder : folder + "/", std::string(name), found, other);
}

std::string FullPathOf(std::string_view name) {
  const DosPath where = ResolveDosName(name);
  if (where.error != 0 || where.path.empty()) return std::string(name);
  if (where.path.front() == '/') return where.path;
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  if (!cwd) return where.path;
  std::string full(cwd.get());
  if (full.back() != '/') full.push_back('/');
  return full + where.path;
}

bool FindFile(std::string_view name) {
  const DosPath where = ResolveDosName(name);
  return where.exists && (where.error == 0 || !where.clash.empty());
}

bool NamesSomethingElse(std::string_view name) {
  const DosPath where = ResolveDosName(name);
  struct stat st {};
  return where.error == 0 && where.exists && ::lstat(where.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

BlockFile::~BlockFile() { CloseQuietly(fd_); }

BlockFile::BlockFile(BlockFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      position_(other.position_),
      whole_(std::exchange(other.whole_, false)),
      changed_(other.changed_),
      savePath_(std::move(other.savePath_)),
      image_(std::move(other.image_)),
      readOnly_(other.readOnly_),
      name_(std::move(other.name_)) {}

BlockFile& BlockFile::operator=(BlockFile&& other) noexcept {
  if (this != &other) {
    CloseQuietly(fd_);
    fd_ = std::exchange(other.fd_, -1);
    position_ = other.position_;
    whole_ = std::exchange(other.whole_, false);
    changed_ = other.changed_;
    savePath_ = std::move(other.savePath_);
    image_ = std::move(other.image_);
    readOnly_ = other.readOnly_;
    name_ = std::move(other.name_);
  }
  return *this;
}

FileResult<> BlockFile::Open(std::string_view name, OpenMode mode) {
  name_ = name;
  if (const int planned = SimulatedFailure()) return Failure(planned);
  CloseQuietly(fd_);
  whole_ = false;
  readOnly_ = mode == OpenMode::ReadOnly;
  position_ = 0;
  if (FileResult<> opened = OpenResolved(name, readOnly_ ? O_RDONLY : O_RDWR, true, fd_); !opened) return opened;
  // No block file of the program is larger: a sparse giant is refused by its
  // size, as every whole read refuses it.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_size > kMaxBlockFileBytes) {
    CloseQuietly(fd_);
    return DamagedFile(name, "size of " + std::to_string(st.st_size) + " bytes, more than " +
                                 std::to_string(kMaxBlockFileBytes));
  }
  return {};
}

FileResult<> BlockFile::Create(std::string_view name) {
  name_ = name;
  if (const int planned = SimulatedFailure()) return Failure(planned);
  CloseQuietly(fd_);
  whole_ = false;
  readOnly_ = false;
  position_ = 0;
  return OpenResolved(name, O_RDWR | O_CREAT | O_TRUNC, false, fd_);
}

void BlockFile::StartSave() {
  readOnly_ = false;
  CloseQuietly(fd_);
  whole_ = false;
  image_.clear();
  position_ = 0;
}

FileResult<> BlockFile::OpenForSave(std::string_view name) {
  name_ = name;
  if (const int planned = SimulatedFailure()) return Failure(planned);
  StartSave();
  const DosPath where = ResolveDosName(name);
  // Opened for writing as Open does, so a file that cannot be written is refused here.
  int fd = -1;
  if (FileResult<> opened = OpenResolved(name, O_RDWR, true, fd); !opened) return opened;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int number = ErrnoResult();
    CloseQuietly(fd);
    return Failure(number);
  }
  // No block file of the program is larger; a sparse giant is never read in.
  if (st.st_size > kMaxBlockFileBytes) {
    CloseQuietly(fd);
    return Failure(kIoAccessDenied);
  }
  image_.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < image_.size()) {
    const ssize_t n = ::pread(fd, image_.data() + got, image_.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int number = n < 0 ? ErrnoResult() : kIoReadPastEnd;
      image_.clear();
      CloseQuietly(fd);
      return Failure(number);
    }
    got += static_cast<size_t>(n);
  }
  CloseQuietly(fd);
  savePath_ = where.path;
  whole_ = true;
  changed_ = false;
  return {};
}

FileResult<> BlockFile::CreateForSave(std::string_view name) {
  name_ = name;
  if (const int planned = SimulatedFailure()) return Failure(planned);
  StartSave();
  const DosPath where = ResolveDosName(name);
  if (where.error != 0) return Failure(where.error, where.clash);
  if (where.exists && IsReadOnlyFile(where.path)) return Failure(kIoAccessDenied);
  savePath_ = where.path;
  whole_ = true;
  changed_ = true;  // even an empty new file is made
  return {};
}

bool BlockFile::EndsInPartBlock() {
  if (whole_) return image_.size() % kDosBlockSize != 0;
  struct stat st {};
  return fd_ >= 0 && fstat(fd_, &st) == 0 && st.st_size % static_cast<off_t>(kDosBlockSize) != 0;
}

FileResult<> BlockFile::Seek(int block) {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (!IsOpen()) return Failure(kIoNotOpen);
  if (block < 0) return Failure(kIoSeekError);
  position_ = block;
  return {};
}

FileResult<> BlockFile::Read(std::span<uint8_t, kDosBlockSize> block) {
  std::fill(block.begin(), block.end(), 0);
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (!IsOpen()) return Failure(kIoNotOpen);
  if (whole_) {
    const auto start = static_cast<size_t>(position_) * kDosBlockSize;
    // A part of a block at the end of the file is not a block.
    if (start + kDosBlockSize > image_.size()) return Failure(kIoReadPastEnd);
    std::copy_n(image_.begin() + static_cast<std::ptrdiff_t>(start), kDosBlockSize, block.begin());
    ++position_;
    return {};
  }
  size_t got = 0;
  while (got < block.size()) {
    const ssize_t n = ::pread(fd_, block.data() + got, block.size() - got,
                              static_cast<off_t>(position_ * static_cast<int64_t>(kDosBlockSize)) + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int number = ErrnoResult();
      std::fill(block.begin(), block.end(), 0);
      return Failure(number);
    }
    if (n == 0) {
      // A part of a block at the end of the file is not a block.
      std::fill(block.begin(), block.end(), 0);
      return Failure(kIoReadPastEnd);
    }
    got += static_cast<size_t>(n);
  }
  ++position_;
  return {};
}

FileResult<> BlockFile::Write(std::span<const uint8_t, kDosBlockSize> block) {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (!IsOpen()) return Failure(kIoNotOpen);
  if (readOnly_) return Failure(kIoAccessDenied);
  if (whole_) {
    // As on disk, a write past the end leaves zeros in the gap.
    const auto start = static_cast<size_t>(position_) * kDosBlockSize;
    if (image_.size() < start + kDosBlockSize) image_.resize(start + kDosBlockSize, 0);
    std::copy(block.begin(), block.end(), image_.begin() + static_cast<std::ptrdiff_t>(start));
    changed_ = true;
    ++position_;
    return {};
  }
  if (::lseek(fd_, static_cast<off_t>(position_ * static_cast<int64_t>(kDosBlockSize)), SEEK_SET) < 0)
    return Failure(ErrnoResult(true));
  if (const int number = WriteAll(fd_, block.data(), block.size()); number != 0) return Failure(number);
  ++position_;
  return {};
}

FileResult<int> BlockFile::SizeInBlocks() {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (!IsOpen()) return Failure(kIoNotOpen);
  if (whole_) return static_cast<int>(std::min<size_t>(image_.size() / kDosBlockSize, 0x7FFFFFFF));
  struct stat st {};
  if (fstat(fd_, &st) != 0) return Failure(ErrnoResult());
  const auto blocks = static_cast<int64_t>(st.st_size) / static_cast<int64_t>(kDosBlockSize);
  return static_cast<int>(std::min<int64_t>(blocks, 0x7FFFFFFF));
}

FileResult<> BlockFile::Close() {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (whole_) {
    whole_ = false;
    const std::vector<uint8_t> image = std::move(image_);
    image_.clear();
    if (!changed_) return {};
    return ResultOf(name_, WriteWholeFile(savePath_, image));
  }
  return ResultOf(name_, CloseReporting(fd_));
}

TextFile::~TextFile() { CloseQuietly(fd_); }

TextFile::TextFile(TextFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    CloseQuietly(fd_);
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
  }
  return *this;
}

FileResult<> TextFile::Create(std::string_view name) {
  name_ = name;
  if (const int planned = SimulatedFailure()) return Failure(planned);
  CloseQuietly(fd_);
  return OpenResolved(name, O_WRONLY | O_CREAT | O_TRUNC, false, fd_);
}

FileResult<> TextFile::OpenAppend(std::string_view name) {
  name_ = name;
  if (const int planned = SimulatedFailure()) return Failure(planned);
  CloseQuietly(fd_);
  return OpenResolved(name, O_WRONLY | O_APPEND, true, fd_);
}

FileResult<> TextFile::WriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return Write(line);
}

FileResult<> TextFile::Write(std::string_view text) {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (fd_ < 0) return Failure(kIoNotOpen);
  return ResultOf(name_, WriteAll(fd_, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

FileResult<> TextFile::Close() {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  return ResultOf(name_, CloseReporting(fd_));
}

namespace {

std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

FileResult<> CreateTextFileWhole(std::string_view name, std::string_view text) {
  return WriteWholeDosFile(name, BytesOf(text));
}

FileResult<> WriteWholeDosFile(std::string_view name, std::span<const uint8_t> bytes) {
  if (const int planned = SimulatedFailure()) return IoProblem(name, planned);
  const DosPath where = ResolveDosName(name);
  if (where.error != 0) return IoProblem(name, where.error, where.clash);
  if (where.exists && IsReadOnlyFile(where.path)) return IoProblem(name, kIoAccessDenied);
  return ResultOf(name, WriteWholeFile(where.path, bytes));
}

FileResult<> AppendTextWhole(std::string_view name, std::string_view text) {
  if (const int planned = SimulatedFailure()) return IoProblem(name, planned);
  const DosPath where = ResolveDosName(name);
  if (where.error != 0) return IoProblem(name, where.error, where.clash);
  if (!where.exists) return IoProblem(name, kIoFileNotFound);
  if (IsReadOnlyFile(where.path)) return IoProblem(name, kIoAccessDenied);
  return ResultOf(name, AppendWholeFile(where.path, BytesOf(text)));
}

}  // namespace platform
