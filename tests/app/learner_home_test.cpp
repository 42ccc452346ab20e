// SPDX-License-Identifier: GPL-3.0-or-later
// Where a learner's files live: the courses home of the environment, the
// course folder, the vocabulary's own folder for files already there, a drive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/learner_home.h"
#include "platform/files/dos_files.h"
#include "storage/course.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Checks how a learner's folder is chosen, from the environment's values down to the full path a
// file name opens. The CoursesHome tests hand the values over as arguments and leave the real
// environment alone. The PlacedLearner tests work inside a scratch folder: they form a learner's
// file names, place them, then ask platform::FullPathOf where each name leads. Placing leaves
// routes behind that outlast the call, so TearDown clears them.
TEST(CoursesHome, FollowsTheDataHomeOfTheEnvironment) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::string coursesHome;
  };
  const Case cases[] = {
      {"/x", "/h", "/x/kelvaron"},
      {"/x/", "/h", "/x/kelvaron"},
      {nullptr, "/home/anna", "/home/anna/.local/share/kelvaron"},
      {"", "/home/anna/", "/home/anna/.local/share/kelvaron"},
      {"relative/data", "/home/anna", "/home/anna/.local/share/kelvaron"},  // only an absolute one counts
      {nullptr, "/", "/.local/share/kelvaron"},
      {nullptr, nullptr, ""},  // nowhere known
      {nullptr, "not/absolute", ""},
  };
  // An unset value is printed as a word because streaming a null character pointer is undefined.
  for (const Case& c : cases)
    EXPECT_EQ(storage::CoursesHome(c.xdgDataHome, c.home), c.coursesHome)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(CoursesHome, ACourseNameIsOneSafeFolderName) {
  // The last literal is split because a hex escape takes in every hex digit that follows, and the
  // "a" of "ais" is one.
  for (const char* good : {"german", "French-2", "ostrel", "a.b", "spanish_verbs", "fran\xC3\xA7" "ais"})
    EXPECT_EQ(storage::CourseNameFault(good), "") << good;
  // The last three fail on their bytes: E9 and C3 each lack the bytes UTF-8 needs after them, and
  // C2 85 is well formed but encodes a control character.
  for (const char* bad : {"", "a/b", "..", ".", ".hidden", "-x", "--force", "/abs", "a\nb", "caf\xE9", "\xC3", "a\xC2\x85"})
    EXPECT_NE(storage::CourseNameFault(bad), "") << bad;
}

class PlacedLearner : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.Enter("kelvaron-learner-home")); }
  void TearDown() override {
    // Empty routes undo the placing, so the next test's names are not sent to this test's folder.
    platform::RouteLearnerFiles({}, {});
    scratch_.Leave();
  }
  std::string Here() const { return fs::current_path().string(); }
  storage_test::ScratchFolder scratch_;
};

TEST_F(PlacedLearner, ALearnersFilesGoToTheCourseFolder) {
  const std::string course = Here() + "/data/kelvaron/german";
  fs::create_directories(course);
  std::ofstream("annal.kv3") << "x";  // a file of the current folder is no file of the course
  const app::PersonalFileNames anna = app::FormFileNames("anna", "");
  EXPECT_EQ(app::PlaceLearnerFiles(anna, {course, ""}), course);
  // ANNAL.KV3 is routed too and keeps its capitals in the path: matching ignores case, the
  // spelling is passed on. In the second list annax.kv3 shows that beginning with the learner's
  // name is not enough.
  for (const char* name : {"annal.kv3", "annah.kv3", "annal.bak", "ANNAL.KV3"})
    EXPECT_EQ(platform::FullPathOf(name), course + "/" + name) << name;
  // Other names stay where they were: other learners, the vocabulary, a printed list.
  for (const char* name : {"bertl.kv3", "KELDATA.KV3", "list.txt", "annax.kv3"})
    EXPECT_EQ(platform::FullPathOf(name), Here() + "/" + name) << name;
  EXPECT_EQ(app::LearnerFolderShown(anna), course);
}

TEST_F(PlacedLearner, ALessonFileBesideItsVocabularyStaysThere) {
  const std::string course = Here() + "/data/kelvaron/words";
  fs::create_directories("words");
  std::ofstream("words/annal.kv3") << "x";
  const app::PersonalFileNames anna = app::FormFileNames("anna", "");
  // The lesson file alone decides. The log annah.kv3 does not exist yet, but it follows to the
  // same folder, so the learner's files stay together.
  EXPECT_EQ(app::PlaceLearnerFiles(anna, {course, Here() + "/words"}), Here() + "/words");
  EXPECT_EQ(platform::FullPathOf("annah.kv3"), Here() + "/words/annah.kv3");
  const app::PersonalFileNames bert = app::FormFileNames("bert", "");
  EXPECT_EQ(app::PlaceLearnerFiles(bert, {course, Here() + "/words"}), course) << "a new learner joins the course";
}

TEST_F(PlacedLearner, ADriveAndNoCourseKeepTheirMeaning) {
  fs::create_directories("drive_b");
  setenv("KELVARON_DRIVE_B", (Here() + "/drive_b").c_str(), 1);
  const app::PersonalFileNames onDrive = app::FormFileNames("anna", "b");
  // A course is offered, but the drive in the names wins: no folder is chosen and the path comes
  // from the variable.
  EXPECT_EQ(app::PlaceLearnerFiles(onDrive, {Here() + "/data/kelvaron/x", ""}), "");
  EXPECT_EQ(platform::FullPathOf(onDrive.lessonFile), Here() + "/drive_b/annal.kv3");
  EXPECT_EQ(app::LearnerFolderShown(onDrive), Here() + "/drive_b");
  // The same names now show no folder, so the variable is looked up at each call and not kept from
  // the placing.
  unsetenv("KELVARON_DRIVE_B");
  EXPECT_EQ(app::LearnerFolderShown(onDrive), "") << "a drive without its folder";

  const app::PersonalFileNames anna = app::FormFileNames("anna", "");
  EXPECT_EQ(app::PlaceLearnerFiles(anna, {}), "");
  EXPECT_EQ(platform::FullPathOf("annal.kv3"), Here() + "/annal.kv3");
}

}  // namespace
