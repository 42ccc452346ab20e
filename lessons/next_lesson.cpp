// SPDX-License-Identifier: GPL-3.0-or-later
// The next lesson along the session type's cycle, with its skips and the
// session-end release of the error piles.
#include "lessons/next_lesson.h"

#include <algorithm>

#include "model/learning_model.h"
#include "session/settings.h"

namespace lessons {
namespace {

using namespace model;

bool AnyWordsIn(const storage::LessonFileHeader& h, int firstPile, int lastPile) {
  const auto& counts = h.PileCount;
  return std::any_of(counts.begin() + firstPile, counts.begin() + lastPile + 1, [](int16_t n) { return n > 0; });
}

bool PassedOver(const storage::LessonFileHeader& h, int type, int pile) {
  if (h.PileCount[static_cast<size_t>(pile)] == 0) return true;
  if ((pile == kNewWord || pile == kNewWord + 1) && h.SkipNewWords != 0) return true;
  return type == kNewWordReview && (pile == kUnderControl || pile == kUnderControl + 1);
}

}  // namespace

int NextLessonPile(session::Session& s, Lesson& lesson, int p) {
  const storage::LessonFileHeader& h = s.header;
  // A lesson cut at 250 words continues with the same pile.
  if (h.OverflowPile != 0 && h.PileCount[static_cast<size_t>(p)] > 0) return p;

  const int type = h.SessionType;
  int q = p;
  while (true) {
    int r = NextLesson(type, q);
    if (r < q) {
      // Past the end of the cycle: the session is complete.
      ++lesson.wrapCount;
      session::ReleaseErrorPiles(s);
    }
    // No Under Control lesson in the first seven sessions while other piles hold words.
    if (h.Session < 8 && r == kUnderControl && AnyWordsIn(h, 3, 14)) r = kRecalled1;
    if (type == kNewWordReview && r == kUnderControl && AnyWordsIn(h, 9, 14)) r = kRecognized1;
    if (!PassedOver(h, type, r) || lesson.wrapCount >= 2) return r;
    q = r;
  }
}

}  // namespace lessons
