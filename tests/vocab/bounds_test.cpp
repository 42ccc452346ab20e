// SPDX-License-Identifier: GPL-3.0-or-later
// The build's bounds: no list of no words, no column past the list's, a cost that grows with the
// line and not its square, and no reading past the first line beyond the word limit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <filesystem>
#include <functional>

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

// The hostile shapes of a source are refused at the input, by their size or
// kind, before they could take memory: a line past 64 KB (two million
// separators, a sparse giant of zeros), more list than 2,000 words take, a
// FIFO, a device, a KVTML file past its size.
TEST(Bounds, HostileSourcesAreRefusedAtTheInput) {
  struct Case {
    std::string what;
    std::function<std::string(const TempDir&)> make;  // the source's path
    std::string err;
  };
  const std::vector<Case> cases{
      {"a line of two million tabs",
       [](const TempDir& d) {
         WriteFile(d / "long.tsv", "x" + std::string(2'000'000, '\t') + "y\n");
         return std::string("long.tsv");
       },
       "long.tsv:1: a line longer than 64 KB: not a word list"},
      {"a line of two million commas",
       [](const TempDir& d) {
         WriteFile(d / "long.csv", "x" + std::string(2'000'000, ',') + "y\n");
         return std::string("long.csv");
       },
       "long.csv:1: a line longer than 64 KB: not a word list"},
      {"a sparse giant list",
       [](const TempDir& d) {
         WriteFile(d / "giant.tsv", "a\tb\n");
         EXPECT_EQ(truncate((d / "giant.tsv").c_str(), int64_t{3} << 30), 0);
         return std::string("giant.tsv");
       },
       "giant.tsv:2: a line longer than 64 KB: not a word list"},
      {"lines of comments past the list's bound",
       [](const TempDir& d) {
         const std::string comment = "#" + std::string(60'000, 'c') + "\n";
         std::string list;
         for (int k = 0; k < 300; ++k) list += comment;
         WriteFile(d / "comments.tsv", list);
         return std::string("comments.tsv");
       },
       "comments.tsv: more than 16 MB of list before its last word"},
      {"a FIFO",
       [](const TempDir& d) {
         EXPECT_EQ(mkfifo((d / "pipe.tsv").c_str(), 0600), 0);
         return std::string("pipe.tsv");
       },
       "pipe.tsv: not a regular file (a FIFO or device is not read); give its words on standard input with -"},
      {"a device", [](const TempDir&) { return std::string("/dev/zero"); },
       "/dev/zero: not a regular file (a FIFO or device is not read); give its words on standard input with -"},
      {"a KVTML file past its size",
       [](const TempDir& d) {
         WriteFile(d / "big.kvtml", "<kvtml version=\"2.0\">" + std::string(5 << 20, ' ') + "</kvtml>\n");
         return std::string("big.kvtml");
       },
       "big.kvtml: larger than 1 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string source = c.make(dir);
    const RunResult run = RunTool({"build", source}, "", dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kelvaron-vocab: " + c.err + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "KELDATA.KV3"));
  }
}

// A KVTML file whose entities would expand past 1 MB is refused before any of
// its text is taken; a few small ones are read as usual.
TEST(Bounds, KvtmlEntitiesAreExpandedOnlyWithinTheirLimit) {
  const std::string entry = "<entry id=\"0\"><translation id=\"0\"><text>&big;</text></translation>"
                            "<translation id=\"1\"><text>cat</text></translation></entry>";
  std::string entries;
  for (int k = 0; k < 200; ++k) entries += entry;
  const auto document = [&](size_t entityBytes) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [<!ENTITY big \"" + std::string(entityBytes, 'a') +
           "\">]>\n<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><locale>de</locale></identifier>"
           "<identifier id=\"1\"><locale>en</locale></identifier></identifiers><entries>" + entries +
           "</entries></kvtml>\n";
  };
  TempDir dir;
  WriteFile(dir / "large.kvtml", document(100'000));
  const RunResult refused = RunTool({"build", "large.kvtml"}, "", dir.path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("large.kvtml:1:1: error: its entities would expand to more than 1 MB: not read"),
            std::string::npos) << refused.err;
  WriteFile(dir / "small.kvtml", document(3));
  const RunResult read = RunTool({"build", "small.kvtml", "--first", "1"}, "", dir.path());
  EXPECT_EQ(read.status, 0) << read.err;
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
