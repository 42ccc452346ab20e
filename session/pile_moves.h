// SPDX-License-Identifier: GPL-3.0-or-later
// The signed-in learner's pile moves and regroupings, shared by the session
// type change and the restart and regroup screens: the file rewrite, then the
// history lines of the change. Nothing is logged before the file took the
// change, so the log never tells of a change a failed save did not make.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "session/session.h"

namespace session {

// The history line of each move kind (0 to 3), put at column 19.
inline constexpr std::array<std::string_view, 4> MoveMessages{
    "**************** No words moved ***************",
    "****** All words moved to New Word pile *******",
    "*** Intermediate pile words moved to Recog1 ***",
    "********* Recog3 words moved to Recog2 ********",
};

// Moves the words from oldType to newType (storage::kRestartType for a
// restart) on the header in memory and writes the file; once it is written,
// logs the change's own lines, then the move line.
void ApplySessionTypeChange(session::Session& s, int oldType, int newType, int groupSize, uint8_t order,
                            std::span<const std::string> changeLines);

// Regroups pile 13 or 1 of the learner's file (random groups draw from the
// session's generator); once it is written, logs the change's lines.
void RegroupPile(session::Session& s, int pile, int session, uint8_t order, int groupSize,
                 std::span<const std::string> changeLines);

}  // namespace session
