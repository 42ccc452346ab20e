// SPDX-License-Identifier: GPL-3.0-or-later
// The figures the page adds to the report: the piles week by week, the next
// session's lessons, the lessons' minutes; and the page's colours and language.
#include <gtest/gtest.h>

#include "learner_fixture.h"
#include "report/language_tag.h"
#include "report/page_palette.h"
#include "report/progress_model.h"

namespace report_test {
namespace {

using report::LogEvent;
using report::PileMoves;

TEST(PageColors, TextAndMarksStandOutInBothStyles) {
  for (const bool dark : {false, true}) {
    const auto color = [dark](std::string_view name) { return report::PageColorOf(name, dark); };
    for (const char* text : {"fg", "muted", "rule"})
      EXPECT_GE(report::ContrastRatio(color(text), color("bg")), 4.5) << text << (dark ? " dark" : " light");
    for (const char* mark : {"recog", "recall", "pile-1", "pile-3", "pile-5", "pile-7", "pile-9", "pile-11", "pile-13",
                             "pile-errors", "minutes", "failures", "releases", "day-1", "day-2", "day-3", "day-4"})
      EXPECT_GE(report::ContrastRatio(color(mark), color("bg")), 3.0) << mark << (dark ? " dark" : " light");
    for (int level = 1; level <= report::kDayLevels; ++level) {
      const std::string day = "day-" + std::to_string(level);
      EXPECT_GE(report::ContrastRatio(color(day), color("day-0")), 3.0) << day << (dark ? " dark" : " light");
    }
  }
  EXPECT_NEAR(report::ContrastRatio("#ffffff", "#000000"), 21.0, 0.01);
}

TEST(LanguageTag, FromTheEnglishNameOfTheLanguage) {
  EXPECT_EQ(report::LanguageTag("French"), "fr");
  EXPECT_EQ(report::LanguageTag("german"), "de");
  EXPECT_EQ(report::LanguageTag("Spanish"), "es");    // "Spanish; Castilian" in the table
  EXPECT_EQ(report::LanguageTag("Hawaiian"), "haw");  // no two-letter code
  EXPECT_EQ(report::LanguageTag("Ostrel"), "");
  EXPECT_EQ(report::LanguageTag(""), "");
}

TEST(LessonMinutes, FromTheEventBeforeOnTheSameDay) {
  const report::LogDate day{2026, 12, 1}, next{2026, 12, 2};
  EXPECT_EQ(report::LessonMinutes(day, 600, day, 605), 5);
  EXPECT_EQ(report::LessonMinutes(day, 600, day, 600), 0);
  EXPECT_EQ(report::LessonMinutes(day, 600, day, 660), 60);
  EXPECT_EQ(report::LessonMinutes(day, 600, day, 661), -1);  // away for more than an hour
  EXPECT_EQ(report::LessonMinutes(day, 600, next, 605), -1);
  EXPECT_EQ(report::LessonMinutes(day, 605, day, 600), -1);  // a clock set back
  EXPECT_EQ(report::LessonMinutes(day, -1, day, 600), -1);
}

// Ten words climbing in Gaining Control, then a restart and a change to
// Maintenance: each week ends with the words where the lessons left them.
TEST(PileWeeks, TheLessonsMoveTheWords) {
  const auto drills = [](std::initializer_list<std::tuple<int, int, int>> lessons) {
    PileMoves m;
    for (const auto& [pile, drilled, correct] : lessons) {
      m.drilled[report::PilePlace(pile)] += drilled;
      m.correct[report::PilePlace(pile)] += correct;
    }
    return m;
  };
  std::vector<PileMoves> moves;
  moves.push_back(drills({{13, 10, 8}}));                  // 8 to Recognized 1x, 2 to Drop Back
  moves.back().weekStart = {2026, 11, 30};
  moves.push_back(drills({{9, 8, 6}, {11, 2, 2}, {13, 5, 5}}));  // a pile holds fewer than 5 New Words: none
  moves.back().weekStart = {2026, 12, 7};
  moves.push_back(drills({}));
  moves.back().weekStart = {2026, 12, 14};
  moves.back().before = LogEvent::SessionTypeChanged;
  moves.back().fromType = 2;
  moves.back().toType = 3;                                 // Recognized 3x to Recognized 2x
  moves.push_back(drills({{9, 4, 4}}));
  moves.back().weekStart = {2026, 12, 14};
  moves.back().before = LogEvent::Restarted;
  const std::vector<report::PileWeek> weeks = report::PileWeeks(moves, 10, 2);
  ASSERT_EQ(weeks.size(), 3u);
  // Under Control, Recalled 1x, Recognized 3x, 2x, 1x, Drop Back, New Word.
  EXPECT_EQ(weeks[0].words, (std::array<int, 7>{0, 0, 0, 0, 8, 2, 0}));
  // Recognized 1x: 6 up, 2 errors released to Drop Back; Drop Back: 2 of its 4 up to Recognized 1x.
  EXPECT_EQ(weeks[1].words, (std::array<int, 7>{0, 0, 0, 6, 2, 2, 0}));
  EXPECT_EQ(weeks[2].weekStart, (report::LogDate{2026, 12, 14}));
  EXPECT_EQ(weeks[2].words, (std::array<int, 7>{0, 0, 0, 0, 0, 0, 10}));  // after the restart nothing was in Recognized 1x
}

TEST(NextSession, TheLessonsToTheEndOfTheCycleWithTheirWords) {
  storage::LessonFileHeader h;
  h.SessionType = 2;  // Gaining Control
  h.Session = 9;
  h.LastPile = 3;     // Recalled 1x was the last lesson
  h.TotalWords = 10;
  h.UnderControlSample = 5;
  std::vector<storage::PileEntry> entries;
  int w = 0;
  const auto add = [&](int pile, int due, int count) {
    for (int i = 0; i < count; ++i) entries.push_back(storage_test::Entry(++w, pile, due));
  };
  add(4, 9, 1);   // an error of this session's Recalled 1x lesson
  add(7, 8, 2);   // due in Recognized 2x (at most session 8)
  add(7, 9, 1);   // not yet
  add(13, 3, 4);  // the New Word group
  add(1, 6, 2);   // Under Control, not in this session's rest
  const std::vector<report::LessonScore> recent{
      {{2026, 12, 1}, 8, 7, report::DrillKind::Recognition, 3, 4, 75},
  };
  const report::Forecast f = report::NextSessionForecast(h, entries, recent, 12.0);
  EXPECT_EQ(f.session, 9);
  std::vector<std::tuple<int, int, bool>> lessons;
  for (const report::ForecastLesson& l : f.lessons) lessons.emplace_back(l.pile, l.words, l.expected);
  // Recalled 1x errors as they stand; Recognized 2x and its expected errors
  // (a quarter missed, rounded); New Word and its expected errors.
  EXPECT_EQ(lessons, (std::vector<std::tuple<int, int, bool>>{
                         {4, 1, false}, {7, 2, false}, {8, 1, true}, {13, 4, false}, {14, 1, true}}));
  EXPECT_EQ(f.words, 9);
  EXPECT_EQ(f.minutes, 2);  // 9 words at 12 seconds
  // 9 words at 2 seconds: under half a minute, which every report shows as about one.
  EXPECT_EQ(report::NextSessionForecast(h, entries, recent, 2.0).minutes, 1);

  // At the end of a session with nothing left of it, the next session's lessons.
  h.LastPile = 13;
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const storage::PileEntry& e) { return e.Pile >= 13; }),
                entries.end());
  const report::Forecast next = report::NextSessionForecast(h, entries, recent, std::nullopt);
  EXPECT_EQ(next.session, 10);
  ASSERT_FALSE(next.lessons.empty());
  EXPECT_EQ(next.lessons.front().pile, 1);  // Under Control first: none due, so the expected sample of its two
  EXPECT_EQ(next.lessons.front().words, 1);
  EXPECT_TRUE(next.lessons.front().expected);
  EXPECT_EQ(next.minutes, std::nullopt);
}

}  // namespace
}  // namespace report_test
