// Runs a save with each of its file calls failing in turn, and checks that every
// failure leaves the file exactly as it was.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/dos_files.h"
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
    platform::TakeIoResult();
    platform::FailFileCallForTesting(n, 101);
    bool ended = false;
    try {
      save();
    } catch (const platform::ProgramExit&) {
      ended = true;
    }
    platform::FailFileCallForTesting(0, 0);
    platform::TakeIoResult();
    platform::TakeIoResultDetail();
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

}  // namespace storage_test
