// Reading a whole file through a read-only descriptor.
#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"

namespace platform {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  // -1 means nothing is held, so the destructor closes nothing after a failed open.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens the plain file a DOS name names for reading, and gives its size.
FileResult<> OpenForReading(std::string_view dosName, Descriptor& file, struct stat& st) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) return IoProblem(dosName, where.error);
  if (!where.exists) return IoProblem(dosName, kIoFileNotFound);
  do {
    file.fd = ::open(where.path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (file.fd < 0 && errno == EINTR);
  // The size and type come from the open descriptor, not the path, so they belong to the very file
  // that is read.
  if (file.fd < 0 || fstat(file.fd, &st) != 0) return IoProblem(dosName, IoResultFromErrno(errno));
  // A directory can be opened read-only, so it is turned away here.
  if (!S_ISREG(st.st_mode)) return IoProblem(dosName, kIoAccessDenied);
  return {};
}

}  // namespace

FileResult<std::vector<uint8_t>> ReadWholeFile(std::string_view dosName) {
  Descriptor file;
  struct stat st {};
  if (FileResult<> opened = OpenForReading(dosName, file, st); !opened) return opened.Problem();
  // The size at opening is the limit: a file growing from 100 to 150 bytes meanwhile still gives
  // 100.
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoProblem(dosName, IoResultFromErrno(errno));
    if (n == 0) break;  // the file became shorter while it was read
    got += static_cast<size_t>(n);
  }
  // If only 60 of 100 expected bytes came, this drops the 40 zeros left at the end.
  bytes.resize(got);
  return bytes;
}

FileResult<> ReadFileInPieces(std::string_view dosName, const std::function<void(std::span<const uint8_t>)>& piece) {
  Descriptor file;
  struct stat st {};
  if (FileResult<> opened = OpenForReading(dosName, file, st); !opened) return opened;
  std::vector<uint8_t> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoProblem(dosName, IoResultFromErrno(errno));
    // Reading goes on until the end rather than to the size at opening; an empty file succeeds
    // without a call to piece.
    if (n == 0) return {};
    // The next read overwrites the buffer, so the span holds good only during the call. With full
    // reads, 150000 bytes arrive as 65536, 65536 and 18928.
    piece(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
  }
}

}  // namespace platform
