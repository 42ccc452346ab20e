// SPDX-License-Identifier: GPL-3.0-or-later
// The system date and time.
#pragma once

namespace platform {

struct ClockReading {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
};

ClockReading Now();
// Tests fix the clock; a null function restores the real one.
void SetClockForTesting(ClockReading (*clock)());

}  // namespace platform
