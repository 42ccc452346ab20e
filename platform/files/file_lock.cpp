// SPDX-License-Identifier: GPL-3.0-or-later
// The lock file: flock without waiting, and the holder's process id inside it.
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <utility>

#include "platform/files/dos_files.h"
#include "platform/files/open_checks.h"

namespace platform {
namespace {

// The process id the holder wrote, or 0 when the file holds none.
pid_t HolderOf(int fd) {
  std::array<char, 24> text{};
  const ssize_t n = ::pread(fd, text.data(), text.size() - 1, 0);
  if (n <= 0) return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + n, pid);
  return error == std::errc() && pid > 0 ? pid : 0;
}

void RecordHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
    // The id is only a help for the message of a second program; a failed write changes nothing.
  }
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
  if (where.error != 0) return {LockOutcome::NotPossible, 0, 0};
  const std::string& path = where.path;
  int result = 0;
  bool writable = true;
  int fd = OpenDataFile(path, O_RDWR | O_CREAT, result);
  if (fd < 0 && (result == kIoAccessDenied || result == kIoWriteProtected) && FollowLinkRule(path).error == 0) {
    // A folder or disk that takes no new files: an existing lock file is still locked.
    writable = false;
    fd = OpenDataFile(path, O_RDONLY, result);
    if (fd < 0 && result == kIoFileNotFound) return {LockOutcome::NotPossible, 0, 0};
  }
  if (fd < 0) return {LockOutcome::NotPossible, 0, result};
  if (const LockOutcome outcome = LockWithoutWaiting(fd); outcome != LockOutcome::Taken) {
    const pid_t holder = outcome == LockOutcome::HeldElsewhere ? HolderOf(fd) : 0;
    ::close(fd);
    return {outcome, holder, 0};
  }
  if (writable) RecordHolder(fd);
  fd_ = fd;
  return {LockOutcome::Taken, 0, 0};
}

LockAttempt FileLock::TakeFolder(const std::string& folder) {
  Release();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {LockOutcome::NotPossible, 0, 0};
  if (const LockOutcome outcome = LockWithoutWaiting(fd); outcome != LockOutcome::Taken) {
    ::close(fd);
    return {outcome, 0, 0};
  }
  fd_ = fd;
  return {LockOutcome::Taken, 0, 0};
}

LockAttempt FileLock::TakeFolderOf(std::string_view dosName) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) {
    Release();
    return {LockOutcome::NotPossible, 0, 0};
  }
  const size_t slash = where.path.rfind('/');
  return TakeFolder(slash == std::string::npos ? std::string(".") : where.path.substr(0, slash + 1));
}

}  // namespace platform
