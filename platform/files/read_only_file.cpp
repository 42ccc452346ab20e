// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole file through a read-only descriptor.
#include "platform/files/read_only_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "platform/files/open_checks.h"

namespace platform {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  // -1 means nothing to close; ReadOnlyFile::Open sets it back to that to hand the descriptor
  // over.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens the file for reading by the rules of ReadWholeFile, and gives its size.
FileResult<> OpenForReading(std::string_view dosName, int64_t maxBytes, Descriptor& file, int64_t& size) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) return IoProblem(dosName, where.error);
  if (!where.exists) return IoProblem(dosName, kIoFileNotFound);
  int result = 0;
  // Stored in the caller's Descriptor at once, so a refusal further down still closes it when the
  // caller returns.
  file.fd = OpenDataFile(where.path, O_RDONLY, result);
  if (file.fd < 0) return IoProblem(dosName, result);
  size = OpenFileSize(file.fd);
  if (size < 0) return IoProblem(dosName, IoResultFromErrno(errno));
  // A sparse or huge file is refused by its size alone.
  if (size > maxBytes)
    return DamagedFile(dosName, "size of " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes));
  return {};
}

}  // namespace

FileResult<std::vector<uint8_t>> ReadWholeFile(std::string_view dosName, int64_t maxBytes) {
  Descriptor file;
  int64_t size = 0;
  if (FileResult<> opened = OpenForReading(dosName, maxBytes, file, size); !opened) return opened.Problem();
  // The size has passed the limit by now, so this allocation is at most `maxBytes`. An empty file
  // skips the loop and gives an empty vector.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
    // `got` has not moved, so the retry asks for the same bytes again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoProblem(dosName, IoResultFromErrno(errno));
    if (n == 0) break;  // the file became shorter while it was read
    got += static_cast<size_t>(n);
  }
  // Drops the zero-filled tail after an early end: with a size of 1000 and 600 bytes read, 600
  // remain.
  bytes.resize(got);
  return bytes;
}

FileResult<> ReadFileInPieces(std::string_view dosName, int64_t maxBytes,
                              const std::function<void(std::span<const uint8_t>)>& piece) {
  Descriptor file;
  int64_t size = 0;
  if (FileResult<> opened = OpenForReading(dosName, maxBytes, file, size); !opened) return opened;
  std::vector<uint8_t> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoProblem(dosName, IoResultFromErrno(errno));
    if (n == 0) return {};
    // The span points into a buffer that the next read overwrites, so `piece` must copy what it
    // wants to keep. With full reads, 150000 bytes arrive as 65536, 65536 and 18928. A later read
    // may still fail after pieces were handed out, so the caller must check the result before
    // relying on them.
    piece(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
  }
}

FileResult<ReadOnlyFile> ReadOnlyFile::Open(std::string_view dosName, int64_t maxBytes) {
  Descriptor file;
  int64_t size = 0;
  if (FileResult<> opened = OpenForReading(dosName, maxBytes, file, size); !opened) return opened.Problem();
  ReadOnlyFile open(std::string(dosName), file.fd, size);
  // Without this, both destructors would close the same descriptor number.
  file.fd = -1;  // now the open file's own
  return open;
}

// The source is left with -1, so its destructor closes nothing and one object owns the descriptor.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : dosName_(std::move(other.dosName_)), fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

FileResult<> ReadOnlyFile::ReadAt(int64_t offset, std::span<uint8_t> bytes) const {
  size_t got = 0;
  while (got < bytes.size()) {
    // pread takes its own offset and leaves the file position alone, so calls do not depend on
    // their order. If 200 of 512 bytes at offset 1024 arrive, the next round asks for 312 at 1224.
    const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + static_cast<int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoProblem(dosName_, IoResultFromErrno(errno));
    // The bytes read before the end stay in the caller's span, so its contents count only on
    // success.
    if (n == 0) return IoProblem(dosName_, kIoReadPastEnd);
    got += static_cast<size_t>(n);
  }
  return {};
}

}  // namespace platform
