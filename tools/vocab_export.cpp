// "export": the word data file back as a word list on standard output.
#include <array>
#include <cstdio>

#include "tools/vocab_commands.h"
#include "tools/vocab_options.h"
#include "tools/vocab_source.h"
#include "tools/vocab_word_file.h"

namespace vocab {
namespace {

// Turns the word data file of a folder back into a tab-separated word list on standard output.
// RunExport loads the records, formats each as a line and passes that line through ParseLine,
// comparing the outcome with the record. Lines are gathered in memory and printed only after the
// last one has passed, so a word that does not survive the round trip ends the run with nothing on
// standard output.
constexpr std::string_view kExportHelp =
    "Usage: kelvaron-vocab export [--dir DIR]\n"
    "Writes the words of KELDATA.KV3 in DIR (default: the current folder) to standard\n"
    "output as a word list that 'kelvaron-vocab build' reads: UTF-8, one word a line in\n"
    "word-number order, the seven columns separated by tabs, trailing empty columns left\n"
    "off, no comment or blank lines. Building the output gives the same files again\n"
    "(give build the same --language and --description).\n"
    "\n"
    "  --dir DIR   the folder of the vocabulary files\n"
    "\n"
    "A word that a word list cannot carry (a control code, an empty foreign word or\n"
    "English, a foreign word starting with #) is reported on standard error with its\n"
    "word number; nothing is written then and the exit status is 1.\n";

}  // namespace

int RunExport(std::span<const std::string_view> args) {
  constexpr std::array<std::string_view, 1> valued{"dir"};
  const ParsedOptions options = ParseOptions(args, valued);
  if (!options.error.empty()) return UsageError("export", options.error);
  if (options.help) {
    std::fputs(kExportHelp.data(), stdout);
    return 0;
  }
  if (!options.operands.empty()) return UsageError("export", "export takes no operands");
  const std::string dir = OptionValue(options, "dir", ".");

  std::string error;
  const std::optional<LoadedWords> loaded = LoadWordFile(dir, error);
  if (!loaded) {
    std::fprintf(stderr, "%s: %s\n", kToolName.data(), error.c_str());
    return kExitRefused;
  }
  // Each line is read back as the build would read it, so that what is written builds the same words.
  std::string text;
  for (size_t i = 0; i < loaded->words.size(); ++i) {
    const std::string line = WordToLine(loaded->words[i]);
    // Fresh for each word, so that its size tells whether this line gave a record and the word
    // limit is not reached by adding up.
    std::vector<storage::WordRecord> reread;
    std::optional<SourceError> fault = ParseLine(line, 1, reread);
    // ParseLine reports no fault for a line it skips, so a foreign word such as "#1" shows up only
    // as a missing record.
    if (!fault && (reread.size() != 1 || reread[0] != loaded->words[i]))
      fault = SourceError{1, 1, "starts with # or is blank, a word list would skip it"};
    // The fault's line number is the fixed 1 passed above and means nothing here, so the message
    // gives the word's number, counted from 1, instead.
    if (fault) {
      std::fprintf(stderr, "%s: %s: word %zu: %s\n", kToolName.data(), storage::kWordFileName, i + 1,
                   DescribeFault(*fault).c_str());
      return kExitRefused;
    }
    text += line;
    text += '\n';
  }
  // Flushing here brings out failures that buffering would hide until after the exit status was
  // chosen, such as a full disk. An empty vocabulary writes 0 of 0 bytes and succeeds.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write the word list\n", kToolName.data());
    return kExitRefused;
  }
  return 0;
}

}  // namespace vocab
