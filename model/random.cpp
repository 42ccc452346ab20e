// SPDX-License-Identifier: GPL-3.0-or-later
// The program's random generator, seeded from the time of day.
#include "model/random.h"

#include "platform/clock/clock.h"

namespace model {

void RandomGenerator::SeedFromClock() {
  const platform::ClockReading now = platform::Now();
  const auto low = static_cast<uint32_t>(now.hour * 256 + now.minute) & 0xFFFFu;
  const auto high = static_cast<uint32_t>(now.second * 256 + now.hundredths) & 0xFFFFu;
  seed = (high << 16) | low;
}

int RandomGenerator::Draw(int n) {
  seed = seed * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
}

}  // namespace model
