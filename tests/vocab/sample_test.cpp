// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled Ostrel sample: it builds and checks clean, and every word is fair to drill.
#include <gtest/gtest.h>

#include <set>

#include "storage/index_entry.h"
#include "vocab_runner.h"

namespace vocab_test {
namespace {

class SampleTest : public testing::Test {
 protected:
  void SetUp() override {
    const RunResult run = RunTool({"build", kSample, "--dir", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    words = ReadWords(dir / "KELDATA.KV3");
  }
  TempDir dir;
  std::vector<storage::WordRecord> words;
};

std::string Trimmed(std::string text) {
  while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ') text.pop_back();
  return text;
}

TEST_F(SampleTest, BuildsAndChecksCleanWithAtLeast300Words) {
  EXPECT_GE(words.size(), 300u);
  const RunResult check = RunTool({"check", "--dir", dir.path()});
  EXPECT_EQ(check.out, "ok: " + std::to_string(words.size()) + " words\n");
  EXPECT_EQ(check.status, 0);
}

TEST_F(SampleTest, DrillAnswersAreUniqueAndTypeable) {
  // The drills compare answers in capitals, and the accent keys cannot be typed as themselves.
  const std::string accentKeys = "/\\^:@%~_";
  auto capitalsLess = [](const std::string& a, const std::string& b) { return storage::CompareCapitals(a, b) < 0; };
  std::set<std::string, decltype(capitalsLess)> english(capitalsLess), foreign(capitalsLess);
  for (const storage::WordRecord& w : words) {
    SCOPED_TRACE(w.English);
    EXPECT_TRUE(english.insert(Trimmed(w.English)).second) << "English given twice";
    EXPECT_TRUE(foreign.insert(Trimmed(w.Foreign)).second) << "foreign word given twice";
    EXPECT_EQ(w.English.find_first_of(accentKeys), std::string::npos);
    EXPECT_EQ(w.Foreign.find_first_of(accentKeys), std::string::npos);
    EXPECT_EQ(w.Foreign, Trimmed(w.Foreign));
    EXPECT_EQ(w.English, Trimmed(w.English));
  }
}

TEST_F(SampleTest, EveryWordIsCompleteAndSpelledInOstrelLetters) {
  // a e i o u and á é ó ö, b d f g h k l m n ñ p r s t v z, in code page 437.
  const std::string letters = "aeiou\xA0\x82\xA2\x94" "bdfghklmn\xA4prstvz";
  for (const storage::WordRecord& w : words) {
    SCOPED_TRACE(w.English);
    EXPECT_EQ(w.Foreign.find_first_not_of(letters), std::string::npos);
    EXPECT_FALSE(w.WordClass.empty());
    EXPECT_FALSE(w.Clue.empty());
    EXPECT_FALSE(w.Definition1.empty());
    EXPECT_FALSE(w.Definition2.empty());
    EXPECT_EQ(w.Tag.size(), 2u);
  }
}

}  // namespace
}  // namespace vocab_test
