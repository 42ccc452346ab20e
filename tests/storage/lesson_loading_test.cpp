// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a lesson's due words and a listing page's entries.
#include "model/learning_model.h"
#include "model/random.h"
#include "storage/lesson_file.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

class LessonLoadingTest : public StorageTest {
 protected:
  // A vocabulary and lesson file of n words made by `entry(w)`.
  void Prepare(int n, const std::function<storage::PileEntry(int)>& entry, storage::LessonFileHeader h = {}) {
    WriteWordFile(n);
    std::vector<storage::PileEntry> entries;
    for (int w = 1; w <= n; ++w) entries.push_back(entry(w));
    WriteLessonFile("abcl.kv3", h, entries);
    ReadHeader();
  }

  std::vector<int> Loaded(int count) const {
    std::vector<int> words;
    for (int i = 0; i < count; ++i) words.push_back(lessonWords[static_cast<size_t>(i)].entry.WordNumber);
    return words;
  }

  static std::vector<int> Range(int first, int last) {
    std::vector<int> words;
    for (int w = first; w <= last; ++w) words.push_back(w);
    return words;
  }
};

TEST_F(LessonLoadingTest, LoadsEntriesAndTheirRecords) {
  Prepare(30, [](int w) { return Entry(w, w % 2 == 0 ? 9 : 7, w); });
  lessonWords[0].ResultPile = 5;
  const int count = LoadLesson(9, 10);
  EXPECT_EQ(Loaded(count), (std::vector<int>{2, 4, 6, 8, 10})) << "pile 9 words with Due <= 10";
  EXPECT_EQ(lessonWords[2].word, SampleWord(6));
  EXPECT_EQ(lessonWords[2].entry, Entry(6, 9, 6));
  EXPECT_EQ(lessonWords[0].ResultPile, 0);
}

TEST_F(LessonLoadingTest, NewWordLessonTakesItsGroupOnly) {
  Prepare(40, [](int w) { return Entry(w, 13, w <= 20 ? 1 : 2); });
  EXPECT_EQ(Loaded(LoadLesson(13, 2)), Range(21, 40));
  EXPECT_EQ(LoadLesson(13, 3), 0);
}

TEST_F(LessonLoadingTest, SixHundredErrorWordsComeInThreeBatches) {
  Prepare(600, [](int w) { return Entry(w, 10, 1); });
  const std::array<std::array<int, 4>, 3> batches{{{1, 250, 10, 1}, {251, 500, 10, 2}, {501, 600, 0, 2}}};
  for (const auto& [first, last, overflowPile, overflowBatch] : batches) {
    EXPECT_EQ(Loaded(LoadLesson(10, 1)), Range(first, last));
    EXPECT_EQ(session.header.OverflowPile, overflowPile) << first;
    EXPECT_EQ(session.header.OverflowBatch, overflowBatch) << first;
  }
  EXPECT_EQ(StoredHeader("abcl.kv3").OverflowBatch, 0) << "the header changes in memory only";
}

TEST_F(LessonLoadingTest, OddPileOverflowIsNotSkippedNextTime) {
  Prepare(260, [](int w) { return Entry(w, 9, 1); });
  EXPECT_EQ(LoadLesson(9, 1), 250);
  EXPECT_EQ(session.header.OverflowPile, 9);
  EXPECT_EQ(Loaded(LoadLesson(9, 1)), Range(1, 250));
}

TEST_F(LessonLoadingTest, CutUnderControlLessonGoesOnWithTheWordsNotYetDrawn) {
  // In Gaining Control and Brush-up a word answered right stays in Under Control
  // with its Due, so the continuation must not draw the first 250 again.
  storage::LessonFileHeader h;
  h.SessionType = model::kGainingControl;
  Prepare(300, [](int w) { return Entry(w, 1, 3); }, h);
  EXPECT_EQ(Loaded(LoadLesson(1, 3)), Range(1, 250));
  EXPECT_EQ(session.header.OverflowPile, 1);
  EXPECT_EQ(Loaded(LoadLesson(1, 3)), Range(251, 300));
  EXPECT_EQ(session.header.OverflowPile, 0);
}

