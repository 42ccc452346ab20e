// SPDX-License-Identifier: GPL-3.0-or-later
// The system date and time from the C library, with a seam for tests.
#include "platform/clock/clock.h"

#include <sys/time.h>

#include <ctime>

namespace platform {
namespace {

ClockReading (*testClock)() = nullptr;

}  // namespace

ClockReading Now() {
  if (testClock != nullptr) return testClock();
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  localtime_r(&tv.tv_sec, &local);
  return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min,         local.tm_sec,     static_cast<int>(tv.tv_usec / 10000)};
}

void SetClockForTesting(ClockReading (*clock)()) { testClock = clock; }

}  // namespace platform
