// SPDX-License-Identifier: GPL-3.0-or-later
// The lock file: flock without waiting, and the holder's process id inside it.
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <utility>

#include "platform/files/dos_files.h"

namespace platform {
namespace {

constexpr int kHolderWidth = 12;  // the process id, blanks, a line end
// A lock file removed between its opening and its locking is opened again.
constexpr int kLockTries = 8;

// The process id the holder wrote, or 0 when the file holds none.
pid_t HolderOf(int fd) {
  std::array<char, 24> text{};
  const ssize_t n = ::pread(fd, text.data(), text.size() - 1, 0);
  if (n <= 0) return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + n, pid);
  return error == std::errc() && pid > 0 ? pid : 0;
}

// The id goes into the first bytes, padded with blanks to a fixed width, so
// the file is never cut: a lock file is written only into itself.
void RecordHolder(int fd) {
  std::string pid = std::to_string(::getpid());
  pid.resize(kHolderWidth - 1, ' ');
  pid.push_back('\n');
  if (::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
    // The id is only a help for the message of a second program; a failed write changes nothing.
  }
}

// Whether `path` names the file open on `fd` (not removed, not replaced).
bool NamesOpenFile(const std::string& path, int fd) {
  struct stat named {}, open {};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

// Why the file open on `fd` is no lock file of this user's, or empty when it is one.
std::string_view LockFileRefusal(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return "not a regular file";
  if (st.st_uid != ::geteuid()) return "a lock file of another user";
  if (st.st_nlink != 1) return "a file with other names, not a lock file";
  if (st.st_size > kHolderWidth) return "a file with other contents, not a lock file";
  return {};
}

// Takes the kernel lock without waiting: Taken, HeldElsewhere or NotPossible.
LockOutcome LockWithoutWaiting(int fd) {
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return LockOutcome::Taken;
  return errno == EWOULDBLOCK ? LockOutcome::HeldElsewhere : LockOutcome::NotPossible;
}

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

LockAttempt FileLock::Take(std::string_view dosName) {
  Release();
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) return {LockOutcome::NotPossible, 0, 0, {}};
  const std::string& path = where.path;
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    // No link is followed and nothing blocks: whatever stands there is looked at first.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      // A folder or disk that takes no new files: an existing lock file is still locked.
      writable = false;
      fd = ::open(path.c_str(), O_RDONLY | kFlags);
      if (fd < 0 && errno == ENOENT) return {LockOutcome::NotPossible, 0, 0, {}};
    }
    if (fd < 0) {
      if (errno == ELOOP) return {LockOutcome::NotPossible, 0, kIoAccessDenied, "a link, not a lock file"};
      if (errno == EISDIR || errno == ENXIO) return {LockOutcome::NotPossible, 0, kIoAccessDenied, "not a regular file"};
      return {LockOutcome::NotPossible, 0, IoResultFromErrno(errno, writable), {}};
    }
    if (const std::string_view refusal = LockFileRefusal(fd); !refusal.empty()) {
      ::close(fd);
      return {LockOutcome::NotPossible, 0, kIoAccessDenied, refusal};
    }
    if (const LockOutcome outcome = LockWithoutWaiting(fd); outcome != LockOutcome::Taken) {
      const pid_t holder = outcome == LockOutcome::HeldElsewhere ? HolderOf(fd) : 0;
      ::close(fd);
      return {outcome, holder, 0, {}};
    }
    // The holder before may have removed the file between our open and our lock.
    if (!NamesOpenFile(path, fd)) {
      ::close(fd);
      continue;
    }
    if (writable) RecordHolder(fd);
    fd_ = fd;
    return {LockOutcome::Taken, 0, 0, {}};
  }
  return {LockOutcome::NotPossible, 0, 0, {}};
}

LockAttempt FileLock::Keep(std::string_view dosName) {
  if (fd_ >= 0) {
    const DosPath where = ResolveDosName(dosName);
    if (where.error == 0 && NamesOpenFile(where.path, fd_)) return {LockOutcome::Taken, 0, 0, {}};
  }
  return Take(dosName);
}

void FileLock::ReleaseRemovingFile(std::string_view dosName) {
  if (fd_ >= 0) {
    const DosPath where = ResolveDosName(dosName);
    if (where.error == 0 && NamesOpenFile(where.path, fd_)) ::unlink(where.path.c_str());
  }
  Release();
}

LockAttempt FileLock::TakeFolder(const std::string& folder) {
  Release();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {LockOutcome::NotPossible, 0, 0, {}};
  if (const LockOutcome outcome = LockWithoutWaiting(fd); outcome != LockOutcome::Taken) {
    ::close(fd);
    return {outcome, 0, 0, {}};
  }
  fd_ = fd;
  return {LockOutcome::Taken, 0, 0, {}};
}

LockAttempt FileLock::TakeFolderOf(std::string_view dosName) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) {
    Release();
    return {LockOutcome::NotPossible, 0, 0, {}};
  }
  const size_t slash = where.path.rfind('/');
  return TakeFolder(slash == std::string::npos ? std::string(".") : where.path.substr(0, slash + 1));
}

}  // namespace platform
