// SPDX-License-Identifier: GPL-3.0-or-later
// The installed trainer: run from an empty folder, it finds the sample
// vocabulary of its own installation, read-only, and trains on it. The
// "install" test installs into a scratch DESTDIR and names its prefix in
// KELVARON_INSTALLED_PREFIX; without it these tests are skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

namespace fs = std::filesystem;

class InstalledTrainer : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* prefix = std::getenv("KELVARON_INSTALLED_PREFIX");
    if (prefix == nullptr || *prefix == '\0') GTEST_SKIP() << "run by the install test";
    prefix_ = prefix;
    folder_ = fs::temp_directory_path() / ("kelvaron_e2e_installed_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  fs::path prefix_;
  fs::path folder_;
};

TEST_F(InstalledTrainer, EveryFileIsInItsPlace) {
  for (const char* file : {"bin/kelvaron", "bin/kelvaron-vocab", "share/kelvaron/ostrel/KELDATA.KV3",
                           "share/kelvaron/ostrel/ENGNDX.KV3", "share/kelvaron/ostrel/OSNDX.KV3",
                           "share/man/man1/kelvaron.1.gz", "share/man/man1/kelvaron-vocab.1.gz",
                           "share/doc/kelvaron/README.md.gz", "share/doc/kelvaron/copyright",
                           "share/doc/kelvaron/examples/deck.apkg", "share/doc/kelvaron/examples/animals.kvtml",
                           "share/bash-completion/completions/kelvaron",
                           "share/bash-completion/completions/kelvaron-vocab", "share/zsh/site-functions/_kelvaron"})
    EXPECT_TRUE(fs::exists(prefix_ / file)) << file;
  // The developers' notes stay in the source tree; the README is there only compressed. The
  // Debian package's own files (changelog, lintian overrides) are debhelper's to install.
  for (const char* file : {"share/doc/kelvaron/HACKING.md", "share/doc/kelvaron/README.md",
                           "share/doc/kelvaron/changelog.Debian.gz", "share/lintian"})
    EXPECT_FALSE(fs::exists(prefix_ / file)) << file;
}

TEST_F(InstalledTrainer, TrainsOnTheReadOnlySampleFromAnEmptyFolder) {
  const fs::path sample = prefix_ / "share/kelvaron/ostrel";
  for (const char* file : {"KELDATA.KV3", "ENGNDX.KV3", "OSNDX.KV3"})
    fs::permissions(sample / file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path dataHome = folder_ / "data";
  fs::create_directories(folder_ / "one");
  fs::create_directories(folder_ / "two");
  e2e::ProgramOptions options;
  options.path = (prefix_ / "bin/kelvaron").string();
  options.workingDir = (folder_ / "one").string();
  options.env = {"KELVARON_VOCABULARY", "XDG_DATA_HOME=" + dataHome.string()};
  e2e::PtySession app(options);
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.WaitForReady());
  EXPECT_EQ(app.Text(16).substr(0, 40), "Enter your name (7 characters maximum): ");
  for (char key : std::string("abc\r")) {
    app.SendKeys(std::string_view(&key, 1));
    ASSERT_TRUE(app.WaitForReady());
  }
  EXPECT_NE(app.Text(1).find("BUILD INDIVIDUAL LESSON FILE"), std::string::npos) << app.Text(1);
  app.SendKeys("\r");
  ASSERT_TRUE(app.WaitForReady());
  EXPECT_NE(app.Text(1).find("MAIN MENU"), std::string::npos) << app.Text(1);
  app.SendKeys("a");  // the lesson menu reads the words of the sample
  ASSERT_TRUE(app.WaitForReady());
  EXPECT_EQ(app.AllOutput().find("File error"), std::string::npos) << app.Text(1);
  app.SendKeys("\x1bq");
  EXPECT_EQ(app.WaitForExit(), 0);
  // The sample's learners live in its course in the data home.
  EXPECT_TRUE(fs::exists(dataHome / "kelvaron" / "ostrel" / "abcl.kv3"));
  EXPECT_EQ(e2e::ReadAll(dataHome / "kelvaron" / "ostrel" / "COURSE.KV3"), fs::canonical(sample).string() + "\n");
  EXPECT_TRUE(fs::is_empty(folder_ / "one"));

  // Started from another folder, the trainer finds the same learner.
  options.workingDir = (folder_ / "two").string();
  e2e::PtySession again(options);
  ASSERT_TRUE(again.Started());
  ASSERT_TRUE(again.WaitForReady());
  for (char key : std::string("abc\r")) {
    again.SendKeys(std::string_view(&key, 1));
    ASSERT_TRUE(again.WaitForReady());
  }
  EXPECT_NE(again.Text(1).find("MAIN MENU"), std::string::npos) << again.Text(1);
  again.SendKeys("\x1bq");
  EXPECT_EQ(again.WaitForExit(), 0);
  EXPECT_TRUE(fs::is_empty(folder_ / "two"));
}

}  // namespace
