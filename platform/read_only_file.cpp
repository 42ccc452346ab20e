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

}  // namespace

FileResult<std::vector<uint8_t>> ReadWholeFile(std::string_view dosName) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) return IoProblem(dosName, where.error);
  if (!where.exists) return IoProblem(dosName, kIoFileNotFound);
  Descriptor file;
  do {
    file.fd = ::open(where.path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (file.fd < 0 && errno == EINTR);
  struct stat st {};
  if (file.fd < 0 || fstat(file.fd, &st) != 0) return IoProblem(dosName, IoResultFromErrno(errno));
  if (!S_ISREG(st.st_mode)) return IoProblem(dosName, kIoAccessDenied);
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoProblem(dosName, IoResultFromErrno(errno));
    if (n == 0) break;  // the file became shorter while it was read
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace platform
