// SPDX-License-Identifier: GPL-3.0-or-later
// The build's bounds: no list of no words, no column past the list's, a cost that grows with the
// line and not its square, and no reading past the first line beyond the word limit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

TEST(Bounds, AListOfNoWordsIsRefusedAndKeepsTheOldVocabulary) {
  for (const std::string source : {"", "# only comments\n# and more\n", "\n\t\t\n  \n", "#language:French\n"}) {
    SCOPED_TRACE(source);
    TempDir dir;
    ASSERT_EQ(BuildText(dir, NumberedWords(3)).status, 0);
    const auto before = Snapshot(dir.path());
    const RunResult run = BuildText(dir, source);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, (dir / "words.tsv") + ": no words; nothing written\n");
    auto after = Snapshot(dir.path());
    after["words.tsv"] = before.at("words.tsv");
    EXPECT_EQ(after, before);
  }
}

TEST(Bounds, AColumnNumberPastTheListIsAnErrorAtItsLine) {
  for (const std::string column : {"18446744073709551615", "4000000000", "100000000", "4"}) {
    SCOPED_TRACE(column);
    TempDir dir;
    WriteFile(dir / "export.txt", "#separator:tab\n#tags column:" + column + "\nchat\tcat\tanimal\n");
    const RunResult run = RunTool({"build", "export.txt"}, "", dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "export.txt:2:14: error: column " + column +
                           " is beyond the 3 columns of the list\nexport.txt: 1 error; nothing written\n");
  }
}

TEST(Bounds, ALineOfTwoMillionSeparatorsIsRefusedAtOnce) {
  struct Case {
    std::string file;
    char separator;
    std::string err;
  };
  const Case cases[] = {
      {"long.tsv", '\t', "long.tsv:1:9: error: 2000001 columns, at most 7; name the columns with --columns\n"
                         "long.tsv:1:4: error: English: empty, every word needs one\n"},
      {"long.csv", ',', "long.csv:1:9: error: 2000001 columns, at most 7; name the columns with --columns\n"
                        "long.csv:1:4: error: English: empty, every word needs one\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    WriteFile(dir / c.file, "x" + std::string(2'000'000, c.separator) + "y\n");
    const RunResult run = RunTool({"build", c.file}, "", dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err + c.file + ": 1 error; 1 of 1 line cannot become words (1 empty); nothing written\n");
  }
}

// A row keeps its first cells only; the rest are counted, and count as they
// would have: trailing blank cells leave a word whole, a row of them is blank.
TEST(Bounds, CellsPastTheKeptOnesCountAsTheyWould) {
  const std::string tabs(3000, '\t');
  for (const std::string& list : {"cat\tchat" + tabs + "\n", tabs + "\ncat\tchat\n", " " + tabs + " \ncat\tchat\n"}) {
    TempDir dir;
    WriteFile(dir / "words.tsv", list);
    const RunResult run = RunTool({"build", "words.tsv"}, "", dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ok: 1 word written to .\n");
  }
}

// The list comes through a pipe that is never closed: a build that read on to its
// end would wait for ever, so finishing shows that reading stopped at the limit.
TEST(Bounds, ReadingStopsAtTheFirstLinePastTheWordLimit) {
  TempDir dir;
  const std::string fifo = dir / "words.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    const std::string lines = "# a header comment\n" + NumberedWords(2500);
    for (size_t at = 0; at < lines.size();) {
      const ssize_t n = write(fd, lines.data() + at, lines.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    while (!done) usleep(1000);
    close(fd);
  });
  const RunResult run = RunTool({"build", "-", "--dir", dir.path()}, fifo);
  done = true;
  writer.join();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "(standard input):2002:1: error: more than 2000 words; the list is read no further (--first 2000 takes "
            "the first 2000)\n"
            "(standard input): 1 error; nothing written\n");
}

TEST(Bounds, ACellSpanningLinesIsReadOnPastTheLineCount) {
  // 2001 lines, but the quoted cells hold line breaks: 1001 words, all of them read.
  std::string source;
  for (int i = 1; i <= 1000; ++i) source += "w" + std::to_string(i) + ",\"e\n" + std::to_string(i) + "\"\n";
  source += "last,word\n";
  TempDir dir;
  WriteFile(dir / "w.csv", source);
  const RunResult run = RunTool({"build", "w.csv"}, "", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadWords(dir / "KELDATA.KV3").size(), 1001u);
}

}  // namespace
}  // namespace vocab_test
