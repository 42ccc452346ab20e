// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's memory has a ceiling: on every hostile shape of a source (huge
// entities, a line without end, a sparse giant, a device, notes of huge
// fields) its peak stays at most 64 MB above its own start, and a package's at
// most its collection's size above that.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "deck_fixtures.h"
#include "vocab_runner.h"

extern char** environ;

namespace vocab_test {
namespace {

constexpr long kCeilingKib = 64 * 1024;

// The tool's peak resident memory in KiB over one run with args, in dir. A
// forked child (not a spawned one, which shares this process's memory until it
// starts) counts only what this process holds at the fork.
long PeakKib(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<std::string> all{kTool};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  return pid > 0 && wait4(pid, &status, 0, &usage) == pid ? usage.ru_maxrss : -1;
}

std::string Kvtml(const std::string& doctype, const std::string& english) {
  return "<?xml version=\"1.0\"?>\n" + doctype +
         "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><locale>de</locale></identifier>"
         "<identifier id=\"1\"><locale>en</locale></identifier></identifiers><entries><entry id=\"0\">"
         "<translation id=\"0\"><text>Katze</text></translation><translation id=\"1\"><text>" + english +
         "</text></translation></entry></entries></kvtml>\n";
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += text;
  return out;
}

TEST(MemoryCeiling, TheToolsPeakStaysUnderItsCeilingOnEveryHostileSource) {
  TempDir dir;
  WriteFile(dir / "ok.tsv", "chat\tcat\n");
  const long start = PeakKib({"--version"}, dir.path());
  ASSERT_GT(start, 0);
  struct Case {
    std::string what;
    std::function<std::string()> make;  // the source's name in dir
    std::function<long()> allowanceKib;  // above the start
  };
  const auto ceiling = [] { return kCeilingKib; };
  long collectionKib = 0;
  const std::vector<Case> cases{
      {"one 100 KB entity used 20,000 times",
       [&] {
         WriteFile(dir / "large.kvtml",
                   Kvtml("<!DOCTYPE kvtml [<!ENTITY big \"" + std::string(100'000, 'a') + "\">]>\n",
                         Repeated("&big;", 20'000)));
         return std::string("large.kvtml");
       },
       ceiling},
      {"entities nested three deep",
       [&] {
         const std::string doctype = "<!DOCTYPE kvtml [<!ENTITY a \"" + std::string(1000, 'a') + "\"><!ENTITY b \"" +
                                     Repeated("&a;", 100) + "\"><!ENTITY c \"" + Repeated("&b;", 100) + "\">]>\n";
         WriteFile(dir / "nested.kvtml", Kvtml(doctype, Repeated("&c;", 50)));
         return std::string("nested.kvtml");
       },
       ceiling},
      {"200 MB without a line break",
       [&] {
         WriteFile(dir / "unbroken.tsv", std::string(200 << 20, 'x'));
         return std::string("unbroken.tsv");
       },
       ceiling},
      {"a 3 GB sparse list",
       [&] {
         WriteFile(dir / "sparse.tsv", "");
         EXPECT_EQ(truncate((dir / "sparse.tsv").c_str(), int64_t{3} << 30), 0);
         return std::string("sparse.tsv");
       },
       ceiling},
      {"/dev/zero", [] { return std::string("/dev/zero"); }, ceiling},
      {"a package of notes with 15 MB fields",
       [&] {
         FixtureCollection collection{{{1, "Basic", {"Front", "Back"}}}, {{1, "Default"}}, {}};
         for (int k = 1; k <= 4; ++k)
           collection.notes.push_back({k, 1, {std::string(15 << 20, 'w'), "cat"}});
         const std::string bytes = CollectionFile(collection, Schema::Older);
         collectionKib = static_cast<long>(bytes.size() / 1024);
         WriteZip(dir / "fields.apkg", {{"collection.anki2", bytes}, {"media", "{}"}});
         return std::string("fields.apkg");
       },
       // The collection is held whole while it is read.
       [&] { return collectionKib + kCeilingKib; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = c.make();
    const long peak = PeakKib({"build", source, "--dir", "out"}, dir.path());
    ASSERT_GT(peak, 0);
    EXPECT_LE(peak - start, c.allowanceKib()) << "peak " << peak << " KiB, start " << start << " KiB";
    if (source[0] != '/') std::filesystem::remove(dir / source);
  }
}

}  // namespace
}  // namespace vocab_test
