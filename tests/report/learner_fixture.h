// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture learner for the report and undo tests: a small vocabulary, a lesson
// file part way through Gaining Control and a history log of two weeks, written
// with the storage codecs into a scratch folder.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/learner_files.h"
#include "storage/history_log.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"

namespace report_test {

using storage_test::Bytes;

// A lesson line as the drills write it, at the log's columns.
inline std::string ScoreLine(std::string_view stamp, int session, std::string_view pile, int correct, int words,
                             int percent, std::string_view note) {
  // Pads a number to six places, the width of a number column: 7 becomes five blanks and a 7.
  // Sixteen bytes hold the longest 32-bit int with its sign.
  auto right6 = [](int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%6d", n);
    return std::string(text);
  };
  std::string line(80, ' ');
  line = storage::InsertAt(line, 1, stamp);
  line = storage::InsertAt(line, 17, right6(session));
  if (!pile.empty()) line = storage::InsertAt(line, 25, pile);
  // A negative word count marks a line without figures, such as "Lessons started"; correct and
  // percent are then ignored. Zero words would still fill the three columns.
  if (words >= 0) {
    line = storage::InsertAt(line, 40, right6(correct));
    line = storage::InsertAt(line, 46, right6(words));
    line = storage::InsertAt(line, 52, right6(percent));
  }
  return storage::InsertAt(line, 60, note);
}

inline storage::PileEntry Climbed(int w, int pile, int due, std::vector<int> firsts, int recogFailures,
                                  int recallFailures, int releases) {
  storage::PileEntry e = storage_test::Entry(w, pile, due);
  // The order here ties each position in firsts to its field, so a swap would shift the lesson
  // numbers unnoticed. firsts may hold at most six values, one for each pointer.
  int16_t storage::PileEntry::*fields[] = {&storage::PileEntry::FirstNewWordLesson,
                                           &storage::PileEntry::FirstRecognized1Lesson,
                                           &storage::PileEntry::FirstRecognized2Lesson,
                                           &storage::PileEntry::FirstRecognized3Lesson,
                                           &storage::PileEntry::FirstRecalled1Lesson,
                                           &storage::PileEntry::FirstUnderControlLesson};
  // {3, 4, 5} sets the first New Word lesson to 3, Recognized 1 to 4 and Recognized 2 to 5; the
  // later fields keep what Entry gave them.
  for (size_t i = 0; i < firsts.size(); ++i) e.*fields[i] = static_cast<int16_t>(firsts[i]);
  e.RecogFailures = static_cast<int16_t>(recogFailures);
  e.RecallFailures = static_cast<int16_t>(recallFailures);
  e.ErrorReleases = static_cast<int16_t>(releases);
  return e;
}

class LearnerTest : public ::testing::Test {
 protected:
  // The tests use bare file names, so they depend on the folder being entered; a failed ASSERT in
  // SetUp keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(folder_.Enter("kelvaron-report")); }
  void TearDown() override { folder_.Leave(); }

  // Type 2 with last pile 9 is what the undo tests expect to read as "Gaining Control, last lesson
  // Recognized 1x".
  static storage::LessonFileHeader Header() {
    storage::LessonFileHeader h;
    h.SessionType = 2;
    h.Session = 5;
    h.LastPile = 9;
    h.TotalSessions = 7;
    h.Restarts = 1;
    h.NewWordLessons = 1;
    h.LanguageName = "Ostrel";
    h.Description = "Sample";
    return h;
  }

  // Word numbers run from 1 to 6 without a gap or a repeat; the damage cases rely on this when
  // they break a single entry.
  static std::vector<storage::PileEntry> Entries() {
    std::vector<storage::PileEntry> entries{
        Climbed(1, 1, 2, {1, 2, 3, 4, 5, 6}, 0, 1, 1),
        Climbed(2, 3, 4, {2, 3, 4, 6, 7}, 2, 3, 1),
        Climbed(3, 7, 5, {3, 4, 5}, 1, 0, 0),
        Climbed(4, 10, 5, {3, 5}, 4, 0, 2),
        Climbed(5, 13, 2, {}, 0, 0, 0),
        Climbed(6, 13, 3, {}, 0, 0, 0),
    };
    entries[5].SetAside = 1;
    return entries;
  }

  static std::vector<storage::WordRecord> Words() {
    const char* pairs[][2] = {{"kal", "house"}, {"mesto", "city"}, {"ruvi", "river"},
                              {"tan\x82", "tea"},  {"olo", "eye"},    {"pir", "fire"}};
    std::vector<storage::WordRecord> words;
    for (const auto& [foreign, english] : pairs) {
      storage::WordRecord w;
      w.Foreign = foreign;
      w.English = english;
      words.push_back(w);
    }
    return words;
  }

  // 06/17/1991 is a Monday and 06/30/1991 a Sunday, so the log spans two whole calendar weeks.
  // Sound drill lines stand among lines that carry no usable score.
  static std::vector<std::string> HistoryLines() {
    return {
        std::string(40, ' ') + "  NUM   NUM    %                        ",
        " ",
        "06/17/1991 09:58 *** Personal file set up for anna***",
        ScoreLine("06/17/1991 10:00", 1, "", 0, -1, 0, "Lessons started"),
        ScoreLine("06/17/1991 10:05", 1, "New Word", 9, 10, 90, "Recognition"),
        ScoreLine("06/18/1991 10:05", 1, "Recognized 1x", 1, 2, 50, "Recognition"),
        ScoreLine("06/19/1991 10:05", 1, "New Word", 0, -1, 0, "Error Practice done"),
        ScoreLine("06/24/1991 18:30", 2, "Recalled 1x", 3, 4, 75, "Recall     "),
        ScoreLine("06/26/1991 18:30", 2, "Recognized 2x", 2, 3, 67, "Recall     "),
        "06/27/1991 12:00     2  New Word",                                    // cut short
        ScoreLine("06/28/1991 18:30", 2, "New Word", 5, 4, 125, "Recognition"),  // more right than asked
        ScoreLine("06/30/1991 09:00", 3, "Recognized 1x", 4, 5, 80, "Recognition"),
    };
  }

  // Writes the three files anew, so a test that loops can call it again to undo the previous
  // round's changes. The word count 6 must agree with Words().
  void WriteLearner() {
    storage_test::WriteLessonFile("annal.kv3", Header(), Entries());
    storage::WordFileHeader wordHeader{"Ostrel", 6, "Sample"};
    storage_test::WriteWordFile("KELDATA.KV3", wordHeader, Words());
    std::string log;
    for (const std::string& line : HistoryLines()) log += line + "\r\n";
    storage_test::WriteFileBytes("annah.kv3", Bytes(log.begin(), log.end()));
  }

  static report::LearnerFileNames Names() { return {"annal.kv3", "annah.kv3", "KELDATA.KV3"}; }

  // Splits at newlines and keeps blank lines between others; a final newline adds no empty line,
  // so "a\n" gives one line and "" gives none.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      // Without this break, npos + 1 would wrap to 0 and the loop would start over for ever.
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }

  storage_test::ScratchFolder folder_;
};

}  // namespace report_test
