// SPDX-License-Identifier: GPL-3.0-or-later
// The personal lesson file format (user name + "l.kv3"): block 0 is the settings
// header, blocks 1 and up hold 17 pile entries of 30 bytes (last 2 bytes unused).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/attributes/attributes.h"
#include "storage/word_record.h"

namespace storage {

inline constexpr size_t kPileEntrySize = 30;
inline constexpr int kEntriesPerBlock = 17;
inline constexpr int kPileNumbers = 14;  // lesson pile numbers 1..14

struct LessonFileHeader {
  int16_t Session = 1;                   // 0
  uint8_t SessionType = 1;               // 2
  int16_t LastPile = 12;                 // 3
  int16_t OverflowPile = 0;              // 5
  int16_t NewWordLessons = 0;            // 7
  int16_t BlockCount = 0;                // 9
  std::array<int16_t, kPileNumbers + 1> PileCount{};  // 11, indexed 1..14
  std::string LanguageName;              // 39, capacity 15
  std::string Description;               // 55, capacity 59
  int16_t TotalWords = 0;                // 115
  int16_t OverflowBatch = 0;             // 117
  uint8_t RecogTypoRetry = 0;            // 119
  uint8_t RecallTypoRetry = 0;           // 120
  uint8_t SkipNewWords = 0;              // 121
  uint8_t DropBackErrors = 1;            // 122
  uint8_t HistoryOn = 1;                 // 123
  int16_t PracticeErrors = 6;            // 124
  int16_t UnderControlSample = 8;        // 126
  int16_t MaxLessonSize = 0;             // 128
  int16_t NewWordsPerLesson = 20;        // 130
  int16_t ColorNormal = platform::kDefaultNormalAttr;          // 132
  int16_t ColorEmphasized = platform::kDefaultEmphasizedAttr;  // 134
  int16_t ColorEntry = platform::kDefaultEntryAttr;            // 136
  uint8_t NewWordOrder = 0;              // 138: 'R', 'O' or 0
  int16_t TotalSessions = 1;             // 238
  int16_t Restarts = 0;                  // 240
  int16_t FirstGainingSession = 0;       // 242
  int16_t FirstMaintenanceSession = 0;   // 244
  int16_t MaxPracticeErrorsUsed = 0;     // 250
  int16_t MaxNewWordsPerLessonUsed = 0;  // 252
  int16_t MaxLessonSizeUsed = 0;         // 254
  uint8_t RecogTypoRetryUsed = 0;        // 256
  uint8_t RecallTypoRetryUsed = 0;       // 257
  uint8_t DropBackOffUsed = 0;           // 258
  int16_t SkippedNewWordSessions = 0;    // 259
  // The block as read, so that reserved bytes are written back as they were.
  std::array<uint8_t, 512> rawBlock{};
};

struct PileEntry {
  int16_t Pile = 0;                     // 0: lesson pile number 1..14
  int16_t WordNumber = 0;               // 2: 0 = unused slot
  int16_t Due = 0;                      // 4
  uint8_t SetAside = 0;                 // 6
  int16_t FirstNewWordLesson = 0;       // 7
  int16_t FirstRecognized1Lesson = 0;   // 9
  int16_t FirstRecognized2Lesson = 0;   // 11
  int16_t FirstRecognized3Lesson = 0;   // 13
  int16_t FirstRecalled1Lesson = 0;     // 15
  int16_t FirstUnderControlLesson = 0;  // 17
  int16_t ErrorReleases = 0;            // 19
  int16_t RecogSuccesses = 0;           // 21
  int16_t RecogFailures = 0;            // 23
  int16_t RecallSuccesses = 0;          // 25
  int16_t RecallFailures = 0;           // 27
  friend bool operator==(const PileEntry&, const PileEntry&) = default;
};

// One word held by a lesson or a listing: its record, its pile entry and the
// drills' working value.
struct LessonWord {
  WordRecord word;
  PileEntry entry;
  int16_t ResultPile = 0;
};

inline constexpr int kMaxLessonWords = 250;

// The stored counters stop at their top instead of wrapping to negative values.
inline void CountUp(int16_t& counter) {
  if (counter < INT16_MAX) ++counter;
}

LessonFileHeader DecodeLessonFileHeader(std::span<const uint8_t> block);  // 512 bytes
void EncodeLessonFileHeader(const LessonFileHeader& header, std::span<uint8_t> block);
PileEntry DecodePileEntry(std::span<const uint8_t> bytes);  // 30 bytes
void EncodePileEntry(const PileEntry& entry, std::span<uint8_t> bytes);

// Block (from 1) and byte offset of word number w's entry, and its bytes in that block.
inline int EntryBlock(int w) { return 1 + (w - 1) / kEntriesPerBlock; }
inline size_t EntryOffset(int w) { return kPileEntrySize * static_cast<size_t>((w - 1) % kEntriesPerBlock); }
inline std::span<uint8_t> EntryBytes(std::span<uint8_t> block, int w) {
  return block.subspan(EntryOffset(w), kPileEntrySize);
}

// The one walk over the entry slots of data block `b` (block 1 follows the
// header), used or not, in file order: visit(position, entry) with positions
// counted from 1 over the whole file; it returns false to end the walk.
// Returns false when the visitor ended it.
template <class Visit>
bool WalkBlockEntries(std::span<const uint8_t> block, int b, Visit&& visit) {
  for (int slot = 0; slot < kEntriesPerBlock; ++slot) {
    const int position = (b - 1) * kEntriesPerBlock + slot + 1;
    if (!visit(position, DecodePileEntry(block.subspan(EntryOffset(position), kPileEntrySize)))) return false;
  }
  return true;
}

// The used part of a lesson file in memory: the entries of data blocks 1 ..
// blockCount-1 up to the first unused one (word number 0). blockAt(b) gives
// block b's bytes; visit(position, entry) returns false to end the walk.
template <class BlockAt, class Visit>
void WalkUsedEntries(int blockCount, BlockAt&& blockAt, Visit&& visit) {
  for (int b = 1; b < blockCount; ++b) {
    const bool more = WalkBlockEntries(blockAt(b), b, [&](int position, const PileEntry& entry) {
      return entry.WordNumber != 0 && visit(position, entry);
    });
    if (!more) return;
  }
}

}  // namespace storage
