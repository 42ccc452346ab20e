// SPDX-License-Identifier: GPL-3.0-or-later
// One trainer per learner: the lock file NAMEl.lck beside the lesson file, held
// by the trainer (or --undo) that has the learner's files.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_lock.h"

namespace session {

// "b:annal.kv3" -> "b:annal.lck": the same drive and folder, the same name.
std::string LearnerLockName(std::string_view lessonFileName);

// Takes the lock of the learner whose lesson file is named; see FileLock::Take.
platform::LockAttempt LockLearnerFiles(platform::FileLock& lock, std::string_view lessonFileName);

// What a second trainer is told: "Lesson data for anna is in use on another
// terminal (process 4711)."; without a known process the parenthesis is left out.
std::string InUseMessage(std::string_view userName, pid_t holder);

}  // namespace session
