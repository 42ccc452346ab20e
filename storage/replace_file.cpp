// The whole-file save over POSIX calls: write beside, fsync, rename, fsync the folder.
#include "storage/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_files.h"
#include "storage/file_errors.h"

namespace storage {
namespace {

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// The rename is only lasting once the folder's entry is on the disk too; a
// folder that cannot be flushed (some file systems refuse) still holds the file.
void FlushFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes, flushes and renames; false with errno set on the first failure.
bool WriteBesideAndRename(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string newPath = path + ".new";
  mode_t mode = 0644;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;
  const int fd = ::open(newPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  const int keptErrno = errno;
  if (::close(fd) != 0 && ok) ok = false;
  else errno = keptErrno;
  if (ok && ::rename(newPath.c_str(), path.c_str()) == 0) {
    FlushFolder(path);
    return true;
  }
  const int failure = errno;
  ::unlink(newPath.c_str());
  errno = failure;
  return false;
}

}  // namespace

void ReplaceFileWhole(std::string_view dosName, std::span<const uint8_t> bytes) {
  const platform::DosPath target = platform::ResolveDosName(dosName);
  if (target.error != 0) {
    platform::SetIoResult(target.error);
  } else if (!WriteBesideAndRename(target.path, bytes)) {
    platform::SetIoResult(platform::IoResultFromErrno(errno, /*writing=*/true));
  }
  CheckFileResult();
}

}  // namespace storage
