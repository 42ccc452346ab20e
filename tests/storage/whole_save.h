// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a save with each of its file calls failing in turn, and killed at each
// step of its commit in turn, and checks that every failure leaves the file
// exactly as it was and every kill the old file or the new one.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/files/dos_files.h"
#include "platform/files/whole_file.h"
#include "tests/support/file_images.h"

namespace storage_test {

// Restores `path` to `before` (removed when `existed` is false), fails call n of
// `save` for n = 1, 2, ... and expects the old file each time, until a run makes
// no failing call; that run must leave `after`. Returns the number of calls.
inline int FailEachCallInTurn(const std::string& path, bool existed, const Bytes& before, const Bytes& after,
                              const std::function<void()>& setup, const std::function<void()>& save) {
  for (int n = 1; n < 10000; ++n) {
    if (existed) WriteFileBytes(path, before); else std::filesystem::remove(path);
    setup();
    platform::FailFileCallForTesting(n, 101);
    bool ended = false;
    try {
      save();
    } catch (const platform::ProgramExit&) {
      ended = true;
    }
    platform::FailFileCallForTesting(0, 0);
    if (!ended) {
      EXPECT_EQ(ReadFileBytes(path), after) << "the whole save";
      return n - 1;
    }
    if (existed) {
      EXPECT_EQ(ReadFileBytes(path), before) << "failing call " << n;
    } else {
      EXPECT_FALSE(Exists(path)) << "failing call " << n;
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
      EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file is left, call " << n;
  }
  ADD_FAILURE() << "the save never ended";
  return 0;
}

inline int killAtStep = 0;
inline void KillAtStep(int step) {
  if (step == killAtStep) raise(SIGKILL);
}

// Restores `path` to `before` (removed when `existed` is false), runs `setup`,
// then `save` in a child killed at disk step k, for k = 1, 2, ... until a child
// is not killed; each time the file must be `before` or `after`, and the run
// that is not killed must leave `after`.
inline void KillAtEveryStep(const std::string& path, bool existed, const Bytes& before, const Bytes& after,
                            const std::function<void()>& setup, const std::function<void()>& save,
                            const std::string& what) {
  bool sawNew = false;  // some cut falls after the rename
  for (int step = 1; step < 100; ++step) {
    if (existed) WriteFileBytes(path, before); else std::filesystem::remove(path);
    setup();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      killAtStep = step;
      platform::SetDiskStepHookForTesting(KillAtStep);
      try {
        save();
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const Bytes now = Exists(path) ? ReadFileBytes(path) : Bytes{};
    const bool isOld = existed ? Exists(path) && now == before : !Exists(path);
    const bool isNew = Exists(path) && now == after;
    EXPECT_TRUE(isOld || isNew) << what << ", killed at step " << step;
    sawNew = sawNew || isNew;
    // A kill before the rename may leave the temporary file; the data files are whole.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
      if (entry.path().filename().string()[0] == '.') std::filesystem::remove(entry.path());
    if (!killed) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
      EXPECT_TRUE(isNew) << what << ": the save completes";
      EXPECT_GT(step, 3) << what << ": the commit has its steps";
      EXPECT_TRUE(sawNew) << what;
      return;
    }
  }
  ADD_FAILURE() << what << " was killed at every step";
}

}  // namespace storage_test
