// SPDX-License-Identifier: GPL-3.0-or-later
// Byte layout of the lesson file header and of pile entries.
#include "storage/lesson_records.h"

#include <algorithm>

#include "storage/bytes.h"

namespace storage {
namespace {

// A number field of a record at its byte offset; decoding and encoding walk
// the same tables, so the two can never disagree on where a field lies.
template <class Record, class Value>
struct FieldAt {
  // Bytes from the start of the record. Value decides how many bytes are used from there: two for
  // int16_t, one for uint8_t.
  size_t offset;
  Value Record::*member;
};

// Fields are packed with no padding, many at odd offsets, so the record cannot be copied over the
// struct as it stands. The gap from 11 to 114 holds PileCount and the two strings, which the
// decoder and encoder handle on their own. Bytes 139 to 237 and 246 to 249 belong to no field and
// survive only through rawBlock.
constexpr std::array<FieldAt<LessonFileHeader, int16_t>, 22> kHeaderInt16Fields{{
    {0, &LessonFileHeader::Session},
    {3, &LessonFileHeader::LastPile},
    {5, &LessonFileHeader::OverflowPile},
    {7, &LessonFileHeader::NewWordLessons},
    {9, &LessonFileHeader::BlockCount},
    {115, &LessonFileHeader::TotalWords},
    {117, &LessonFileHeader::OverflowBatch},
    {124, &LessonFileHeader::PracticeErrors},
    {126, &LessonFileHeader::UnderControlSample},
    {128, &LessonFileHeader::MaxLessonSize},
    {130, &LessonFileHeader::NewWordsPerLesson},
    {132, &LessonFileHeader::ColorNormal},
    {134, &LessonFileHeader::ColorEmphasized},
    {136, &LessonFileHeader::ColorEntry},
    {238, &LessonFileHeader::TotalSessions},
    {240, &LessonFileHeader::Restarts},
    {242, &LessonFileHeader::FirstGainingSession},
    {244, &LessonFileHeader::FirstMaintenanceSession},
    {250, &LessonFileHeader::MaxPracticeErrorsUsed},
    {252, &LessonFileHeader::MaxNewWordsPerLessonUsed},
    {254, &LessonFileHeader::MaxLessonSizeUsed},
    {259, &LessonFileHeader::SkippedNewWordSessions},
}};
// An offset here must not fall inside a two-byte field of the table above, or the encoder would
// overwrite half of that number: 119 is free because OverflowBatch takes 117 and 118.
constexpr std::array<FieldAt<LessonFileHeader, uint8_t>, 10> kHeaderByteFields{{
    {2, &LessonFileHeader::SessionType},
    {119, &LessonFileHeader::RecogTypoRetry},
    {120, &LessonFileHeader::RecallTypoRetry},
    {121, &LessonFileHeader::SkipNewWords},
    {122, &LessonFileHeader::DropBackErrors},
    {123, &LessonFileHeader::HistoryOn},
    {138, &LessonFileHeader::NewWordOrder},
    {256, &LessonFileHeader::RecogTypoRetryUsed},
    {257, &LessonFileHeader::RecallTypoRetryUsed},
    {258, &LessonFileHeader::DropBackOffUsed},
}};
// PileCount[1..14] follow one another from byte 11.
size_t PileCountOffset(int pile) { return 11 + 2 * static_cast<size_t>(pile - 1); }

// Fourteen numbers take 28 bytes and SetAside takes one, so bytes 0 to 28 are in use. SetAside at
// 6 is why the offsets turn odd from 7 on.
constexpr std::array<FieldAt<PileEntry, int16_t>, 14> kEntryInt16Fields{{
    {0, &PileEntry::Pile},
    {2, &PileEntry::WordNumber},
    {4, &PileEntry::Due},
    {7, &PileEntry::FirstNewWordLesson},
    {9, &PileEntry::FirstRecognized1Lesson},
    {11, &PileEntry::FirstRecognized2Lesson},
    {13, &PileEntry::FirstRecognized3Lesson},
    {15, &PileEntry::FirstRecalled1Lesson},
    {17, &PileEntry::FirstUnderControlLesson},
    {19, &PileEntry::ErrorReleases},
    {21, &PileEntry::RecogSuccesses},
    {23, &PileEntry::RecogFailures},
    {25, &PileEntry::RecallSuccesses},
    {27, &PileEntry::RecallFailures},
}};
constexpr size_t kSetAsideOffset = 6;
constexpr size_t kReservedEntryByte = 29;

}  // namespace

// Values are taken as they come, with no range check; AdoptLessonHeader checks the result before
// handing it on. The span must hold at least 512 bytes.
LessonFileHeader DecodeLessonFileHeader(std::span<const uint8_t> b) {
  LessonFileHeader h;
  std::copy(b.begin(), b.begin() + 512, h.rawBlock.begin());
  for (const auto& [offset, member] : kHeaderInt16Fields) h.*member = GetInt16(b, offset);
  for (const auto& [offset, member] : kHeaderByteFields) h.*member = b[offset];
  // Index 0 of PileCount stays unused so that pile numbers index it directly. Pile 14 lies at 11 +
  // 2 * 13 = 37 and ends at 38, just before LanguageName at 39.
  for (int p = 1; p <= kPileNumbers; ++p) h.PileCount[static_cast<size_t>(p)] = GetInt16(b, PileCountOffset(p));
  h.LanguageName = GetString(b, 39, 15);
  h.Description = GetString(b, 55, 59);
  return h;
}

void EncodeLessonFileHeader(const LessonFileHeader& h, std::span<uint8_t> b) {
  // The raw block has to go first and the fields over it. The other way round, the old bytes would
  // undo every changed field.
  std::copy(h.rawBlock.begin(), h.rawBlock.end(), b.begin());
  for (const auto& [offset, member] : kHeaderInt16Fields) PutInt16(b, offset, h.*member);
  for (const auto& [offset, member] : kHeaderByteFields) b[offset] = h.*member;
  for (int p = 1; p <= kPileNumbers; ++p) PutInt16(b, PileCountOffset(p), h.PileCount[static_cast<size_t>(p)]);
  PutString(b, 39, 15, h.LanguageName);
  PutString(b, 55, 59, h.Description);
}

PileEntry DecodePileEntry(std::span<const uint8_t> b) {
  PileEntry e;
  for (const auto& [offset, member] : kEntryInt16Fields) e.*member = GetInt16(b, offset);
  e.SetAside = b[kSetAsideOffset];
  return e;
}

// Writes all 30 bytes of the slot, so nothing of an earlier entry in the buffer is left behind.
void EncodePileEntry(const PileEntry& e, std::span<uint8_t> b) {
  for (const auto& [offset, member] : kEntryInt16Fields) PutInt16(b, offset, e.*member);
  b[kSetAsideOffset] = e.SetAside;
  // PileEntry keeps no raw copy as the header does, so this byte gets a fixed value instead of
  // being carried over.
  b[kReservedEntryByte] = 0;
}

}  // namespace storage
