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
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens the plain file a DOS name names for reading; the result number, 0
// when open, with its size.
int OpenForReading(std::string_view dosName, Descriptor& file, struct stat& st) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) return where.error;
  if (!where.exists) return kIoFileNotFound;
  do {
    file.fd = ::open(where.path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (file.fd < 0 && errno == EINTR);
  if (file.fd < 0 || fstat(file.fd, &st) != 0) return IoResultFromErrno(errno);
  if (!S_ISREG(st.st_mode)) return kIoAccessDenied;
  return 0;
}

}  // namespace

FileRead ReadWholeFile(std::string_view dosName) {
  FileRead result;
  Descriptor file;
  struct stat st {};
  result.error = OpenForReading(dosName, file, st);
  if (result.error != 0) return result;
  result.bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < result.bytes.size()) {
    const ssize_t n = ::read(file.fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = IoResultFromErrno(errno);
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;  // the file became shorter while it was read
    got += static_cast<size_t>(n);
  }
  result.bytes.resize(got);
  return result;
}

int ReadFileInPieces(std::string_view dosName, const std::function<void(std::span<const uint8_t>)>& piece) {
  Descriptor file;
  struct stat st {};
  if (const int error = OpenForReading(dosName, file, st); error != 0) return error;
  std::vector<uint8_t> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoResultFromErrno(errno);
    if (n == 0) return 0;
    piece(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
  }
}

}  // namespace platform
