// SPDX-License-Identifier: GPL-3.0-or-later
// A build killed before each rename of its files in turn: the word file goes
// last, so a kill leaves the old word file, with indexes that check calls out
// of date where new ones were renamed already and the trainer rebuilds from
// it, back to the old set; or the whole new set. The temporary files a killed
// build leaves are cleared by the next build.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/files/file_result.h"
#include "storage/english_index.h"
#include "storage/index_entry.h"
#include "storage/word_record.h"
#include "vocab/check.h"
#include "vocab/commands.h"
#include "vocab/folder.h"
#include "vocab_runner.h"

namespace vocab_test {
namespace {

int killBeforeRename = 0;
void KillBeforeRename(int step) {
  if (step == killBeforeRename) raise(SIGKILL);
}

// The words of a list: "w1\te1" and so on, with a mark of the list in each English.
std::string Words(int n, std::string_view mark) {
  std::string list;
  for (int w = 1; w <= n; ++w) list += "w" + std::to_string(w) + "\t\t" + std::string(mark) + std::to_string(w) + "\n";
  return list;
}

TEST(BuildKill, AKillBetweenTheRenamesLeavesASetTheTrainerMends) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, Words(30, "old")).status, 0);
  const std::string oldWords = ReadFile(dir / "KELDATA.KV3");
  const std::vector<std::string_view> names{"KELDATA.KV3", "ENGNDX.KV3", "OSNDX.KV3"};
  std::vector<std::string> oldSet;
  for (std::string_view name : names) oldSet.push_back(ReadFile(dir / std::string(name)));
  WriteFile(dir / "new.tsv", Words(40, "new"));
  bool sawMixed = false;
  for (int step = 1;; ++step) {
    ASSERT_LT(step, 10) << "killed at every step";
    for (size_t i = 0; i < names.size(); ++i) WriteFile(dir / std::string(names[i]), oldSet[i]);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      killBeforeRename = step;
      vocab::SetReplaceStepHookForTesting(KillBeforeRename);
      const std::string source = dir / "new.tsv";
      const std::string folder = dir.path();
      const std::vector<std::string_view> args{source, "--dir", folder};
      _exit(vocab::RunBuild(args));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const vocab::CheckResult checked = vocab::CheckVocabulary(dir.path());
    EXPECT_TRUE(checked.problems.empty()) << "killed before rename " << step << ": " << checked.problems.front();
    const bool oldWordFile = ReadFile(dir / "KELDATA.KV3") == oldWords;
    if (!checked.outOfDate.empty()) {
      EXPECT_TRUE(oldWordFile) << "the word file is renamed last, killed before rename " << step;
      sawMixed = true;
      // The trainer's listing rebuilds the indexes from the word file: the old set again.
      const std::filesystem::path here = std::filesystem::current_path();
      std::filesystem::current_path(dir.path());
      for (const storage::ListSource source : {storage::ListSource::EnglishIndex, storage::ListSource::ForeignIndex}) {
        if (!storage::IndexInStep(source, checked.wordCount)) {
          EXPECT_TRUE(storage::RebuildIndex(source, checked.wordCount));
        }
      }
      std::filesystem::current_path(here);
      for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ReadFile(dir / std::string(names[i])), oldSet[i]) << names[i] << ", killed before rename " << step;
    }
    // A kill before a rename leaves temporary files; the next build clears them.
    if (WIFSIGNALED(status)) {
      ASSERT_EQ(BuildText(dir, Words(30, "old")).status, 0);
      for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(checked.wordCount, 40);
    EXPECT_TRUE(checked.outOfDate.empty());
    break;
  }
  EXPECT_TRUE(sawMixed) << "some kill falls between the renames";
}

}  // namespace
}  // namespace vocab_test