// A cut Under Control lesson of Gaining Control goes on until every due word has
// been drilled once, whatever was answered in the batches before: right answers
// stay in Under Control with their Due, wrong ones wait in its error pile. Every
// tenth word is not due; the sample (0 here) is still drawn for each of them
// that the scan reaches, as the scan without a cut would.
TEST_F(LessonLoadingTest, CutUnderControlLessonDrillsEachDueWordOnce) {
  enum class Wrong { None, EveryThird, All };
  const int dueCounts[] = {251, 300, 500, 501, 760};
  const Wrong answers[] = {Wrong::None, Wrong::EveryThird, Wrong::All};
  for (const int due : dueCounts) {
    for (const Wrong wrong : answers) {
      SCOPED_TRACE("due " + std::to_string(due) + ", wrong " + std::to_string(static_cast<int>(wrong)));
      const int words = due + (due - 1) / 9;  // the last word is due
      const auto isDue = [](int w) { return w % 10 != 0; };
      storage::LessonFileHeader h;
      h.SessionType = model::kGainingControl;
      h.UnderControlSample = 0;
      Prepare(words, [&](int w) { return Entry(w, 1, isDue(w) ? 3 : 1); }, h);
      session.header.TotalWords = static_cast<int16_t>(words);
      session.random.seed = 777;
      const std::vector<int> all = Range(1, words);
      ASSERT_EQ(std::count_if(all.begin(), all.end(), isDue), due);

      std::vector<int> drilled;
      std::vector<int> batchSizes;
      std::vector<int> expectedSizes;
      for (int left = due; left > 0; left -= 250) expectedSizes.push_back(std::min(left, 250));
      do {
        const uint32_t seedBefore = session.random.seed;
        const int count = LoadLesson(1, 3);
        batchSizes.push_back(count);
        const std::vector<int> batch = Loaded(count);
        drilled.insert(drilled.end(), batch.begin(), batch.end());
        // The scan reads up to the due word after the batch, or to the end,
        // and draws once for each word it reads that is not due.
        const int lastRead = session.header.OverflowPile != 0 ? batch.back() + (isDue(batch.back() + 1) ? 1 : 2) : words;
        model::RandomGenerator reference{seedBefore};
        for (int w = 1; w <= lastRead; ++w)
          if (!isDue(w)) reference.Draw(words);
        EXPECT_EQ(session.random.seed, reference.seed) << "batch " << batchSizes.size();
        for (int i = 0; i < count; ++i) {
          const bool wrongAnswer = wrong == Wrong::All || (wrong == Wrong::EveryThird && i % 3 == 0);
          lessonWords[static_cast<size_t>(i)].entry.Pile = wrongAnswer ? 2 : 1;
        }
        SaveLesson(count);
      } while (session.header.OverflowPile != 0 && batchSizes.size() < 10);

      EXPECT_EQ(batchSizes, expectedSizes);
      std::vector<int> expected;
      for (int w = 1; w <= words; ++w)
        if (isDue(w)) expected.push_back(w);
      EXPECT_EQ(drilled, expected) << "each due word once, in file order";
    }
  }
}

TEST_F(LessonLoadingTest, ContinuationThatFindsNothingEndsTheOverflow) {
  // The words drawn before were all answered wrongly and moved to the error
  // pile: the continuation skips a batch and finds no word left.
  storage::LessonFileHeader h;
  h.SessionType = model::kGainingControl;
  h.OverflowPile = 1;
  h.OverflowBatch = 1;
  Prepare(250, [](int w) { return Entry(w, w <= 50 ? 1 : 2, 3); }, h);
  EXPECT_EQ(LoadLesson(1, 3), 0);
  EXPECT_EQ(session.header.OverflowPile, 0);
}

TEST_F(LessonLoadingTest, MaxLessonSizeLimitsThePilesOtherThanNewWord) {
  storage::LessonFileHeader h;
  h.MaxLessonSize = 10;
  const std::pair<int, int> cases[] = {{9, 10}, {13, 30}, {10, 30}, {1, 10}};
  for (const auto& [pile, expected] : cases) {
    Prepare(30, [pile = pile](int w) { return Entry(w, pile, 1); }, h);
    EXPECT_EQ(LoadLesson(pile, 1), expected) << "pile " << pile;
    EXPECT_EQ(session.header.OverflowPile, 0);
  }
}

TEST_F(LessonLoadingTest, UnderControlSampleDependsOnTheSessionType) {
  // Words 1..5 are due in lesson 3; with a sample as large as the vocabulary
  // every other Under Control word is drawn where sampling applies.
  storage::LessonFileHeader h;
  h.UnderControlSample = 40;
  const std::pair<int, std::vector<int>> cases[] = {
      {model::kGainingControl, Range(1, 40)},
      {model::kBrushUp, Range(1, 40)},
      {model::kMaintenance, Range(1, 5)},
      {model::kNewWordReview, Range(1, 5)},
  };
  for (const auto& [type, expected] : cases) {
    h.SessionType = static_cast<uint8_t>(type);
    Prepare(40, [](int w) { return Entry(w, 1, w <= 5 ? 3 : 1); }, h);
    EXPECT_EQ(Loaded(LoadLesson(1, 3)), expected) << "type " << type;
  }
}

TEST_F(LessonLoadingTest, UnderControlSampleDrawsOncePerWordNotDue) {
  storage::LessonFileHeader h;
  h.SessionType = model::kGainingControl;  // the sample stays the new file's 8
  Prepare(400, [](int w) { return Entry(w, 1, w <= 5 ? 3 : 1); }, h);
  model::RandomGenerator draws{12345};
  std::vector<int> expected = Range(1, 5);
  for (int w = 6; w <= 400; ++w)
    if (draws.Draw(400) < 8) expected.push_back(w);
  session.random.seed = 12345;
  const std::vector<int> loaded = Loaded(LoadLesson(1, 3));
  EXPECT_EQ(loaded, expected);
  EXPECT_GT(loaded.size(), 5u);
  EXPECT_LT(loaded.size(), 40u);
}

TEST_F(LessonLoadingTest, PageEntriesFollowTheListPositions) {
  Prepare(8, [](int w) { return Entry(w, 13, w); });
  const std::vector<int16_t> list{5, 0, 3, 7, 2, 1, 8, 0};
  struct Case {
    int perPage, page, total;
    std::vector<int> words;
  };
  const Case cases[] = {
      {3, 1, 6, {5, 3}},      // position 2 holds no word
      {3, 2, 6, {7, 2, 1}},
      {3, 2, 5, {7, 2}},      // not beyond the total
      {3, 3, 6, {}},
      {10, 1, 8, {5, 3, 7, 2, 1, 8}},
  };
  for (const Case& c : cases) {
    const int count = LoadPage(list, c.perPage, c.page, c.total);
    EXPECT_EQ(Loaded(count), c.words) << c.perPage << "/" << c.page << "/" << c.total;
    if (count > 0) {
      EXPECT_EQ(lessonWords[0].entry.Due, c.words[0]) << "the stored entry is read";
    }
  }
}

}  // namespace
}  // namespace storage_test
