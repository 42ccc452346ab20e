// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real screens in one tour: sign-in, the main menu, the word
// listing, the option screens, the colour grid and a lesson's drill questions,
// recorded as the video memory of every update, so that any painter can be
// replayed over exactly what the trainer shows.
#pragma once

#include <string>
#include <vector>

#include "platform/console/console.h"

namespace screen_tour {

// One change the user sees: the screens shown for it in order (the last one
// at the key read that follows), named by the screens before and after it or
// by the key that made it.
struct Change {
  std::string name;
  std::vector<platform::VideoMemory> updates;
};

// Runs the trainer in a scratch folder with a 40-word vocabulary, once to make
// the learner's lesson file and once more recorded.
std::vector<Change> RecordTour();

}  // namespace screen_tour
