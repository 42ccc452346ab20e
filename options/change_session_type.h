// SPDX-License-Identifier: GPL-3.0-or-later
// The change of session type: main menu option 2 and option 2 of the lesson menu.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "session/session.h"

namespace options {

// The type usually taken next, by session type 1..4: R to G, G to M, M to B, B to M.
inline constexpr std::array<int, 5> SuggestedType{0, 2, 3, 4, 3};

// [from type][to type]: 0 refuses the change, otherwise the note shown before
// the confirmation (ChangeNotes).
inline constexpr std::array<std::array<int8_t, 5>, 5> ChangeNoteTable{{
    {},
    {0, 0, 1, 0, 1},  // from R
    {0, 2, 0, 3, 1},  // from G
    {0, 2, 5, 0, 1},  // from M
    {0, 2, 5, 4, 0},  // from B
}};

inline constexpr std::array<std::string_view, 6> ChangeNotes{
    "",
    "BEWARE: All words will be put in the new word pile!",
    "NOTE: Intermediate piles will be put in \"Recognized 1x\"",
    "NOTE: New Words will be skipped; Recog 3x will drop to Recog 2x.",
    "NOTE: New Words will be skipped.",
    "",
};

inline constexpr std::string_view kSelectTypeMessage = "Please select R,G,M,B or *";
inline constexpr std::string_view kRefusedTypeMessage = "Cannot change to this type.  Try again.";

// Shows the four types with the suggested one preset, refuses the changes the
// note table refuses, shows the change's note and asks for confirmation; on Y
// logs the change and moves the piles. Anything else changes nothing.
void ChangeSessionType(session::Session& s);

}  // namespace options
