// The one random generator of the program: a 32-bit linear congruential
// generator (seed := seed * 134775813 + 1), so lessons and regroupings follow
// from the seed exactly.
#pragma once

#include <cstdint>

namespace lessons {

extern uint32_t randomSeed;  // 0 at program start

// Low 16 bits hour*256+minute, high 16 bits second*256+hundredths.
void SeedRandomFromClock();
// A draw in 0..n-1 ((seed div 65536) mod n); 0 when n is not positive.
int Random(int n);

}  // namespace lessons
