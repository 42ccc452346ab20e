// SPDX-License-Identifier: GPL-3.0-or-later
// The one random generator of the program: a 32-bit linear congruential
// generator (seed := seed * 134775813 + 1), so lessons and regroupings follow
// from the seed exactly. It lives in the session, so it keeps its state from
// one lesson menu to the next, and draws from seed 0 before the first.
#pragma once

#include <cstdint>

namespace model {

struct RandomGenerator {
  uint32_t seed = 0;

  // Low 16 bits hour*256+minute, high 16 bits second*256+hundredths.
  void SeedFromClock();
  // A draw in 0..n-1 ((seed div 65536) mod n); 0 when n is not positive.
  int Draw(int n);
};

}  // namespace model
