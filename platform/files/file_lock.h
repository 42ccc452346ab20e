// SPDX-License-Identifier: GPL-3.0-or-later
// One program at a time on a set of files: a kernel lock (flock) on a lock file
// beside them, held while the lock object lives. The kernel drops it when the
// process ends in any way, so a killed program never leaves a stale lock.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

enum class LockOutcome {
  Taken,         // this process holds the lock
  HeldElsewhere, // another process holds it; `holder` names it when known
  NotPossible,   // no lock file can be made (a read-only folder): nothing to guard against
};

struct LockAttempt {
  LockOutcome outcome = LockOutcome::NotPossible;
  pid_t holder = 0;  // 0: unknown
  int error = 0;     // the result number when the lock file is refused (a link, a FIFO)
  std::string_view refusal;  // then what stands in its place ("a link, not a lock file")
};

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;

  // Takes the lock on the lock file a DOS name names, without waiting; the file
  // is made when missing and then records this process's id. A lock file that
  // exists but may not be written is locked through a read-only descriptor. Any
  // lock held before is released first. The lock file is only ever written
  // into itself: a link, FIFO, folder, a file of another user or one with
  // other names in its place is refused (error 5) and left as it is.
  LockAttempt Take(std::string_view dosName);
  // Before a save: the lock is kept while the name still names the locked file;
  // a lock file removed (or replaced) since is taken again, which another
  // program may hold by now (HeldElsewhere).
  LockAttempt Keep(std::string_view dosName);
  // Removes the lock file while it still is the locked one, then releases the
  // lock: for files that never came to be, so no lock file is left for them.
  void ReleaseRemovingFile(std::string_view dosName);
  // The same lock on a folder itself ("words/", or the folder of the file a DOS
  // name names), for the files in it that are written together; no lock file
  // is made and no process id is known.
  LockAttempt TakeFolder(const std::string& folder);
  LockAttempt TakeFolderOf(std::string_view dosName);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
