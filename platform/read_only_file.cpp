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

FileRead ReadWholeFile(std::string_view dosName) {
  FileRead result;
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) {
    result.error = where.error;
    return result;
  }
  if (!where.exists) {
    result.error = kIoFileNotFound;
    return result;
  }
  Descriptor file;
  do {
    file.fd = ::open(where.path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (file.fd < 0 && errno == EINTR);
  struct stat st {};
  if (file.fd < 0 || fstat(file.fd, &st) != 0) {
    result.error = IoResultFromErrno(errno);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = kIoAccessDenied;
    return result;
  }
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

}  // namespace platform
