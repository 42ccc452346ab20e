// SPDX-License-Identifier: GPL-3.0-or-later
// The next lesson along each session type's cycle: skips, wraps and the
// session-end release of the error piles.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lesson_fixture.h"
#include "model/learning_model.h"
#include "lessons/lesson_menu.h"
#include "lessons/next_lesson.h"
#include "lessons/run_lesson.h"

namespace lessons::testing {
namespace {

using namespace model;

// Checks which lesson follows the last one taken, given the session type, the session number and
// the words in each pile. A case is written to a lesson file by Prepare, NextLessonPile is called
// on it, and the test compares the pile returned and the number of times the cycle wrapped. Odd
// piles hold the words of a lesson and the even pile after each holds its errors. Passing the end
// of the cycle also moves words out of the error piles, so the release tests read the file again
// after the call.
struct NextCase {
  const char* what;
  int type;
  int session;
  int lastPile;
  std::vector<std::pair<int, int>> piles;  // lesson pile number, words in it
  int expected;
  int wraps;
  bool skipNewWords = false;
  // With 9 here and words left in pile 9, lesson 9 is expected again; once that pile is empty the
  // cycle goes on to 10.
  int overflowPile = 0;
};

class NextLessonPileTest : public LessonTest {
 protected:
  // No vocabulary is written, since choosing a lesson needs only the header and the entries.
  void Prepare(const NextCase& c) {
    std::vector<storage::PileEntry> entries;
    for (const auto& [pile, count] : c.piles)
      for (int i = 0; i < count; ++i) {
        storage::PileEntry e;
        e.Pile = static_cast<int16_t>(pile);
        e.WordNumber = static_cast<int16_t>(entries.size() + 1);
        entries.push_back(e);
      }
    storage::LessonFileHeader h;
    h.SessionType = static_cast<uint8_t>(c.type);
    h.Session = static_cast<int16_t>(c.session);
    h.LastPile = static_cast<int16_t>(c.lastPile);
    h.SkipNewWords = c.skipNewWords ? 1 : 0;
    h.OverflowPile = static_cast<int16_t>(c.overflowPile);
    WriteLessonFile(h, entries);
    // The count is kept in lesson_, which the cases of a loop share, so it is cleared to keep one
    // case out of the next.
    lesson_.wrapCount = 0;
  }
};

TEST_F(NextLessonPileTest, FollowsEachCycleWithItsSkips) {
  // Two wraps mean that a full round found nothing. With only Under Control words in New Word
  // Review, the first wrap passes over pile 1 and finds 9 to 14 empty, and the second settles on
  // lesson 1. A last pile outside the cycle, such as 13 in Maintenance, counts as one wrap to the
  // start.
  const NextCase cases[] = {
      // New Word Review: 1, 2, 9, 10, 11, 12, 13, 14; 1 and 2 always passed over.
      {"new user", kNewWordReview, 1, 12, {{13, 12}}, 13, 0},
      {"after new words, their errors", kNewWordReview, 1, 13, {{13, 8}, {14, 4}}, 14, 0},
      {"after the errors the cycle wraps to 9", kNewWordReview, 1, 14, {{9, 8}, {14, 4}}, 9, 1},
      {"R passes Under Control while later piles hold words", kNewWordReview, 10, 14, {{1, 5}, {13, 3}}, 13, 1},
      {"R with only Under Control words wraps twice", kNewWordReview, 10, 14, {{1, 5}}, 1, 2},
      // Gaining Control: all fourteen.
      {"no Under Control lesson before session 8", kGainingControl, 7, 14, {{1, 4}, {3, 2}}, 3, 1},
      {"Under Control lesson from session 8", kGainingControl, 8, 14, {{1, 4}, {3, 2}}, 1, 1},
      {"pile lesson, then its errors", kGainingControl, 5, 9, {{9, 3}, {10, 2}}, 10, 0},
      {"empty piles are passed over", kGainingControl, 5, 5, {{11, 4}, {13, 1}}, 11, 0},
      {"a lesson cut at 250 words continues", kGainingControl, 5, 9, {{9, 300}, {10, 2}}, 9, 0, false, 9},
      {"continuation ends when the pile is empty", kGainingControl, 5, 9, {{10, 3}}, 10, 0, false, 9},
      // Maintenance: 1, 2, 3, 4, 7, 8, 9, 10, 11, 12.
      {"M after a New Word lesson starts at Under Control", kMaintenance, 9, 13, {{1, 3}, {13, 5}}, 1, 1},
      {"M has no Recognized 3x lesson", kMaintenance, 9, 4, {{5, 3}, {7, 2}}, 7, 0},
      // Brush-up: 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14.
      {"skipped new words", kBrushUp, 9, 12, {{1, 2}, {13, 5}}, 1, 1, true},
      {"no words at all", kBrushUp, 9, 12, {}, 1, 2},
  };
  for (const NextCase& c : cases) {
    Prepare(c);
    EXPECT_EQ(NextLessonPile(session_, lesson_, c.lastPile), c.expected) << c.what;
    EXPECT_EQ(lesson_.wrapCount, c.wraps) << c.what;
  }
}

TEST_F(NextLessonPileTest, WrapReleasesTheErrorPiles) {
  struct ReleaseCase {
    bool dropBack;
    int type;
    std::vector<int> released;  // where the words of piles 4, 10 and 14 go
  };
  // Without drop back in Gaining Control, errors of pile 3 go one step down, from 4 to 5; with it
  // they go to Drop Back, pile 11. In New Word Review they go to 9, and words from 14 go to 11 in
  // all three cases.
  const ReleaseCase cases[] = {
      {true, kGainingControl, {11, 11, 11}},
      {false, kGainingControl, {5, 11, 11}},
      {true, kNewWordReview, {9, 9, 11}},  // New Word Review never drops back
  };
  for (const ReleaseCase& c : cases) {
    // The two closing zeros are the expected pile and wraps, which Prepare does not read.
    Prepare({"release", c.type, 3, 14, {{4, 1}, {10, 1}, {14, 1}, {13, 1}}, 0, 0});
    storage::LessonFileHeader h = DiskHeader();
    h.DropBackErrors = c.dropBack ? 1 : 0;
    std::vector<storage::PileEntry> entries = DiskEntries();
    // Writing again also puts the changed option into the session's header, not just on disk.
    WriteLessonFile(h, entries);

    // Lesson 14 ends the cycle, so any search from here has to wrap. The pile returned is not the
    // point of this test.
    NextLessonPile(session_, lesson_, 14);

    const std::vector<storage::PileEntry> after = DiskEntries();
    ASSERT_EQ(after.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(after[i].Pile, c.released[i]) << "word " << i + 1 << " type " << c.type;
      EXPECT_EQ(after[i].ErrorReleases, 1);
    }
    // Word 4 waits in an ordinary pile, so the release must leave it and its counter alone.
    EXPECT_EQ(after[3].Pile, 13);
    EXPECT_EQ(after[3].ErrorReleases, 0);
    // The counts in the header have to follow the entries, leaving the even piles at zero.
    for (int even = 2; even <= 14; even += 2) EXPECT_EQ(DiskHeader().PileCount[static_cast<size_t>(even)], 0);
  }
}

TEST_F(NextLessonPileTest, NoReleaseWithoutAWrap) {
  Prepare({"no wrap", kGainingControl, 3, 9, {{9, 2}, {10, 1}}, 0, 0});
  EXPECT_EQ(NextLessonPile(session_, lesson_, 9), 10);
  // Words 1 and 2 are in pile 9, so index 2 is the one error word.
  EXPECT_EQ(DiskEntries()[2].Pile, 10);
}

}  // namespace
}  // namespace lessons::testing
