// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's memory has a ceiling: on every hostile shape of a source (huge
// entities, a line without end, a sparse giant, a device, a KVTML file or a
// package of many small entries, notes of huge fields) its peak stays at most
// 64 MB above its own start, and a package's at most its collection's size
// above that.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "deck_fixtures.h"
#include "tests/support/peak_memory.h"
#include "vocab/sources/source.h"
#include "vocab_runner.h"

namespace vocab_test {
namespace {

using storage_test::PeakKib;

constexpr long kCeilingKib = 64 * 1024;

// Makes a source in a child process, so that its bytes never swell this one:
// the kernel keeps the largest image a process had, and a forked tool's first
// image is this process's, with whatever it holds (under AddressSanitizer, freed
// memory too).
void MakeApart(const std::function<void()>& make) {
  const pid_t pid = fork();
  if (pid == 0) {
    make();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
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
  const long start = PeakKib({kTool, "--version"}, dir.path());
  ASSERT_GT(start, 0);
  struct Case {
    std::string what;
    std::string source;                // in dir, or a device
    std::function<void()> make;        // writes it
    long allowanceKib;                 // above the start
  };
  constexpr long ceiling = kCeilingKib;
  constexpr int kFields = 4;
  constexpr size_t kFieldBytes = 15 << 20;
  constexpr int kNotes = 200'000;
  // The most entries a KVTML file of its largest size holds, whole and with no blanks between.
  auto kvtmlOf = [](const std::string& entry) {
    const std::string head = "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><entries>", tail = "</entries></kvtml>\n";
    return head + Repeated(entry, static_cast<int>((vocab::kMaxKvtmlBytes - head.size() - tail.size()) / entry.size())) +
           tail;
  };
  const std::vector<Case> cases{
      {"one 100 KB entity used 20,000 times", "large.kvtml",
       [&] {
         WriteFile(dir / "large.kvtml",
                   Kvtml("<!DOCTYPE kvtml [<!ENTITY big \"" + std::string(100'000, 'a') + "\">]>\n",
                         Repeated("&big;", 20'000)));
       },
       ceiling},
      {"entities nested three deep", "nested.kvtml",
       [&] {
         const std::string doctype = "<!DOCTYPE kvtml [<!ENTITY a \"" + std::string(1000, 'a') + "\"><!ENTITY b \"" +
                                     Repeated("&a;", 100) + "\"><!ENTITY c \"" + Repeated("&b;", 100) + "\">]>\n";
         WriteFile(dir / "nested.kvtml", Kvtml(doctype, Repeated("&c;", 50)));
       },
       ceiling},
      {"200 MB without a line break", "unbroken.tsv",
       [&] {
         WriteFile(dir / "unbroken.tsv", std::string(200 << 20, 'x'));
       },
       ceiling},
      {"a 3 GB sparse list", "sparse.tsv",
       [&] {
         WriteFile(dir / "sparse.tsv", "");
         EXPECT_EQ(truncate((dir / "sparse.tsv").c_str(), int64_t{3} << 30), 0);
       },
       ceiling},
      {"a device", "/dev/zero", [] {}, ceiling},
      {"a KVTML file of small entries", "entries.kvtml",
       [&] {
         WriteFile(dir / "entries.kvtml",
                   kvtmlOf("<entry id=\"9999\"><translation id=\"0\"><text>w</text></translation>"
                           "<translation id=\"1\"><text>e</text></translation></entry>"));
       },
       ceiling},
#ifndef __SANITIZE_ADDRESS__
      // The parser's most nodes for the bytes: some 55 MB. Under AddressSanitizer each
      // node's allocation takes its guard zones too, nearly twice that.
      {"a KVTML file of empty elements, each on a line", "elements.kvtml",
       [&] { WriteFile(dir / "elements.kvtml", kvtmlOf("<a/>\n")); }, ceiling},
#endif
      {"a package of 200,000 small notes", "notes.apkg",
       [&] {
         FixtureCollection collection{{{1, "Basic", {"Front", "Back"}}}, {{1, "Default"}}, {}};
         for (int k = 1; k <= kNotes; ++k)
           collection.notes.push_back({k, 1, {"w" + std::to_string(k), "e" + std::to_string(k)}});
         WriteZip(dir / "notes.apkg",
                  {{"collection.anki2", CollectionFile(collection, Schema::Older)}, {"media", "{}"}});
       },
       // Less than its collection's size: a note's and its card's rows take more than 64 bytes.
       kNotes * 64L / 1024 + kCeilingKib},
      {"a package note of four million empty fields", "empty-fields.apkg",
       [&] {
         FixtureCollection collection{{{1, "Basic", {"Front", "Back"}}}, {{1, "Default"}}, {}};
         collection.notes.push_back({1, 1, {"w" + std::string(4 << 20, '\x1f'), "e"}});
         WriteZip(dir / "empty-fields.apkg",
                  {{"collection.anki2", CollectionFile(collection, Schema::Older)}, {"media", "{}"}});
       },
       (4 << 10) + 1024 + kCeilingKib},
      {"a package of notes with 15 MB fields", "fields.apkg",
       [&] {
         FixtureCollection collection{{{1, "Basic", {"Front", "Back"}}}, {{1, "Default"}}, {}};
         for (int k = 1; k <= kFields; ++k)
           collection.notes.push_back({k, 1, {std::string(kFieldBytes, 'w'), "cat"}});
         WriteZip(dir / "fields.apkg",
                  {{"collection.anki2", CollectionFile(collection, Schema::Older)}, {"media", "{}"}});
       },
       // The collection (its fields and a little more) is held whole while it is read.
       static_cast<long>(kFields * kFieldBytes / 1024) + 1024 + kCeilingKib},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& source = c.source;
    MakeApart(c.make);
    const long peak = PeakKib({kTool, "build", source, "--dir", "out"}, dir.path());
    ASSERT_GT(peak, 0);
    EXPECT_LE(peak - start, c.allowanceKib) << "peak " << peak << " KiB, start " << start << " KiB";
    if (source[0] != '/') std::filesystem::remove(dir / source);
  }
}

}  // namespace
}  // namespace vocab_test
