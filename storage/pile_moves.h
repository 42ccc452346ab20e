// SPDX-License-Identifier: GPL-3.0-or-later
// The rewrites of a lesson file that rearrange its piles: the pile moves of a
// session type change or a restart, and the regrouping of one pile into new
// due groups. Each is one operation on the file: the entries and the header
// go out together.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/random.h"
#include "platform/files/file_result_fwd.h"
#include "storage/lesson_records.h"

namespace storage {

// NewWordOrder letters: pre-set groups in word-number order, or random groups.
inline constexpr uint8_t kPresetOrder = 'O';
inline constexpr uint8_t kRandomOrder = 'R';
// The new session type a restart passes.
inline constexpr int kRestartType = 5;

// Moves the words as MoveKindTable[oldType][newType] says, stores the new
// session type (Gaining Control after a restart) and, after a move of every
// word to the New Word pile, regroups that pile from session 1. groupSize 0
// stands for the stored NewWordsPerLesson. Works on the header in memory and
// writes it; returns the move kind.
platform::FileResult<int> ApplySessionTypeChange(std::string_view fileName, LessonFileHeader& header, int oldType,
                                                 int newType, int groupSize, uint8_t order,
                                                 model::RandomGenerator& random);

// Gives the words of `pile` (13 or 1) new due numbers in groups of about
// groupSize: pre-set (order 'O') or random. session 0 keeps Session, a positive
// value sets it. Set-aside words keep theirs.
platform::FileResult<> RegroupPile(std::string_view fileName, LessonFileHeader& header, int pile, int session,
                                   uint8_t order, int groupSize, model::RandomGenerator& random);

}  // namespace storage
