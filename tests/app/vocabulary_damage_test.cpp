// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged, short or empty vocabulary says so and how to mend it; only a whole
// word file with fewer words than the lesson file is the lesson file's case;
// an index that does not match the word file is rebuilt from it; and no
// message ever has the learner remove a file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/files/dos_files.h"
#include "session/file_failure.h"
#include "storage/english_index.h"
#include "storage/index_entry.h"
#include "storage/selection_list.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using storage_test::Bytes;

class VocabularyDamage : public AppTest {
 public:
  fs::path Words() const { return folder() / "KELDATA.KV3"; }
  void Resize(const fs::path& path, size_t size) const {
    Bytes bytes = storage_test::ReadFileBytes(path);
    bytes.resize(size, 0);
    storage_test::WriteFileBytes(path, bytes);
  }
};

TEST_F(VocabularyDamage, EachDamageOfTheWordFileIsToldAsTheVocabularys) {
  struct Case {
    std::string_view what;
    std::function<void(VocabularyDamage&)> damage;
    std::string note;  // what the line on standard error says after the path
  };
  const std::string rebuild = "the vocabulary is damaged: rebuild it from its word list: kelvaron-vocab build "
                              "WORDS.tsv --dir " + folder().string();
  const std::vector<Case> cases{
      {"empty", [](VocabularyDamage& t) { t.Resize(t.Words(), 0); },
       "Damaged file KELDATA.KV3: 0 bytes, no header block; " + rebuild},
      {"zero-filled", [](VocabularyDamage& t) { storage_test::WriteFileBytes(t.Words(), Bytes(3 * 512, 0)); },
       "Damaged file KELDATA.KV3: 3 blocks for 0 words, 1 expected; " + rebuild},
      {"cut a block short", [](VocabularyDamage& t) { t.Resize(t.Words(), 2 * 512); },
       "Damaged file KELDATA.KV3: 2 blocks for 5 words, 3 expected; " + rebuild},
      {"cut inside a block", [](VocabularyDamage& t) { t.Resize(t.Words(), 1000); },
       "Damaged file KELDATA.KV3: 1000 bytes, not whole 512-byte blocks; " + rebuild},
      {"a block too many", [](VocabularyDamage& t) { t.Resize(t.Words(), 4 * 512); },
       "Damaged file KELDATA.KV3: 4 blocks for 5 words, 3 expected; " + rebuild},
      {"a word count beyond any vocabulary",
       [](VocabularyDamage& t) {
         Bytes bytes = storage_test::ReadFileBytes(t.Words());
         bytes[16] = 0xD1;
         bytes[17] = 0x07;
         storage_test::WriteFileBytes(t.Words(), bytes);
       },
       "Damaged file KELDATA.KV3: word count 2001; " + rebuild},
      {"a sparse giant", [](VocabularyDamage& t) { ASSERT_EQ(truncate(t.Words().c_str(), int64_t{4} << 30), 0); },
       "Damaged file KELDATA.KV3: size of 4294967296 bytes, more than 16776704; " + rebuild},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteVocabulary();
    WriteLessonFile(folder() / "abcl.kv3");
    const Bytes lessonFile = storage_test::ReadFileBytes(folder() / "abcl.kv3");
    c.damage(*this);
    platform::SetExitNote({});
    ASSERT_EQ(Run({"abc"}), Ending::Exited);
    EXPECT_EQ(exitCode, session::kFileErrorExitStatus);
    EXPECT_EQ(platform::ExitNote(), "kelvaron: " + Words().string() + ": file error 200: " + c.note);
    EXPECT_EQ(storage_test::ReadFileBytes(folder() / "abcl.kv3"), lessonFile) << "the learner's file is kept";
  }
}

