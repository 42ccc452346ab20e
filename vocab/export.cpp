// SPDX-License-Identifier: GPL-3.0-or-later
// "export": the word data file back as a word list on standard output.
#include <cstdio>
#include <optional>

#include "platform/text/cp437.h"
#include "vocab/commands.h"
#include "vocab/course_option.h"
#include "vocab/list/fields.h"
#include "vocab/list/text.h"
#include "vocab/options.h"
#include "vocab/sources/read_word_list.h"
#include "vocab/word_file.h"
#include "vocab/word_line.h"

namespace vocab {
namespace {

constexpr std::string_view kLanguageLine = "#language:";
constexpr std::string_view kDescriptionLine = "#description:";
constexpr size_t kHeaderLines = 2;

constexpr std::string_view kExportHelp =
    "Usage: kelvaron-vocab export [--dir DIR | --course NAME]\n"
    "       kelvaron-vocab export --help | --version\n"
    "Writes the words of KELDATA.KV3 in DIR (default: the current folder) to standard\n"
    "output as a word list that 'kelvaron-vocab build' reads: UTF-8, the lines\n"
    "#language:NAME and #description:TEXT, then one word a line in word-number order,\n"
    "the seven columns separated by tabs, trailing empty columns left off, no other\n"
    "comment or blank lines. Building the output gives the same three files again,\n"
    "byte for byte, except that blanks around a field are left off.\n"
    "\n"
    "  --dir DIR      the folder of the vocabulary files\n"
    "  --course NAME  the course NAME ($XDG_DATA_HOME/kelvaron/NAME)\n"
    "\n"
    "A word that a word list cannot carry (a control code, an empty foreign word or\n"
    "English, a foreign word starting with #) is reported on standard error with its\n"
    "word number; nothing is written then and the exit status is 1.\n";

// The word as a list carries it: blanks around a field are not carried.
bool SameWord(const storage::WordRecord& reread, const storage::WordRecord& word) {
  for (const FieldInfo& field : kFields)
    if (reread.*field.member != TrimBlanks(word.*field.member)) return false;
  return true;
}

}  // namespace

int RunExport(std::span<const std::string_view> args) {
  int status = 0;
  const std::optional<std::string> folder = FolderToRead(args, "export", kExportHelp, status);
  if (!folder) return status;
  const std::string& dir = *folder;

  std::string error;
  const std::optional<LoadedWords> loaded = LoadWordFile(dir, error);
  if (!loaded) {
    std::fprintf(stderr, "%s: %s\n", kToolName.data(), error.c_str());
    return kExitRefused;
  }
  // The header lines carry what the word file's header holds, so that building the
  // list gives the same files again.
  std::string text = std::string(kLanguageLine) + platform::Cp437ToUtf8(loaded->header.LanguageName) + "\n" +
                     std::string(kDescriptionLine) + platform::Cp437ToUtf8(loaded->header.Description) + "\n";
  for (const storage::WordRecord& word : loaded->words) {
    text += WordToLine(word);
    text += '\n';
  }
  // The list is read back as the build would read it, so that what is written builds the same words.
  const WordList reread = ReadWordList(text, ListSettings{});
  // Line n + 2 of the list is word n, so a fault's line names its word.
  size_t faultyWord = 0;
  std::string fault;
  for (const Fault& f : reread.faults.All())
    if (f.severity != Severity::Warning && fault.empty()) {
      faultyWord = static_cast<size_t>(f.at.line) - kHeaderLines;
      fault = f.message;
    }
  for (size_t i = 0; i < loaded->words.size() && fault.empty(); ++i)
    if (i >= reread.words.size() || !SameWord(reread.words[i], loaded->words[i])) {
      faultyWord = i + 1;
      fault = "foreign word: starts with # or is blank, a word list would skip it";
    }
  if (!fault.empty()) {
    std::fprintf(stderr, "%s: %s: word %zu: %s\n", kToolName.data(), storage::kWordFileName, faultyWord,
                 fault.c_str());
    return kExitRefused;
  }
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write the word list\n", kToolName.data());
    return kExitRefused;
  }
  return 0;
}

}  // namespace vocab
