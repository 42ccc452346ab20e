// Byte layout of the lesson file header and of pile entries.
#include "storage/lesson_records.h"

#include "storage/bytes.h"

namespace storage {

LessonFileHeader DecodeLessonFileHeader(std::span<const uint8_t> b) {
  LessonFileHeader h;
  std::copy(b.begin(), b.begin() + 512, h.rawBlock.begin());
  h.Session = GetInt16(b, 0);
  h.SessionType = b[2];
  h.LastPile = GetInt16(b, 3);
  h.OverflowPile = GetInt16(b, 5);
  h.NewWordLessons = GetInt16(b, 7);
  h.BlockCount = GetInt16(b, 9);
  for (int p = 1; p <= kPileNumbers; ++p) h.PileCount[static_cast<size_t>(p)] = GetInt16(b, 11 + 2 * static_cast<size_t>(p - 1));
  h.LanguageName = GetString(b, 39, 15);
  h.Description = GetString(b, 55, 59);
  h.TotalWords = GetInt16(b, 115);
  h.OverflowBatch = GetInt16(b, 117);
  h.RecogTypoRetry = b[119];
  h.RecallTypoRetry = b[120];
  h.SkipNewWords = b[121];
  h.DropBackErrors = b[122];
  h.HistoryOn = b[123];
  h.PracticeErrors = GetInt16(b, 124);
  h.UnderControlSample = GetInt16(b, 126);
  h.MaxLessonSize = GetInt16(b, 128);
  h.NewWordsPerLesson = GetInt16(b, 130);
  h.ColorNormal = GetInt16(b, 132);
  h.ColorEmphasized = GetInt16(b, 134);
  h.ColorEntry = GetInt16(b, 136);
  h.NewWordOrder = b[138];
  h.TotalSessions = GetInt16(b, 238);
  h.Restarts = GetInt16(b, 240);
  h.FirstGainingSession = GetInt16(b, 242);
  h.FirstMaintenanceSession = GetInt16(b, 244);
  h.MaxPracticeErrorsUsed = GetInt16(b, 250);
  h.MaxNewWordsPerLessonUsed = GetInt16(b, 252);
  h.MaxLessonSizeUsed = GetInt16(b, 254);
  h.RecogTypoRetryUsed = b[256];
  h.RecallTypoRetryUsed = b[257];
  h.DropBackOffUsed = b[258];
  h.SkippedNewWordSessions = GetInt16(b, 259);
  return h;
}

void EncodeLessonFileHeader(const LessonFileHeader& h, std::span<uint8_t> b) {
  std::copy(h.rawBlock.begin(), h.rawBlock.end(), b.begin());
  PutInt16(b, 0, h.Session);
  b[2] = h.SessionType;
  PutInt16(b, 3, h.LastPile);
  PutInt16(b, 5, h.OverflowPile);
  PutInt16(b, 7, h.NewWordLessons);
  PutInt16(b, 9, h.BlockCount);
  for (int p = 1; p <= kPileNumbers; ++p) PutInt16(b, 11 + 2 * static_cast<size_t>(p - 1), h.PileCount[static_cast<size_t>(p)]);
  PutString(b, 39, 15, h.LanguageName);
  PutString(b, 55, 59, h.Description);
  PutInt16(b, 115, h.TotalWords);
  PutInt16(b, 117, h.OverflowBatch);
  b[119] = h.RecogTypoRetry;
  b[120] = h.RecallTypoRetry;
  b[121] = h.SkipNewWords;
  b[122] = h.DropBackErrors;
  b[123] = h.HistoryOn;
  PutInt16(b, 124, h.PracticeErrors);
  PutInt16(b, 126, h.UnderControlSample);
  PutInt16(b, 128, h.MaxLessonSize);
  PutInt16(b, 130, h.NewWordsPerLesson);
  PutInt16(b, 132, h.ColorNormal);
  PutInt16(b, 134, h.ColorEmphasized);
  PutInt16(b, 136, h.ColorEntry);
  b[138] = h.NewWordOrder;
  PutInt16(b, 238, h.TotalSessions);
  PutInt16(b, 240, h.Restarts);
  PutInt16(b, 242, h.FirstGainingSession);
  PutInt16(b, 244, h.FirstMaintenanceSession);
  PutInt16(b, 250, h.MaxPracticeErrorsUsed);
  PutInt16(b, 252, h.MaxNewWordsPerLessonUsed);
  PutInt16(b, 254, h.MaxLessonSizeUsed);
  b[256] = h.RecogTypoRetryUsed;
  b[257] = h.RecallTypoRetryUsed;
  b[258] = h.DropBackOffUsed;
  PutInt16(b, 259, h.SkippedNewWordSessions);
}

PileEntry DecodePileEntry(std::span<const uint8_t> b) {
  PileEntry e;
  e.Pile = GetInt16(b, 0);
  e.WordNumber = GetInt16(b, 2);
  e.Due = GetInt16(b, 4);
  e.SetAside = b[6];
  e.FirstNewWordLesson = GetInt16(b, 7);
  e.FirstRecognized1Lesson = GetInt16(b, 9);
  e.FirstRecognized2Lesson = GetInt16(b, 11);
  e.FirstRecognized3Lesson = GetInt16(b, 13);
  e.FirstRecalled1Lesson = GetInt16(b, 15);
  e.FirstUnderControlLesson = GetInt16(b, 17);
  e.ErrorReleases = GetInt16(b, 19);
  e.RecogSuccesses = GetInt16(b, 21);
  e.RecogFailures = GetInt16(b, 23);
  e.RecallSuccesses = GetInt16(b, 25);
  e.RecallFailures = GetInt16(b, 27);
  return e;
}

void EncodePileEntry(const PileEntry& e, std::span<uint8_t> b) {
  PutInt16(b, 0, e.Pile);
  PutInt16(b, 2, e.WordNumber);
  PutInt16(b, 4, e.Due);
  b[6] = e.SetAside;
  PutInt16(b, 7, e.FirstNewWordLesson);
  PutInt16(b, 9, e.FirstRecognized1Lesson);
  PutInt16(b, 11, e.FirstRecognized2Lesson);
  PutInt16(b, 13, e.FirstRecognized3Lesson);
  PutInt16(b, 15, e.FirstRecalled1Lesson);
  PutInt16(b, 17, e.FirstUnderControlLesson);
  PutInt16(b, 19, e.ErrorReleases);
  PutInt16(b, 21, e.RecogSuccesses);
  PutInt16(b, 23, e.RecogFailures);
  PutInt16(b, 25, e.RecallSuccesses);
  PutInt16(b, 27, e.RecallFailures);
  b[29] = 0;
}

}  // namespace storage
