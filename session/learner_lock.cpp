// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's lock file and the message of a learner in use.
#include "session/learner_lock.h"

#include "platform/files/dos_files.h"
#include "session/file_failure.h"
#include "storage/lesson_backup.h"

namespace session {
namespace {

// Derives the lock file's name from the lesson file's name and takes, keeps and releases the lock
// under that name. The name is worked out afresh in each call, so every step must be given the
// same lesson file name to meet the same lock file. LockLearnerFiles hands its outcome back to the
// caller, while KeepLearnerLock ends the program on a failure.
constexpr std::string_view kLockExtension = ".lck";

}  // namespace

std::string LearnerLockName(std::string_view lessonFileName) {
  return storage::BesideLessonFile(lessonFileName, kLockExtension);
}

platform::LockAttempt LockLearnerFiles(platform::FileLock& lock, std::string_view lessonFileName) {
  return lock.Take(LearnerLockName(lessonFileName));
}

void KeepLearnerLock(Session& s) {
  const std::string lockName = LearnerLockName(s.lessonFileName);
  const platform::LockAttempt kept = s.learnerLock.Keep(lockName);
  // This case is tested first because its message names the learner and the holding process; the
  // test below covers the other failures with the lock file's own name.
  if (kept.outcome == platform::LockOutcome::HeldElsewhere)
    EndOnFileProblem(platform::IoProblem(s.lessonFileName, platform::kIoAccessDenied,
                                            InUseMessage(s.userName, kept.holder)));
  if (kept.error != 0) EndOnFileProblem(platform::IoProblem(lockName, kept.error, kept.refusal));
}

void ReleaseLearnerLock(platform::FileLock& lock, std::string_view lessonFileName) {
  // The lesson file decides, not the lock: while it exists the lock file stays for the next
  // trainer.
  if (platform::FindFile(lessonFileName)) {
    lock.Release();
  } else {
    lock.ReleaseRemovingFile(LearnerLockName(lessonFileName));
  }
}

std::string InUseMessage(std::string_view userName, pid_t holder) {
  std::string message = "Lesson data for " + std::string(userName.empty() ? "noname" : userName) +
                        " is in use on another terminal";
  // A holder of 0 or less means no known process, so the parenthesis is dropped.
  if (holder > 0) message += " (process " + std::to_string(holder) + ")";
  return message + ".";
}

}  // namespace session
