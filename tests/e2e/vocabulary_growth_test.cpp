// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary as the program finds it in a real terminal: a learner trained
// on the first 300 words of the sample keeps that progress when the sample grows
// to its 399 words, a French vocabulary says French on the banner, and a KVTML
// file becomes a vocabulary to train on with one command.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "storage/bytes.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/trainer_session.h"

namespace {

using e2e::TrimRight;
using e2e::Type;

namespace fs = std::filesystem;

using e2e::ReadAll;

class VocabularyTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / ("kelvaron_e2e_vocab_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Builds the first `words` words of the sample (its comment lines kept) with the extra options.
  void BuildSample(int words, const std::string& options = "") {
    std::ifstream sample(std::string(KELVARON_SOURCE_DIR) + "/data/ostrel.tsv");
    std::ofstream list(folder_ / "words.tsv");
    int kept = 0;
    for (std::string line; kept < words && std::getline(sample, line);) {
      list << line << '\n';
      if (!line.empty() && line[0] != '#') {
        ++kept;
        std::istringstream fields(line);
        std::string foreign, wordClass, english;
        std::getline(fields, foreign, '\t');
        std::getline(fields, wordClass, '\t');
        std::getline(fields, english, '\t');
        english_[foreign] = english;
      }
    }
    list.close();
    ASSERT_EQ(kept, words);
    const std::string command = "'" + e2e::BuildPath("kelvaron-vocab") + "' build '" +
                                (folder_ / "words.tsv").string() + "' --dir '" + folder_.string() + "' " + options +
                                " >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }

  std::unique_ptr<e2e::PtySession> Start(std::vector<std::string> args) {
    return e2e::StartTrainer(folder_, std::move(args));
  }

  fs::path folder_;
  std::map<std::string, std::string> english_;  // foreign word -> English, as UTF-8
};

TEST_F(VocabularyTerminal, ALearnerKeepsProgressWhenTheSampleGrows) {
  BuildSample(300);
  {
    auto app = Start({"anna"});
    ASSERT_TRUE(app->WaitForReady());  // the new-user question; groups of 20
    ASSERT_NE(app->Text(3).find("Create it? (Y/N):"), std::string::npos);
    Type(*app, "\r");
    ASSERT_EQ(TrimRight(app->Text(9).substr(0, 54)), "   New Word            300  <--NEXT      0");
    Type(*app, "1\r*");  // the first group: its review, then the drill
    int asked = 0;
    while (app->Text(23).rfind("Move with ARROWs", 0) == 0) {
      const std::string row = app->Text(5);
      const std::string word = TrimRight(row.substr(0, row.find("SELMA'O")));
      const auto answer = english_.find(word);
      ASSERT_NE(answer, english_.end()) << word;
      Type(*app, ++asked == 1 ? std::string("wrong") : answer->second);  // one miss
      Type(*app, "\r ");
    }
    EXPECT_EQ(asked, 20);
    Type(*app, " *");  // past the score, out of the lesson menu
    app->SendKeys("*");
    ASSERT_EQ(app->WaitForExit(), 0);
  }
  const std::string trained = ReadAll(folder_ / "annal.kv3");
  ASSERT_EQ(trained.size(), 19 * storage::kBlockSize);

  BuildSample(399);
  auto app = Start({"anna"});
  ASSERT_TRUE(app->WaitForReady());  // the lesson status screen: 280 left of the first 300, 99 new, the miss next
  EXPECT_EQ(TrimRight(app->Text(9).substr(0, 54)), "   New Word            379  NEXT-->      1");
  Type(*app, "*");
  app->SendKeys("*");
  ASSERT_EQ(app->WaitForExit(), 0);

  const std::string grown = ReadAll(folder_ / "annal.kv3");
  ASSERT_EQ(grown.size(), 25 * storage::kBlockSize);
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(grown.data()), grown.size());
  EXPECT_EQ(storage::GetInt16(bytes, 7), 14 + 5);          // NewWordLessons: 14 groups left, 5 new
  EXPECT_EQ(storage::GetInt16(bytes, 9), 25);              // BlockCount
  EXPECT_EQ(storage::GetInt16(bytes, 11 + 2 * 12), 379);   // PileCount of the New Word pile
  EXPECT_EQ(storage::GetInt16(bytes, 11 + 2 * 8), 19);     // Recognized 1x: kept
  EXPECT_EQ(storage::GetInt16(bytes, 11 + 2 * 13), 1);     // New Word errors: kept
  EXPECT_EQ(storage::GetInt16(bytes, 115), 399);           // TotalWords
  const auto entryAt = [](int w) {
    return storage::kBlockSize * static_cast<size_t>(1 + (w - 1) / 17) + 30 * static_cast<size_t>((w - 1) % 17);
  };
  // The 300 trained entries as they were (block 18 also holds the first new words).
  for (int w = 1; w <= 300; ++w) ASSERT_EQ(grown.substr(entryAt(w), 30), trained.substr(entryAt(w), 30)) << "word " << w;
  // The 99 new words: the New Word pile, groups 16 to 20 of 20 words after the 15 of the first 300.
  for (int w = 301; w <= 399; ++w) {
    const auto e = bytes.subspan(entryAt(w), 30);
    EXPECT_EQ(storage::GetInt16(e, 0), 13) << "word " << w;
    EXPECT_EQ(storage::GetInt16(e, 2), w);
    EXPECT_EQ(storage::GetInt16(e, 4), 16 + (w - 301) / 20) << "word " << w;
  }
  const std::string log = ReadAll(folder_ / "annah.kv3");
  EXPECT_NE(log.find("   99 new words added"), std::string::npos) << log;
}

TEST_F(VocabularyTerminal, AFrenchVocabularySaysFrenchOnTheBanner) {
  BuildSample(3, "--language French");
  auto app = Start({});
  ASSERT_TRUE(app->WaitForReady());
  const std::string title = "KELVARON 3 FRENCH LEARNING";  // centred in the frame's 67 places
  EXPECT_EQ(app->Text(2).substr(4, 69), "*" + std::string(20, ' ') + title + std::string(21, ' ') + "*");
  EXPECT_NE(app->Text(6).find("A vocabulary trainer for the French language"), std::string::npos) << app->Text(6);
  app->SendKeys("\x1b");
  EXPECT_EQ(app->WaitForExit(), 0);
}

TEST_F(VocabularyTerminal, AKvtmlFileTrainsWithOneCommand) {
  std::ofstream(folder_ / "animals.kvtml") << R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
  <identifiers>
    <identifier id="0"><name>English</name><locale>en</locale></identifier>
    <identifier id="1"><name>German</name><locale>de</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0"><translation id="0"><text>dog</text></translation><translation id="1"><text>Hund</text></translation></entry>
    <entry id="1"><translation id="0"><text>cat</text></translation><translation id="1"><text>Katze</text></translation></entry>
  </entries>
</kvtml>
)";
  const std::string command = "cd '" + folder_.string() + "' && '" + e2e::BuildPath("kelvaron-vocab") +
                              "' build animals.kvtml >/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  auto app = Start({"kim"});
  ASSERT_TRUE(app->WaitForReady());  // the new-user question
  Type(*app, "\r");
  ASSERT_EQ(TrimRight(app->Text(9).substr(0, 54)), "   New Word              2  <--NEXT      0");
  Type(*app, "1\r");  // the group's review shows its first word
  std::string screen;
  for (int row = 0; row < 25; ++row) screen += app->Text(row) + "\n";
  EXPECT_NE(screen.find("Hund"), std::string::npos) << screen;
  EXPECT_NE(screen.find("dog"), std::string::npos) << screen;
  app->SendKeys("\x1bq");  // quick quit
  EXPECT_EQ(app->WaitForExit(), 0);
}

}  // namespace
