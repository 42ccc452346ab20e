// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson control options screen: main menu option 1.
#pragma once

#include <string_view>

#include "session/session.h"

namespace options {

inline constexpr std::string_view kInvalidLessonSize = "Invalid maximum lesson size.  Please enter 0 or 1 - 999.";
inline constexpr std::string_view kInvalidPractice = "Invalid number error practices.  Please enter 1 - 99.";
inline constexpr std::string_view kInvalidRecogRetry = "Enter Y (=yes) or N (=no) for typo retry for RECOG.";
inline constexpr std::string_view kInvalidRecallRetry = "Enter Y (=yes) or N (=no) for typo retry for RECALL.";
inline constexpr std::string_view kInvalidDropBack = "Enter Y (=yes) or N (=no) for error dropback.";
inline constexpr std::string_view kInvalidSkip = "Enter Y (=yes) or N (=no) for skip of New Word lesson.";
inline constexpr std::string_view kInvalidHistory = "Enter Y (=yes) or N (=no) for disabling history log.";
inline constexpr std::string_view kNoChanges = "No changes made from current options.";
inline constexpr std::string_view kInvalidResponse = "Invalid response.  Please enter Y or N.";

// Edits the seven options on a working copy of the header, checks them, asks
// for confirmation; on Y logs each change (under the settings in force until
// then) and writes the header.
void LessonControlOptions(session::Session& s);

}  // namespace options
