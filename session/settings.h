// SPDX-License-Identifier: GPL-3.0-or-later
// The operations on the signed-in learner's header and history that every
// screen above uses: each read of the header puts its colours in force, and a
// file failure ends the program (session/file_failure.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "session/session.h"

namespace session {

// The colours a header holds.
screen::ColorScheme HeaderColors(const storage::LessonFileHeader& header);

// Block 0 of the lesson file into the header; its colours into the screen settings.
void ReadSettings(Session& s);
// The header in memory to block 0. Every save of the learner's file first
// makes sure this trainer still holds the learner's lock (KeepLearnerLock).
void WriteSettings(Session& s);
// Counts the piles afresh and writes the header.
void RecountPiles(Session& s);
// Empties the error sub-piles into their release piles (the header is read afresh).
void ReleaseErrorPiles(Session& s);
// Appends the finished line to the history log while the log is on.
void AppendHistory(Session& s, std::string_view line);
// Appends finished lines when `historyOn` says so, whatever the header in
// memory holds now: a change is logged after it is saved, under the setting
// that was in force before it.
void AppendHistoryLines(Session& s, std::span<const std::string> lines, bool historyOn);
// Stops holding history failures; one held over a lesson is reported now.
void ReportHeldHistoryFailure(Session& s);

}  // namespace session
