// SPDX-License-Identifier: GPL-3.0-or-later
// The link rule and the non-blocking open of data files.
#include "platform/files/open_checks.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files/dos_files.h"

namespace platform {
namespace {

// Decides which file a path may lead to, then opens, measures or tests that file. FollowLinkRule
// comes first for work by name: it passes a path that is no link unchanged, and gives a link's
// resolved target or an error. It does not vet the type of a file that is no link, so OpenDataFile
// and DosFileSize check that themselves. OpenDataFile looks before and after opening, and its
// descriptor is the caller's to close.
std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Compares text only, so both paths must already be resolved, and `folder` must not be empty
// because back() needs a character. The added slash keeps "/a/bc/x" from counting as inside
// "/a/b".
bool LiesInside(const std::string& file, std::string folder) {
  if (folder.back() != '/') folder.push_back('/');
  return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0;
}

}  // namespace

LinkTarget FollowLinkRule(const std::string& path) {
  struct stat link {};
  // A path that lstat cannot find also passes with error 0, which lets O_CREAT make a missing file
  // later.
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {path, 0};
  const uid_t user = ::geteuid();
  const std::string target = RealPath(path);
  const std::string folder = RealPath(FolderOf(path));
  struct stat file {};
  // The empty tests must precede LiesInside. A dangling link resolves to an empty target and is
  // refused. A link "/d/a" to "/d/sub/b" can pass, one to "/e/b" cannot.
  const bool followed = link.st_uid == user && !target.empty() && !folder.empty() &&
                        ::lstat(target.c_str(), &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == user &&
                        LiesInside(target, folder);
  if (!followed) return {path, kIoAccessDenied};
  return {target, 0};
}

int OpenDataFile(const std::string& path, int flags, int& result) {
  const LinkTarget where = FollowLinkRule(path);
  if (where.error != 0) {
    result = where.error;
    return -1;
  }
  struct stat st {};
  // A failed lstat is no refusal here: open then creates the file or reports the error.
  if (::lstat(where.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    result = kIoAccessDenied;
    return -1;
  }
  int fd;
  do {
    // O_NONBLOCK keeps the open from waiting on a FIFO that took the file's place.
    fd = ::open(where.path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A link put in the file's place since the check is refused like any other.
    result = errno == ELOOP ? kIoAccessDenied : IoResultFromErrno(errno);
    return -1;
  }
  // The name may have been swapped for something else since the check.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result = kIoAccessDenied;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  result = 0;
  return fd;
}

int WholeSaveRefusal(std::string_view dosName) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) return where.error;
  const LinkTarget target = FollowLinkRule(where.path);
  if (target.error != 0) return target.error;
  // The effective user's rights, as the save itself will have them.
  if (::faccessat(AT_FDCWD, FolderOf(target.path).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return IoResultFromErrno(errno, true);
  // A new file needs only the folder's permission, checked above.
  if (!where.exists) return 0;
  // A file with no write permission for anyone is read-only, for the superuser too.
  struct stat st {};
  if (::stat(target.path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) return kIoAccessDenied;
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return IoResultFromErrno(errno, true);
  return 0;
}

int64_t DosFileSize(std::string_view dosName) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0 || !where.exists) return -1;
  const LinkTarget target = FollowLinkRule(where.path);
  struct stat st {};
  // The size is taken from the link's target, not the link.
  if (target.error != 0 || ::stat(target.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

int64_t OpenFileSize(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace platform
