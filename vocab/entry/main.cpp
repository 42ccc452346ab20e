// SPDX-License-Identifier: GPL-3.0-or-later
// kelvaron-vocab: builds, exports and checks the vocabulary files of the Kelvaron trainer.
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "vocab/commands.h"
#include "vocab/options.h"

namespace {

// Picks the command named on the command line and hands it the arguments that follow. The tool's
// own options are parsed and answered first, then the name is looked up in kCommands, and the
// chosen function's result becomes the exit status.
constexpr std::string_view kToolHelp =
    "Usage: kelvaron-vocab COMMAND [OPTIONS]\n"
    "       kelvaron-vocab --help | --version\n"
    "Makes and checks the vocabulary of the Kelvaron trainer: the word data file\n"
    "KELDATA.KV3 and its indexes ENGNDX.KV3 (English) and OSNDX.KV3 (foreign words).\n"
    "\n"
    "Commands:\n"
    "  build SOURCE   write the three files from a word list (tab-separated, CSV, a\n"
    "                 flashcard text export, a flashcard deck package or KVTML)\n"
    "  export         write the vocabulary back as a word list on standard output\n"
    "  check          check that the three files agree\n"
    "\n"
    "  -h, --help     this text; 'kelvaron-vocab COMMAND --help' explains a command\n"
    "  -V, --version  the tool's version\n"
    "\n"
    "Exit status: 0 done, 1 refused (nothing written) or files disagree, 2 bad usage.\n";

struct Command {
  std::string_view name;
  int (*run)(std::span<const std::string_view>);
};

// A new command needs a row here and its own lines in kToolHelp, which is not built from this
// table.
constexpr std::array<Command, 3> kCommands{{
    {"build", vocab::RunBuild},
    {"export", vocab::RunExport},
    {"check", vocab::RunCheck},
}};

}  // namespace

int main(int argc, char** argv) {
  // Skips the program's name. The views point into argv, which lasts as long as main runs.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vocab::ParsedOptions tool = vocab::ParseToolOptions(args);
  if (const std::optional<int> status = vocab::AnswerStandardOptions(tool, "", kToolHelp)) return *status;
  if (tool.operands.empty()) return vocab::UsageError("", "no command given");
  const std::string_view first = tool.operands[0];
  if (first == "help") {
    std::fputs(kToolHelp.data(), stdout);
    return 0;
  }
  // The command reads its own arguments, from where the tool's options ended.
  const size_t commandAt = args.size() - tool.operands.size() + 1;
  // For "check --dir x" all three arguments are operands, so commandAt is 3 - 3 + 1 = 1 and
  // RunCheck gets "--dir x". This counts on the operands being the tail of args.
  for (const Command& command : kCommands)
    if (command.name == first) return command.run(std::span(args).subspan(commandAt));
  return vocab::UsageError("", "unknown command " + std::string(first));
}
