// SPDX-License-Identifier: GPL-3.0-or-later
// A rebuild beside learners' lesson files: words may be added at the end, not removed or moved, unless --force.
#include <gtest/gtest.h>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

const std::string kWords = "chat\t\tcat\nchien\t\tdog\noiseau\t\tbird\n";

struct Rebuild {
  const char* name;
  std::string source;
  std::vector<std::string> extraArgs;
  std::string err;  // empty when the build goes ahead quietly
};

const std::string kRefusal =
    "kelvaron-vocab: anna and BOB have lesson files in DIR, which keep each word's progress by its number, but ";
const std::string kAdvice =
    "; add new words at the end of the list, or give --force to build it anyway; nothing written\n";

const std::vector<Rebuild> kRebuilds = {
    {"WordsAddedAtTheEnd", kWords + "poisson\t\tfish\n", {}, ""},
    {"EnglishCorrected", "chat\t\tcat\nchien\t\thound\noiseau\t\tbird\n", {}, ""},
    {"WordsMoved", "chien\t\tdog\nchat\t\tcat\noiseau\t\tbird\n", {},
     kRefusal + "word 1 \"chat\" is now \"chien\"" + kAdvice},
    {"WordRemoved", "chat\t\tcat\noiseau\t\tbird\n", {}, kRefusal + "word 2 \"chien\" is now \"oiseau\"" + kAdvice},
    {"WordChangedInPlace", "chat\t\tcat\nchienne\t\tdog\noiseau\t\tbird\n", {},
     "kelvaron-vocab: warning: word 2 \"chien\" is now \"chienne\", changed in place; the learners' progress stays "
     "with it\n"},
    {"WordChangedToAnotherOfTheList", "chat\t\tcat\noiseau\t\tdog\npoisson\t\tbird\n", {},
     kRefusal + "word 2 \"chien\" is now \"oiseau\"" + kAdvice},
    {"LastWordRemoved", "chat\t\tcat\nchien\t\tdog\n", {}, kRefusal + "word 3 \"oiseau\" is not in the new list" + kAdvice},
    {"ForceBuildsAnywayAndSaysWhoseProgressMoves", "chien\t\tdog\n", {"--force"},
     "kelvaron-vocab: --force: the progress of these learners moves to other words: anna and BOB have lesson "
     "files in DIR; word 1 \"chat\" is now \"chien\"\n"},
};

class LearnersTest : public testing::TestWithParam<Rebuild> {};

TEST_P(LearnersTest, KeepsEachLearnersWordsInPlace) {
  const Rebuild& c = GetParam();
  TempDir dir;
  ASSERT_EQ(BuildText(dir, kWords).status, 0);
  WriteFile(dir / "annal.kv3", "");
  WriteFile(dir / "BOBL.KV3", "");
  const auto before = Snapshot(dir.path());
  const RunResult run = BuildText(dir, c.source, c.extraArgs);
  std::string err = c.err;
  if (const size_t at = err.find(" DIR"); at != std::string::npos) err.replace(at + 1, 3, dir.path().string());
  EXPECT_EQ(run.err, err);
  const bool refused = err.find("nothing written") != std::string::npos;
  EXPECT_EQ(run.status, refused ? 1 : 0);
  if (refused) {
    auto after = Snapshot(dir.path());
    after["words.tsv"] = before.at("words.tsv");
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Rebuilds, LearnersTest, testing::ValuesIn(kRebuilds),
                         [](const testing::TestParamInfo<Rebuild>& info) { return std::string(info.param.name); });

TEST(Learners, WithoutLessonFilesAnyListIsBuilt) {
  TempDir dir;
  ASSERT_EQ(BuildText(dir, kWords).status, 0);
  WriteFile(dir / "notes.kv3", "");  // no learner's: a lesson file's name ends in l.kv3
  EXPECT_EQ(BuildText(dir, "chien\t\tdog\n").status, 0);
}

}  // namespace
}  // namespace vocab_test
