// SPDX-License-Identifier: GPL-3.0-or-later
// The learning model: piles, lesson pile numbers 1..14 (odd a pile, the next even
// number its errors; 13 is New Word, 1 Under Control), session types 1..4 and
// the constant tables that drive the lessons. Tables are indexed from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace model {

inline constexpr int kUnderControl = 1;
inline constexpr int kRecalled1 = 3;
inline constexpr int kRecognized3 = 5;
inline constexpr int kRecognized2 = 7;
inline constexpr int kRecognized1 = 9;
inline constexpr int kDropBack = 11;
inline constexpr int kNewWord = 13;

enum SessionType : int { kNewWordReview = 1, kGainingControl = 2, kMaintenance = 3, kBrushUp = 4 };

inline constexpr std::array<std::string_view, 15> PileNames{
    "",
    "Under Control", "Under Control", "Recalled 1x",   "Recalled 1x",   "Recognized 3x",
    "Recognized 3x", "Recognized 2x", "Recognized 2x", "Recognized 1x", "Recognized 1x",
    "Drop Back",     "Drop Back",     "New Word",      "New Word"};

inline constexpr std::array<char, 5> SessionTypeLetters{' ', 'R', 'G', 'M', 'B'};
inline constexpr std::array<std::string_view, 5> SessionTypeNames{
    "", "New Word Review", "Gaining Control", "Maintenance", "Brush-up"};

using PileTable = std::array<std::array<int8_t, 15>, 5>;  // [session type][lesson pile number]

inline constexpr PileTable NextLessonTable{{
    {},
    {0, 2, 9, 9, 9, 9, 9, 9, 9, 10, 11, 12, 13, 14, 1},   // R
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1},   // G
    {0, 2, 3, 4, 7, 7, 7, 8, 9, 10, 11, 12, 1, 1, 1},     // M
    {0, 2, 3, 4, 7, 7, 7, 8, 9, 10, 11, 12, 13, 14, 1},   // B
}};

inline constexpr PileTable DestinationTable{{
    {},
    {0, 1, 9, 9, 9, 9, 9, 9, 9, 1, 9, 9, 11, 9, 11},      // R
    {0, 1, 3, 1, 5, 3, 7, 5, 9, 7, 11, 9, 11, 9, 11},     // G
    {0, 1, 3, 1, 7, 3, 7, 3, 9, 7, 11, 9, 11, 9, 11},     // M
    {0, 1, 3, 1, 7, 3, 7, 3, 9, 7, 11, 9, 11, 9, 11},     // B
}};

inline constexpr std::array<int, 5> RecallLimit{0, 0, 7, 9, 9};

// [old session type][new session type, or 5 for a restart]
inline constexpr std::array<std::array<int8_t, 6>, 5> MoveKindTable{{
    {},
    {0, 0, 1, 0, 1, 1},  // from R
    {0, 2, 0, 3, 1, 1},  // from G
    {0, 2, 0, 0, 1, 1},  // from M
    {0, 2, 0, 0, 0, 1},  // from B
}};

inline constexpr bool IsErrorPile(int pile) { return pile % 2 == 0; }
inline constexpr bool IsValidPile(int pile) { return pile >= 1 && pile <= 14; }
// A pile's name; empty for a number that names no pile.
inline constexpr std::string_view PileName(int pile) {
  return IsValidPile(pile) ? PileNames[static_cast<size_t>(pile)] : std::string_view{};
}
inline constexpr bool IsValidSessionType(int type) { return type >= 1 && type <= 4; }
inline int NextLesson(int type, int pile) { return NextLessonTable[static_cast<size_t>(type)][static_cast<size_t>(pile)]; }
inline int Destination(int type, int pile) { return DestinationTable[static_cast<size_t>(type)][static_cast<size_t>(pile)]; }
inline bool IsRecallLesson(int type, int pile) { return pile < RecallLimit[static_cast<size_t>(type)]; }

}  // namespace model
