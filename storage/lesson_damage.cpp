// SPDX-License-Identifier: GPL-3.0-or-later
// The values a sound lesson file holds.
#include "storage/lesson_damage.h"

#include "storage/bytes.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "model/learning_model.h"

namespace storage {
namespace {

// A header field with the range of values the program's screens and counters
// can leave in it.
struct HeaderLimit {
  std::string_view field;
  // A plain function pointer, which a lambda without captures converts to; it gives the header
  // field as an int so that one loop can compare them all.
  int (*value)(const LessonFileHeader&);
  // Both bounds are allowed values: 999 passes as the maximum lesson size and 1000 is damage.
  int low;
  int high;
};

// HeaderDamage reports the first row that fails, so the order here decides which of several bad
// fields is named.
constexpr std::array<HeaderLimit, 14> kHeaderLimits{{
    {"session", [](const LessonFileHeader& h) -> int { return h.Session; }, 1, INT16_MAX},
    {"total sessions", [](const LessonFileHeader& h) -> int { return h.TotalSessions; }, 1, INT16_MAX},
    {"maximum lesson size", [](const LessonFileHeader& h) -> int { return h.MaxLessonSize; }, 0, 999},
    {"practice errors", [](const LessonFileHeader& h) -> int { return h.PracticeErrors; }, 1, 99},
    {"new words per lesson", [](const LessonFileHeader& h) -> int { return h.NewWordsPerLesson; }, 1, 250},
    {"under control sample", [](const LessonFileHeader& h) -> int { return h.UnderControlSample; }, 0, kMaxVocabularyWords},
    {"normal colour", [](const LessonFileHeader& h) -> int { return h.ColorNormal; }, 0, 255},
    {"emphasized colour", [](const LessonFileHeader& h) -> int { return h.ColorEmphasized; }, 0, 255},
    {"entry colour", [](const LessonFileHeader& h) -> int { return h.ColorEntry; }, 0, 255},
    {"recognition typo retry", [](const LessonFileHeader& h) -> int { return h.RecogTypoRetry; }, 0, 1},
    {"recall typo retry", [](const LessonFileHeader& h) -> int { return h.RecallTypoRetry; }, 0, 1},
    {"skip new words", [](const LessonFileHeader& h) -> int { return h.SkipNewWords; }, 0, 1},
    {"drop back errors", [](const LessonFileHeader& h) -> int { return h.DropBackErrors; }, 0, 1},
    {"history log", [](const LessonFileHeader& h) -> int { return h.HistoryOn; }, 0, 1},
}};

// A per-word counter: counts and session numbers, which only ever grow from 0
// and stop at 32767, so a negative one was never written by the program.
struct EntryCounter {
  std::string_view field;
  // A pointer to member: the table names the counter once, and entry.*value reads it from
  // whichever entry is being checked.
  int16_t PileEntry::*value;
};

constexpr std::array<EntryCounter, 11> kEntryCounters{{
    {"first New Word lesson", &PileEntry::FirstNewWordLesson},
    {"first Recognized 1x lesson", &PileEntry::FirstRecognized1Lesson},
    {"first Recognized 2x lesson", &PileEntry::FirstRecognized2Lesson},
    {"first Recognized 3x lesson", &PileEntry::FirstRecognized3Lesson},
    {"first Recalled 1x lesson", &PileEntry::FirstRecalled1Lesson},
    {"first Under Control lesson", &PileEntry::FirstUnderControlLesson},
    {"error releases", &PileEntry::ErrorReleases},
    {"recognition successes", &PileEntry::RecogSuccesses},
    {"recognition failures", &PileEntry::RecogFailures},
    {"recall successes", &PileEntry::RecallSuccesses},
    {"recall failures", &PileEntry::RecallFailures},
}};

}  // namespace

std::optional<std::string> HeaderDamage(const LessonFileHeader& header) {
  if (!model::IsValidSessionType(header.SessionType)) return "session type " + std::to_string(header.SessionType);
  if (!model::IsValidPile(header.LastPile)) return "last pile " + std::to_string(header.LastPile);
  // 0 stands for no overflow pending, as LoadLessonWords leaves it when nothing was cut, so only
  // another value has to be a pile.
  if (header.OverflowPile != 0 && !model::IsValidPile(header.OverflowPile))
    return "overflow pile " + std::to_string(header.OverflowPile);
  if (header.TotalWords < 0 || header.TotalWords > kMaxVocabularyWords)
    return "word total " + std::to_string(header.TotalWords);
  for (const HeaderLimit& limit : kHeaderLimits) {
    const int value = limit.value(header);
    if (value < limit.low || value > limit.high) return std::string(limit.field) + " " + std::to_string(value);
  }
  // Three separate values, not a range, so the table cannot hold this test. A wrong one is shown
  // as its number: 'X' reads "new word order 88".
  if (header.NewWordOrder != 0 && header.NewWordOrder != 'R' && header.NewWordOrder != 'O')
    return "new word order " + std::to_string(header.NewWordOrder);
  return std::nullopt;
}

// Expects a used entry: an unused one has word number 0, which fails here, so LessonFileDamage
// sorts those out before it calls.
std::optional<std::string> EntryDamage(const PileEntry& entry, int position, int maxWordNumber) {
  if (!model::IsValidPile(entry.Pile))
    return "pile " + std::to_string(entry.Pile) + " in entry " + std::to_string(position);
  // The bound is the caller's: LessonFileDamage passes kMaxVocabularyWords, so there a number
  // beyond the header's TotalWords still passes.
  if (entry.WordNumber < 1 || entry.WordNumber > maxWordNumber)
    return "word number " + std::to_string(entry.WordNumber) + " in entry " + std::to_string(position);
  for (const EntryCounter& counter : kEntryCounters)
    if (entry.*counter.value < 0)
      return std::string(counter.field) + " " + std::to_string(entry.*counter.value) + " in entry " +
             std::to_string(position);
  return std::nullopt;
}

std::optional<std::string> BlockCountDamage(const LessonFileHeader& header, int fileBlocks) {
  // Needs the real size from the caller, so it stands apart from HeaderDamage, which sees only the
  // header. RecountPiles sets BlockCount from the file's size, which ends such a mismatch.
  if (header.BlockCount == fileBlocks) return std::nullopt;
  return "block count " + std::to_string(header.BlockCount) + " for " + std::to_string(fileBlocks) + " blocks";
}

std::optional<std::string> WordCountDamage(int wordCount) {
  // Both ends, 0 and 2000, are sound, so a word file without words passes.
  if (wordCount < 0 || wordCount > kMaxVocabularyWords) return "word count " + std::to_string(wordCount);
  return std::nullopt;
}

std::optional<std::string> WordFileShapeDamage(int64_t bytes, int wordCount) {
  // Only 1 takes the singular: "1 block", but "0 blocks" and "5 blocks".
  const auto plural = [](int64_t n, std::string_view one) {
    return std::to_string(n) + " " + std::string(one) + (n == 1 ? "" : "s");
  };
  constexpr auto kBlock = static_cast<int64_t>(kBlockSize);
  // Tested before the remainder, because an empty file has remainder 0 and would pass as whole
  // blocks.
  if (bytes < kBlock) return plural(bytes, "byte") + ", no header block";
  if (bytes % kBlock != 0) return plural(bytes, "byte") + ", not whole 512-byte blocks";
  if (wordCount < 0) return std::nullopt;
  const int64_t blocks = bytes / kBlock;
  // Adding 2 rounds the division by three up, and the 1 is the header block: 3 words give 1 + 5 /
  // 3 = 2 blocks, 4 words give 1 + 6 / 3 = 3.
  const int64_t expected = 1 + (int64_t{wordCount} + 2) / 3;
  if (blocks != expected)
    return plural(blocks, "block") + " for " + plural(wordCount, "word") + ", " + std::to_string(expected) +
           " expected";
  return std::nullopt;
}

}  // namespace storage
