// SPDX-License-Identifier: GPL-3.0-or-later
// One trainer per learner: the lock file NAMEl.lck beside the lesson file, held
// by the trainer (or --undo) that has the learner's files.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_lock.h"
#include "session/session.h"

namespace session {

// "b:annal.kv3" -> "b:annal.lck": the same drive and folder, the same name.
std::string LearnerLockName(std::string_view lessonFileName);

// Takes the lock of the learner whose lesson file is named; see FileLock::Take.
platform::LockAttempt LockLearnerFiles(platform::FileLock& lock, std::string_view lessonFileName);

// Before a save of the learner's files: a lock file removed while this trainer
// ran is taken again; when another trainer holds the learner's files by now,
// the program ends with that in its file error and this save is not made.
void KeepLearnerLock(Session& s);

// Releases the learner's lock; the lock file goes too when the learner's
// lesson file does not exist (a learner who never came to be, --undo of a
// name without files), so none is left behind for a name.
void ReleaseLearnerLock(platform::FileLock& lock, std::string_view lessonFileName);

// What a second trainer is told: "Lesson data for anna is in use on another
// terminal (process 4711)."; without a known process the parenthesis is left out.
std::string InUseMessage(std::string_view userName, pid_t holder);

}  // namespace session
