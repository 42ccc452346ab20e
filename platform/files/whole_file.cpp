// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file commits and whole appends over POSIX calls, with the ending
// signals held off while the disk is changed.
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/dos_files.h"
#include "platform/files/open_checks.h"

namespace platform {
namespace {

DiskStepHook diskStepHook = nullptr;

void Step(int n) {
  if (diskStepHook != nullptr) diskStepHook(n);
}

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT while alive; one that arrived in the
// meantime is acted on as soon as the old mask is back.
class HeldEndingSignals {
 public:
  HeldEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &previous_);
  }
  ~HeldEndingSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  HeldEndingSignals(const HeldEndingSignals&) = delete;
  HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

 private:
  sigset_t previous_{};
};

int ResultOfErrno(bool writing) { return IoResultFromErrno(errno, writing); }

// 0, or the result number of the first failing write (a write of 0 bytes is a full disk).
int WriteAllBytes(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return ResultOfErrno(true);
    }
    if (n == 0) return kIoDiskFull;
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return 0;
}

int CloseReporting(int fd) {
  if (::close(fd) != 0 && errno != EINTR) return ResultOfErrno(true);
  return 0;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The folder is flushed so that the rename itself survives a power cut; a
// file system that cannot flush folders says EINVAL, which is no failure.
int FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int result = 0;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) result = ResultOfErrno(true);
  ::close(fd);
  return result;
}

}  // namespace

void SetDiskStepHookForTesting(DiskStepHook hook) { diskStepHook = hook; }

int WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
  const HeldEndingSignals held;
  // A link is followed only as the link rule allows; the new file then replaces the file it names.
  const LinkTarget where = FollowLinkRule(path);
  if (where.error != 0) return where.error;
  const std::string& target = where.path;
  struct stat old {};
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return kIoAccessDenied;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = (slash == std::string::npos ? std::string() : folder) + "." + base + ".new-XXXXXX";

  Step(1);
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ResultOfErrno(true);
  auto fail = [&](int result, bool open) {
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    return result;
  };
  Step(2);
  if (exists) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(ResultOfErrno(true), true);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the superuser may give a file away; the file then stays the writer's own.
    }
  } else if (::fchmod(fd, NewFileMode()) != 0) {
    return fail(ResultOfErrno(true), true);
  }
  Step(3);
  if (const int result = WriteAllBytes(fd, bytes); result != 0) return fail(result, true);
  Step(4);
  if (::fsync(fd) != 0) return fail(ResultOfErrno(true), true);
  Step(5);
  if (const int result = CloseReporting(fd); result != 0) return fail(result, false);
  Step(6);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(ResultOfErrno(true), false);
  Step(7);
  return FlushFolder(folder);
}

int AppendWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
  const HeldEndingSignals held;
  int result = 0;
  Step(1);
  const int fd = OpenDataFile(path, O_WRONLY | O_APPEND, result);
  if (fd < 0) return result;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result = ResultOfErrno(false);
    ::close(fd);
    return result;
  }
  Step(2);
  result = WriteAllBytes(fd, bytes);
  Step(3);
  if (result == 0 && ::fsync(fd) != 0 && errno != EINVAL) result = ResultOfErrno(true);
  if (result != 0) {
    // Half a line would glue the next event to it.
    Step(4);
    if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
    ::close(fd);
    return result;
  }
  Step(5);
  return CloseReporting(fd);
}

}  // namespace platform