// A FIFO or folder in the word file's place is refused as access denied, and
// told as what it is, not as a read-only vocabulary; a plain file is told so.
TEST_F(VocabularyDamage, SomethingElseInTheWordFilesPlaceIsToldAsSuch) {
  struct Case {
    std::string_view what;
    std::function<void(const fs::path&)> replace;
    std::string advice;
  };
  const std::string other = "not a file of the vocabulary but a FIFO, device, folder or link in its place: put the "
                            "files back or rebuild the vocabulary from its word list: kelvaron-vocab build WORDS.tsv "
                            "--dir " + folder().string();
  const std::vector<Case> cases{
      {"a FIFO", [](const fs::path& p) { fs::remove(p); ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, other},
      {"a folder", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, other},
      {"a plain file", [](const fs::path&) {}, "the vocabulary is read-only: edit words in a copy you may write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Words());
    WriteVocabulary();
    c.replace(Words());
    platform::SetExitNote({});
    EXPECT_THROW(session::EndOnFileProblem(platform::IoProblem("KELDATA.KV3", platform::kIoAccessDenied)),
                 platform::ProgramExit);
    EXPECT_TRUE(platform::ExitNote().ends_with("; " + c.advice)) << platform::ExitNote();
  }
  fs::remove_all(Words());
  fs::remove(Words());
  ASSERT_EQ(mkfifo(Words().c_str(), 0600), 0);
  WriteLessonFile(folder() / "abcl.kv3");
  platform::SetExitNote({});
  ASSERT_EQ(Run({"abc"}), Ending::Exited);
  EXPECT_EQ(platform::ExitNote(), "kelvaron: " + Words().string() + ": file error 5: File access denied - invalid i/o "
                                  "mode; " + other);
}

// A whole word file with fewer words than the lesson file is the one case told
// as the lesson file's; no line of any case has a file removed.
TEST_F(VocabularyDamage, OnlyAWholeShorterVocabularyIsTheLessonFilesCaseAndNothingAdvisesRemoval) {
  WriteLessonFile(folder() / "abcl.kv3");
  std::vector<storage::WordRecord> three(3);
  storage_test::WriteWordFile(Words(), {"Ostrel", 3, "Test words"}, three);
  platform::SetExitNote({});
  ASSERT_EQ(Run({"abc"}), Ending::Exited);
  EXPECT_NE(platform::ExitNote().find((folder() / "abcl.kv3").string() + ": file error 200: Damaged file abcl.kv3: "
                                      "made for a longer word list"),
            std::string::npos)
      << platform::ExitNote();

  // The problems the listings and lessons may meet later, each with its advice.
  struct Later {
    platform::FileProblem problem;
    std::string advice;
  };
  const std::string build = "kelvaron-vocab build WORDS.tsv --dir " + folder().string();
  const std::vector<Later> later{
      {platform::IoProblem("KELDATA.KV3", 100),
       "the vocabulary holds fewer words than the learner's lesson file: build it again with every word the "
       "learner had (" + build + ")"},
      {platform::IoProblem("ENGNDX.KV3", 100),
       "the index does not match the vocabulary: rebuild the vocabulary from its word list: " + build},
      {platform::DamagedFile("OSNDX.KV3", "word number 0 in entry 400"),
       "the index does not match the vocabulary: rebuild the vocabulary from its word list: " + build},
  };
  WriteVocabulary();
  for (const Later& c : later) {
    SCOPED_TRACE(c.problem.fileName);
    platform::SetExitNote({});
    EXPECT_THROW(session::EndOnFileProblem(c.problem), platform::ProgramExit);
    EXPECT_TRUE(platform::ExitNote().ends_with("; " + c.advice)) << platform::ExitNote();
    EXPECT_EQ(platform::ExitNote().find("remov"), std::string::npos);
  }
  Resize(Words(), 2 * 512);
  platform::SetExitNote({});
  EXPECT_THROW(session::EndOnFileProblem(platform::IoProblem("KELDATA.KV3", 100)), platform::ProgramExit);
  EXPECT_TRUE(platform::ExitNote().ends_with("; the vocabulary is damaged: rebuild it from its word list: " + build))
      << "a cut word file is the vocabulary's damage, " << platform::ExitNote();
}

// An index that is short, empty, zero-filled or lists other words is derived
// data: the listing that first needs it rebuilds it from the word file.
TEST_F(VocabularyDamage, AnIndexThatDoesNotMatchTheWordFileIsRebuiltFromIt) {
  struct Case {
    std::string_view what;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<Case> cases{
      {"empty", [](const fs::path& index) { storage_test::WriteFileBytes(index, Bytes{}); }},
      {"zero-filled", [](const fs::path& index) { storage_test::WriteFileBytes(index, Bytes(512, 0)); }},
      {"cut inside its block", [](const fs::path& index) {
         Bytes bytes = storage_test::ReadFileBytes(index);
         bytes.resize(50);
         storage_test::WriteFileBytes(index, bytes);
       }},
      {"a sparse giant", [](const fs::path& index) { ASSERT_EQ(truncate(index.c_str(), int64_t{4} << 30), 0); }},
  };
  for (const storage::ListSource source : {storage::ListSource::EnglishIndex, storage::ListSource::ForeignIndex}) {
    const fs::path index =
        folder() / (source == storage::ListSource::EnglishIndex ? storage::kEnglishIndexName : storage::kForeignIndexName);
    for (const Case& c : cases) {
      SCOPED_TRACE(index.filename().string() + " " + std::string(c.what));
      WriteVocabulary();
      session::Checked(storage::RebuildIndex(source, kWords));
      const Bytes good = storage_test::ReadFileBytes(index);
      c.damage(index);
      EXPECT_FALSE(storage::IndexInStep(source, kWords));
      session::Checked(storage::RebuildIndex(source, kWords));
      EXPECT_EQ(storage_test::ReadFileBytes(index), good);
    }
  }
}

}  // namespace
}  // namespace apptest
