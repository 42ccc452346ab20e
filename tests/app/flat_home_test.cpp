// SPDX-License-Identifier: GPL-3.0-or-later
// The move of a flat learners' home into its courses: the files that fit a
// course move by rename, those that fit none stay, a name clash leaves the
// learner's files where they are, and each learner left is told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/flat_home.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class FlatHome : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.Make("kelvaron-flat-home"));
    home_ = scratch_.path() / "kelvaron";
    fs::create_directories(home_);
  }

  // A vocabulary of `words` words of `language` in its own folder.
  std::string Vocabulary(const std::string& folder, const std::string& language, int words) {
    const fs::path path = scratch_.path() / folder;
    fs::create_directories(path);
    storage::WordFileHeader header;
    header.LanguageName = language;
    header.Description = language + " words";
    header.WordCount = static_cast<int16_t>(words);
    std::vector<storage::WordRecord> records(static_cast<size_t>(words));
    for (int w = 0; w < words; ++w) records[static_cast<size_t>(w)].Foreign = "w" + std::to_string(w + 1);
    storage_test::WriteWordFile(path / "KELDATA.KV3", header, records);
    return path.string();
  }

  // A learner's lesson file of `words` words made for `language`, with its log and backup.
  void Learner(const fs::path& folder, const std::string& name, const std::string& language, int words) {
    storage::LessonFileHeader header;
    header.LanguageName = language;
    header.Description = language + " words";
    header.Session = 1;
    std::vector<storage::PileEntry> entries;
    for (int w = 1; w <= words; ++w) entries.push_back(storage_test::Entry(w, 13, 1));
    storage_test::WriteLessonFile(folder / (name + "l.kv3"), header, entries);
    std::ofstream(folder / (name + "h.kv3")) << name << "'s log\r\n";
    storage_test::WriteLessonFile(folder / (name + "l.bak"), header, entries);
  }

  std::string Home() const { return home_.string(); }
  fs::path Course(const std::string& name) const { return home_ / name; }

  storage_test::ScratchFolder scratch_;
  fs::path home_;
};

TEST_F(FlatHome, EachLearnersFilesMoveIntoTheCourseTheyWereMadeFor) {
  const std::string sample = Vocabulary("sample", "Ostrel", 5);
  const std::string german = Vocabulary("german", "German", 4);
  Learner(home_, "anna", "Ostrel", 5);
  Learner(home_, "bert", "German", 3);  // made before the list grew to 4
  Learner(home_, "carl", "French", 5);  // fits neither vocabulary of this start
  Learner(home_, "dora", "German", 6);  // more words than the German list has
  // A name the course holds already: the learner's files all stay.
  fs::create_directories(Course("ostrel"));
  Learner(home_, "eva", "Ostrel", 5);
  std::ofstream(Course("ostrel") / "EVAH.KV3") << "the course's own\r\n";
  const fs::file_time_type annaTime = fs::last_write_time(home_ / "annal.kv3");
  const std::vector<app::MoveTarget> targets = {
      {"ostrel", Course("ostrel").string(), sample},
      {"german", Course("german").string(), german},
  };

  const app::FlatHomeMove move = app::MoveFlatHome(Home(), targets);

  for (const char* file : {"annal.kv3", "annah.kv3", "annal.bak"}) {
    EXPECT_TRUE(fs::exists(Course("ostrel") / file)) << file;
    EXPECT_FALSE(fs::exists(home_ / file)) << file;
  }
  EXPECT_EQ(fs::last_write_time(Course("ostrel") / "annal.kv3"), annaTime) << "renamed, not written anew";
  for (const char* file : {"bertl.kv3", "berth.kv3", "bertl.bak"}) EXPECT_TRUE(fs::exists(Course("german") / file));
  EXPECT_EQ(storage_test::ReadFileBytes(Course("german") / "COURSE.KV3").size(), german.size() + 1);
  for (const char* file : {"carll.kv3", "carlh.kv3", "doral.kv3", "eval.kv3", "evah.kv3", "eval.bak"})
    EXPECT_TRUE(fs::exists(home_ / file)) << file;
  EXPECT_EQ(storage_test::ReadFileBytes(Course("ostrel") / "EVAH.KV3").size(), std::string("the course's own\r\n").size())
      << "nothing is overwritten";

  const std::vector<std::string> lines = move.lines;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "moved annah.kv3, annal.bak, annal.kv3 into course ostrel, " + Course("ostrel").string());
  EXPECT_EQ(lines[1], "moved berth.kv3, bertl.bak, bertl.kv3 into course german, " + Course("german").string());
  EXPECT_EQ(lines[2], "left carlh.kv3, carll.bak, carll.kv3 in " + Home() +
                          ": made for none of the vocabularies of this start");
  EXPECT_EQ(lines[3], "left dorah.kv3, doral.bak, doral.kv3 in " + Home() +
                          ": made for none of the vocabularies of this start");
  EXPECT_EQ(lines[4], "left evah.kv3, eval.bak, eval.kv3 in " + Home() + ": course ostrel holds evah.kv3 already");

  // The next start tells nothing again, and moves what now fits.
  EXPECT_TRUE(app::MoveFlatHome(Home(), targets).lines.empty());
  const std::string french = Vocabulary("french", "French", 5);
  const std::vector<app::MoveTarget> withFrench = {{"french", Course("french").string(), french}};
  const app::FlatHomeMove later = app::MoveFlatHome(Home(), withFrench);
  ASSERT_EQ(later.lines.size(), 1u);
  EXPECT_EQ(later.lines[0], "moved carlh.kv3, carll.bak, carll.kv3 into course french, " + Course("french").string());
}

TEST_F(FlatHome, AHomeThatIsAVocabularysFolderKeepsItsLearners) {
  const std::string sample = Vocabulary("sample", "Ostrel", 5);
  Learner(home_, "anna", "Ostrel", 5);
  fs::copy_file(fs::path(sample) / "KELDATA.KV3", home_ / "KELDATA.KV3");
  EXPECT_TRUE(app::MoveFlatHome(Home(), std::vector<app::MoveTarget>{{"ostrel", Course("ostrel").string(), sample}})
                  .lines.empty());
  EXPECT_TRUE(fs::exists(home_ / "annal.kv3"));
}

}  // namespace
