// SPDX-License-Identifier: GPL-3.0-or-later
// "check": reports whether the three vocabulary files of a folder agree.
#include <cstdio>
#include <optional>
#include <string>

#include "vocab/check.h"
#include "vocab/commands.h"
#include "vocab/course_option.h"
#include "vocab/options.h"

namespace vocab {
namespace {

// A badly damaged index could give a problem per entry; the first ones tell enough.
constexpr size_t kProblemsShown = 40;

constexpr std::string_view kCheckHelp =
    "Usage: kelvaron-vocab check [--dir DIR | --course NAME]\n"
    "       kelvaron-vocab check --help | --version\n"
    "Checks that KELDATA.KV3, ENGNDX.KV3 and OSNDX.KV3 in DIR (default: the current\n"
    "folder) agree: the word count against the blocks of each file, every word number\n"
    "once in each index, the index order, and each key against its word's English or\n"
    "foreign word. Prints \"ok: N words\" and exits 0, or prints each problem on\n"
    "standard error and exits 1. Indexes that do not match a whole word file are not\n"
    "damage:\n"
    "\"ok: N words; ENGNDX.KV3: indexes out of date (rebuilt on next use)\", exit 0.\n"
    "\n"
    "  --dir DIR      the folder of the vocabulary files\n"
    "  --course NAME  the course NAME ($XDG_DATA_HOME/kelvaron/NAME)\n";

}  // namespace

// Options, help and usage errors are settled in FolderToRead, which fills status whenever it gives
// no folder. What remains here is turning the result into text and an exit status.
int RunCheck(std::span<const std::string_view> args) {
  int status = 0;
  const std::optional<std::string> folder = FolderToRead(args, "check", kCheckHelp, status);
  if (!folder) return status;
  const std::string& dir = *folder;

  const CheckResult result = CheckVocabulary(dir);
  // Out-of-date indexes alone still end with status 0; a single entry in problems is enough to
  // refuse.
  if (result.problems.empty()) {
    std::string outOfDate;
    // The first name brings the "; " that parts it from the word count, the second is joined with
    // " and ". With no names the text stays empty and the line ends after the count, as in "ok: 1
    // word".
    for (const std::string& name : result.outOfDate) outOfDate += (outOfDate.empty() ? "; " : " and ") + name;
    if (!outOfDate.empty()) outOfDate += ": indexes out of date (rebuilt on next use)";
    std::printf("ok: %d word%s%s\n", result.wordCount, result.wordCount == 1 ? "" : "s", outOfDate.c_str());
    return 0;
  }
  // Problems keep the order they were found in: word file first, then the English index, then the
  // foreign one. Of 43 problems, 40 are printed and the last line counts 3 more.
  for (size_t i = 0; i < result.problems.size() && i < kProblemsShown; ++i)
    std::fprintf(stderr, "%s\n", result.problems[i].c_str());
  if (result.problems.size() > kProblemsShown)
    std::fprintf(stderr, "... and %zu more problems\n", result.problems.size() - kProblemsShown);
  return kExitRefused;
}

}  // namespace vocab
