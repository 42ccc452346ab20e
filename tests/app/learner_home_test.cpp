// SPDX-License-Identifier: GPL-3.0-or-later
// Where a learner's files live: the data home for a vocabulary from elsewhere,
// the current folder for its own vocabulary or for files already there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/learner_home.h"
#include "platform/files/dos_files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(LearnerHome, FollowsTheDataHomeOfTheEnvironment) {
  struct Case {
    const char* vocabulary;
    const char* xdgDataHome;
    const char* home;
    std::string learnerHome;
  };
  const Case cases[] = {
      {"", "/x", "/h", ""},  // the current folder's vocabulary keeps its learners beside it
      {"/usr/share/kelvaron/ostrel", "/x", "/h", "/x/kelvaron"},
      {"/usr/share/kelvaron/ostrel", "/x/", "/h", "/x/kelvaron"},
      {"/words", nullptr, "/home/anna", "/home/anna/.local/share/kelvaron"},
      {"/words", "", "/home/anna/", "/home/anna/.local/share/kelvaron"},
      {"/words", "relative/data", "/home/anna", "/home/anna/.local/share/kelvaron"},  // only an absolute one counts
      {"/words", nullptr, "/", "/.local/share/kelvaron"},
      {"/words", nullptr, nullptr, ""},  // nowhere known: the current folder
      {"/words", nullptr, "not/absolute", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::LearnerHome(c.vocabulary, c.xdgDataHome, c.home), c.learnerHome)
        << c.vocabulary << " " << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

class PlacedLearner : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.Enter("kelvaron-learner-home")); }
  void TearDown() override {
    platform::RouteLearnerFiles({}, {});
    scratch_.Leave();
  }
  std::string Here() const { return fs::current_path().string(); }
  storage_test::ScratchFolder scratch_;
};

TEST_F(PlacedLearner, ANewLearnersFilesGoToTheHomeMadeOnFirstUse) {
  const std::string home = Here() + "/data/kelvaron";
  const app::PersonalFileNames anna = app::FormFileNames("anna", "");
  EXPECT_EQ(app::PlaceLearnerFiles(anna, home, /*makeHome=*/false), home);
  EXPECT_FALSE(fs::exists(home)) << "only a sign-in makes the folder";
  EXPECT_EQ(app::PlaceLearnerFiles(anna, home, /*makeHome=*/true), home);
  EXPECT_TRUE(fs::is_directory(home));
  EXPECT_EQ(fs::status(home).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const char* name : {"annal.kv3", "annah.kv3", "annal.bak", "ANNAL.KV3"})
    EXPECT_EQ(platform::FullPathOf(name), home + "/" + name) << name;
  // Other names stay where they were: other learners, the vocabulary, a printed list.
  for (const char* name : {"bertl.kv3", "KELDATA.KV3", "list.txt", "annax.kv3"})
    EXPECT_EQ(platform::FullPathOf(name), Here() + "/" + name) << name;
  EXPECT_EQ(app::LearnerFolderShown(anna), home);
}

TEST_F(PlacedLearner, FilesAlreadyInTheCurrentFolderStayThere) {
  std::ofstream("annal.kv3") << "x";
  const app::PersonalFileNames anna = app::FormFileNames("anna", "");
  EXPECT_EQ(app::PlaceLearnerFiles(anna, Here() + "/data/kelvaron", true), "");
  EXPECT_EQ(platform::FullPathOf("annah.kv3"), Here() + "/annah.kv3");
  EXPECT_FALSE(fs::exists("data"));
  EXPECT_EQ(app::LearnerFolderShown(anna), Here());
}

TEST_F(PlacedLearner, ADriveAndNoHomeKeepTheirMeaning) {
  fs::create_directories("drive_b");
  setenv("KELVARON_DRIVE_B", (Here() + "/drive_b").c_str(), 1);
  const app::PersonalFileNames onDrive = app::FormFileNames("anna", "b");
  EXPECT_EQ(app::PlaceLearnerFiles(onDrive, Here() + "/data/kelvaron", true), "");
  EXPECT_EQ(platform::FullPathOf(onDrive.lessonFile), Here() + "/drive_b/annal.kv3");
  EXPECT_EQ(app::LearnerFolderShown(onDrive), Here() + "/drive_b");
  unsetenv("KELVARON_DRIVE_B");
  EXPECT_EQ(app::LearnerFolderShown(onDrive), "") << "a drive without its folder";

  const app::PersonalFileNames anna = app::FormFileNames("anna", "");
  EXPECT_EQ(app::PlaceLearnerFiles(anna, "", true), "");
  EXPECT_EQ(platform::FullPathOf("annal.kv3"), Here() + "/annal.kv3");
}

}  // namespace
