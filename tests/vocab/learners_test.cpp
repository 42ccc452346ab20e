// SPDX-License-Identifier: GPL-3.0-or-later
// A rebuild beside learners' lesson files: words may be added at the end, not removed or moved, unless --force.
#include <gtest/gtest.h>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

// Builds this three-word list, puts lesson files beside it, then builds a changed list and checks
// whether the tool goes ahead or refuses. Progress is kept by word number, so what counts is that
// each old foreign word keeps its position. A refusal must name the first position that differs
// and leave the directory's vocabulary and lesson files as they were.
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
  // This list would be refused beside a lesson file, as word 1 changes from "chat" to "chien".
  EXPECT_EQ(BuildText(dir, "chien\t\tdog\n").status, 0);
}

// A lesson file of `words` words, as the trainer makes it.
void WriteLearner(const std::filesystem::path& path, int words) {
  storage::LessonFileHeader header;
  header.Session = 1;
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= words; ++w) entries.push_back(storage_test::Entry(w, 13, 1));
  storage_test::WriteLessonFile(path, header, entries);
}

// The courses home of the tool's runs, for the length of a test.
class CoursesHome {
 public:
  CoursesHome() { setenv("XDG_DATA_HOME", data_.path().c_str(), 1); }
  ~CoursesHome() { unsetenv("XDG_DATA_HOME"); }
  std::filesystem::path Course(const std::string& name) const { return data_.path() / "kelvaron" / name; }
  // A course of the home whose record names the vocabulary in `vocabulary`.
  std::filesystem::path CourseOf(const std::string& name, const std::filesystem::path& vocabulary) const {
    const std::filesystem::path course = Course(name);
    std::filesystem::create_directories(course);
    WriteFile(course / "COURSE.KV3", std::filesystem::canonical(vocabulary).string() + "\n");
    return course;
  }

 private:
  TempDir data_;
};

// A vocabulary trained from elsewhere keeps its learners in its course in the
// home; the guard sees them there, each by the words its own file has.
TEST(Learners, TheGuardSeesTheLearnersOfTheVocabularysCourseInTheHome) {
  const CoursesHome home;
  TempDir dir;
  ASSERT_EQ(BuildText(dir, kWords).status, 0);
  const std::filesystem::path course = home.CourseOf("words", dir.path());
  WriteLearner(course / "annal.kv3", 3);
  WriteLearner(course / "bertl.kv3", 2);  // not signed in since the third word came
  const auto before = Snapshot(dir.path());

  // The course folder itself is no place to build another vocabulary for them.
  WriteFile(course / "words.tsv", "chien\t\tdog\n");
  const RunResult intoCourse = RunTool({"build", course / "words.tsv", "--dir", course.string()});
  EXPECT_EQ(intoCourse.status, 1);
  EXPECT_FALSE(std::filesystem::exists(course / "KELDATA.KV3"));
  std::filesystem::remove(course / "words.tsv");

  const RunResult lastRemoved = BuildText(dir, "chat\t\tcat\nchien\t\tdog\n");
  EXPECT_EQ(lastRemoved.status, 1);
  EXPECT_EQ(lastRemoved.err, "kelvaron-vocab: anna has lesson files in " + course.string() +
                                 ", which keep each word's progress by its number, but word 3 \"oiseau\" is not in "
                                 "the new list" + kAdvice);
  auto after = Snapshot(dir.path());
  after["words.tsv"] = before.at("words.tsv");
  EXPECT_EQ(after, before);

  WriteFile(dir / "carll.kv3", "");  // a learner beside the vocabulary too
  const RunResult moved = BuildText(dir, "chien\t\tdog\nchat\t\tcat\noiseau\t\tbird\n");
  EXPECT_EQ(moved.status, 1);
  EXPECT_EQ(moved.err, "kelvaron-vocab: carl has lesson files in " + dir.path().string() + ", anna and bert in " +
                           course.string() + ", which keep each word's progress by its number, but word 1 \"chat\" is "
                           "now \"chien\"" + kAdvice);

  // bert has two words: going back to two moves nothing of his, and --force names whose progress moves.
  std::filesystem::remove(dir / "carll.kv3");
  const RunResult forced = BuildText(dir, "chat\t\tcat\nchien\t\tdog\n", {"--force"});
  EXPECT_EQ(forced.status, 0);
  EXPECT_EQ(forced.err, "kelvaron-vocab: --force: the progress of these learners moves to other words: anna has "
                        "lesson files in " + course.string() + "; word 3 \"oiseau\" is not in the new list\n");
}

// check and export --course read the vocabulary where the course's record
// says it is; a course that is not there is said in one line.
TEST(Learners, CheckAndExportReadTheVocabularyACourseRecordNames) {
  const CoursesHome home;
  TempDir dir;
  ASSERT_EQ(BuildText(dir, kWords).status, 0);
  const std::filesystem::path course = home.CourseOf("words", dir.path());
  const RunResult checked = RunTool({"check", "--course", "words"});
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_EQ(checked.out, "ok: 3 words\n");
  const RunResult exported = RunTool({"export", "--course", "words"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("chien\t\tdog\n"), std::string::npos) << exported.out;
  for (const char* command : {"check", "export"}) {
    const RunResult missing = RunTool({command, "--course", "nosuch"});
    EXPECT_EQ(missing.status, 1) << command;
    EXPECT_EQ(missing.err, "kelvaron-vocab: no course nosuch in " + (home.Course("nosuch").parent_path()).string() +
                               " (kelvaron --courses lists them)\n")
        << command;
  }
}

TEST(Learners, ACourseBuiltInTheHomeKeepsItsLearnersBesideIt) {
  const CoursesHome home;
  TempDir lists;
  WriteFile(lists / "words.tsv", kWords);
  const RunResult built = RunTool({"build", lists / "words.tsv", "--course", "french"});
  ASSERT_EQ(built.status, 0) << built.err;
  const std::filesystem::path course = home.Course("french");
  EXPECT_EQ(built.out, "ok: 3 words written to " + course.string() + "\n");
  EXPECT_EQ(std::filesystem::status(course).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  WriteLearner(course / "annal.kv3", 3);
  WriteFile(lists / "moved.tsv", "chien\t\tdog\nchat\t\tcat\noiseau\t\tbird\n");
  const RunResult refused = RunTool({"build", lists / "moved.tsv", "--course", "french"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("anna has lesson files in " + course.string()), std::string::npos) << refused.err;

  // A course name is one folder of the home; the sample's course trains the sample.
  for (const char* bad : {"../x", ".hidden", "-x", ""})
    EXPECT_EQ(RunTool({"build", lists / "words.tsv", "--course", bad}).status, 2) << bad;
  EXPECT_EQ(RunTool({"build", lists / "words.tsv", "--course", "ostrel"}).status, 1);
  EXPECT_EQ(RunTool({"build", lists / "words.tsv", "--course", "x", "--dir", lists.path()}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(home.Course("ostrel")));
}

}  // namespace
}  // namespace vocab_test
