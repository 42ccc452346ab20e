// The program's random generator, seeded from the time of day.
#include "lessons/random.h"

#include "platform/clock.h"

namespace lessons {

uint32_t randomSeed = 0;

void SeedRandomFromClock() {
  const platform::ClockReading now = platform::Now();
  const auto low = static_cast<uint32_t>(now.hour * 256 + now.minute) & 0xFFFFu;
  const auto high = static_cast<uint32_t>(now.second * 256 + now.hundredths) & 0xFFFFu;
  randomSeed = (high << 16) | low;
}

int Random(int n) {
  randomSeed = randomSeed * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((randomSeed >> 16) % static_cast<uint32_t>(n));
}

}  // namespace lessons
