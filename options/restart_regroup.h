// SPDX-License-Identifier: GPL-3.0-or-later
// Restart with every word in the New Word pile, and the regrouping of the New
// Word and Under Control piles: main menu options 3, 4 and 5.
#pragma once

#include <string_view>

#include "session/session.h"

namespace options {

enum class RegroupKind { Restart = 1, NewWords = 2, UnderControl = 3 };

inline constexpr std::string_view kInvalidGroupSize = "Invalid number words per lesson.  Please enter 1 - 250.";
inline constexpr std::string_view kInvalidOrder = "Please enter \"R\" or \"P\" for ordering type.";
inline constexpr std::string_view kInvalidRegroupAnswer = "Please enter \"Y\" (regroup) or \"N\" (do not regroup)";

// Asks the group size (and, but for Under Control, the order), asks for
// confirmation, then logs and performs the kind. Nothing changes before Y.
void RestartOrRegroup(session::Session& s, RegroupKind kind);

// The three main menu options.
void RestartWithNewWords(session::Session& s);
void RegroupNewWords(session::Session& s);
void RegroupUnderControl(session::Session& s);

}  // namespace options
