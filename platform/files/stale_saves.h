// SPDX-License-Identifier: GPL-3.0-or-later
// Leftovers of interrupted saves: a save killed before its rename leaves its
// temporary file ".NAME.new-XXXXXX" beside the file; nothing else removes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Whose saves may still be running: none when the caller holds the lock of
// the files (the learner's lock, the vocabulary folder's), since every writer
// of them takes it first; otherwise any program started before this one.
enum class StaleSaves : uint8_t { OlderThanThisProgram, AllLockHeld };

// Removes the temporary files of interrupted saves of the file a DOS name
// names: the caller's own regular files ".NAME.new-XXXXXX" in its folder, those
// made before this program started (to the nanosecond) or, with the files'
// lock held, all of them. Returns how many were removed.
int RemoveStaleSaves(std::string_view dosName, StaleSaves which = StaleSaves::OlderThanThisProgram);
// The same in a folder named by its path ("" for the current one, else ending in "/").
int RemoveStaleSavesIn(const std::string& folder, std::string_view base, StaleSaves which);

}  // namespace platform
