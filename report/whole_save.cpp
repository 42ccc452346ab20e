// Write beside, flush, rename over, flush the folder.
#include "report/whole_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_files.h"

namespace report {
namespace {

// Replaces a file whole, so that a failure before the rename leaves the former content in place.
// The bytes go to a temporary file in the same folder, because a rename cannot cross file systems,
// and are flushed before it takes the name. Flushing the folder then makes the rename itself last.
// Error codes come from errno, so it must be read before another call changes it.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a newly created file gets: what open(..., 0666) would give.
mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // Without this a write that takes nothing would loop forever; errno is set because the call
    // left none.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

int Failure() { return platform::IoResultFromErrno(errno, /*writing=*/true); }

}  // namespace

int SaveWholeFile(std::string_view dosName, std::span<const uint8_t> bytes) {
  const platform::DosPath where = platform::ResolveDosName(dosName);
  if (where.error != 0) return where.error;
  mode_t mode = NewFileMode();
  if (where.exists) {
    struct stat st {};
    if (::stat(where.path.c_str(), &st) != 0) return Failure();
    // A rename needs write permission only on the folder, so without this test a read-only file
    // would be replaced.
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return platform::kIoAccessDenied;
    mode = st.st_mode & 07777;
  }

  std::string temporary = where.path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failure();
  // mkstemp creates the file with mode 0600, hence the fchmod.
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int result = written ? 0 : Failure();
  // Closing can still report a failed write, but an earlier error is kept.
  if (::close(fd) != 0 && result == 0) result = Failure();
  if (result != 0) {
    ::unlink(temporary.c_str());
    return result;
  }
  if (::rename(temporary.c_str(), where.path.c_str()) != 0) {
    result = Failure();
    ::unlink(temporary.c_str());
    return result;
  }
  const int folder = ::open(FolderOf(where.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on a failure is returned although the new content already has its name.
  if (folder < 0) return Failure();
  const bool flushed = ::fsync(folder) == 0;
  // Kept because close may overwrite errno.
  const int flushError = errno;
  ::close(folder);
  if (!flushed) {
    errno = flushError;
    return Failure();
  }
  return 0;
}

}  // namespace report
