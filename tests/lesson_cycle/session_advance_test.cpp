// SPDX-License-Identifier: GPL-3.0-or-later
// The session advances when the next-lesson search went once round the cycle
// back to the lesson last given, so a cycle whose only lesson is empty moves on.
#include <gtest/gtest.h>

#include "lessons/lesson.h"
#include "lessons/lesson_menu.h"
#include "lessons/next_lesson.h"
#include "lessons/run_lesson.h"
#include "platform/console/console.h"
#include "session/settings.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_console.h"

namespace {

using storage_test::Entry;

class SessionAdvanceTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.Enter("kelvaron-cycle"));
    ScreenTest::SetUp();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    scratch_.Leave();
  }
  storage_test::ScratchFolder scratch_;
};

// New Word Review with every word in Under Control but one, in Recognized 1x,
// drilled (and released there) in session 6: lesson 9 is the cycle's only lesson.
TEST_F(SessionAdvanceTest, OnlyAWrappedSearchBackToTheLastLessonStartsASession) {
  struct Case {
    int wrapCount;
    int session;  // after the lesson
  };
  for (const Case& c : {Case{1, 7}, Case{0, 6}, Case{2, 6}}) {
    SCOPED_TRACE(c.wrapCount);
    storage::LessonFileHeader h;
    h.Session = 6;
    h.LastPile = 9;
    h.PileCount[1] = 11;
    h.PileCount[9] = 1;
    std::vector<storage::PileEntry> entries;
    for (int w = 1; w <= 11; ++w) entries.push_back(Entry(w, 1, 5));
    entries.push_back(Entry(12, 9, 6));
    storage_test::WriteLessonFile(scratch_.path() / "abcl.kv3", h, entries);
    storage_test::WriteWordFile(scratch_.path() / "KELDATA.KV3", {"Ostrel", 12, "Test"},
                                std::vector<storage::WordRecord>(12));
    session::Session s;
    s.lessonFileName = "abcl.kv3";
    s.historyFileName = "abch.kv3";
    session::ReadSettings(s);
    lessons::Lesson lesson;
    lesson.currentLesson = 9;
    lesson.wrapCount = c.wrapCount;
    try {
      lessons::RunLesson(s, lesson);
    } catch (const platform::KeysExhausted&) {
      // the word is due and the review waits for a key
    }
    EXPECT_EQ(s.header.Session, c.session);
    EXPECT_EQ(lesson.lessonWordCount > 0, c.session == 7);
  }
}

}  // namespace
