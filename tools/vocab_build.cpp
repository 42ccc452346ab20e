// "build": a word list into KELDATA.KV3, ENGNDX.KV3 and OSNDX.KV3, all or nothing.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "storage/index_entry.h"
#include "storage/language_name.h"
#include "tools/vocab_commands.h"
#include "tools/vocab_folder.h"
#include "tools/vocab_image.h"
#include "tools/vocab_options.h"
#include "tools/vocab_source.h"

namespace vocab {
namespace {

// Unless told otherwise the vocabulary is of the language the trainer is built for.
constexpr std::string_view kDefaultLanguage = storage::kLanguageDisplayName;

// The limits are written out here as text, while the checks use the capacities in the code, so a
// change to a field width or to the word limit has to be repeated in this help.
constexpr std::string_view kBuildHelp =
    "Usage: kelvaron-vocab build SOURCE [--dir DIR] [--language NAME] [--description TEXT]\n"
    "Writes the vocabulary files KELDATA.KV3, ENGNDX.KV3 and OSNDX.KV3 into DIR\n"
    "(default: the current folder) from the word list SOURCE ('-' reads standard input).\n"
    "\n"
    "SOURCE is UTF-8 text, one word a line, its columns separated by tabs:\n"
    "  1 foreign word (at most 9 characters, required)\n"
    "  2 class        (at most 8)\n"
    "  3 English      (at most 20, required)\n"
    "  4 clue         (at most 20)\n"
    "  5 definition 1 (at most 50)\n"
    "  6 definition 2 (at most 52)\n"
    "  7 tag          (at most 2)\n"
    "Trailing columns may be left off. Blank lines and lines starting with # are\n"
    "skipped. Every character must exist in code page 437; at most 2000 words.\n"
    "The words keep their order: it is the pre-set order of the New Word groups.\n"
    "\n"
    "  --dir DIR           the folder of the vocabulary files\n"
    "  --language NAME     the taught language's name (at most 15; default Ostrel)\n"
    "  --description TEXT  a line describing the vocabulary (at most 59)\n"
    "\n"
    "On any fault in SOURCE nothing is written and the old files stay as they were;\n"
    "the exit status is then 1 and one line on standard error names the line and column.\n";

// Takes and returns UTF-8, since the result goes through the same conversion as a description
// given by the user. It adds 31 characters, so a name of the full 15 makes 46, within the 59 the
// help allows.
std::string DefaultDescription(std::string_view language) {
  return std::string(language) + " words for the Kelvaron trainer";
}

// A header text given on the command line, converted like a word list's field.
std::optional<std::string> HeaderText(std::string_view option, std::string_view utf8, size_t capacity) {
  std::string what;
  std::optional<std::string> text = TextToCp437(utf8, capacity, what);
  // The message is printed here, so a caller that gets no value only has to return the refused
  // status. The option's name is printed by length because a string view need not end in a null
  // character.
  if (!text) std::fprintf(stderr, "%s: --%.*s: %s\n", kToolName.data(), static_cast<int>(option.size()),
                          option.data(), what.c_str());
  return text;
}

}  // namespace

// Options, header texts and the whole list are checked, and all three files are composed in
// memory, before the folder is touched. Each early return therefore leaves the old vocabulary as
// it was. Keep new checks above the call of ReplaceFiles.
int RunBuild(std::span<const std::string_view> args) {
  constexpr std::array<std::string_view, 3> valued{"dir", "language", "description"};
  const ParsedOptions options = ParseOptions(args, valued);
  // A faulty option wins over --help, which is looked at only when the arguments parsed without
  // error.
  if (!options.error.empty()) return UsageError("build", options.error);
  if (options.help) {
    std::fputs(kBuildHelp.data(), stdout);
    return 0;
  }
  if (options.operands.size() != 1)
    return UsageError("build", options.operands.empty() ? "build needs a SOURCE word list" : "build takes one SOURCE");

  const std::string dir = OptionValue(options, "dir", ".");
  // Kept in UTF-8 beside the converted name, because the default description is built from it and
  // is converted itself; using the converted name there would convert its letters twice.
  const std::string languageUtf8 = OptionValue(options, "language", kDefaultLanguage);
  const std::optional<std::string> language = HeaderText("language", languageUtf8, kLanguageNameCapacity);
  if (!language) return kExitRefused;
  // Conversion accepts an empty text, so an empty --language has to be refused separately. An
  // empty description passes.
  if (language->empty()) {
    std::fprintf(stderr, "%s: --language: empty\n", kToolName.data());
    return kExitRefused;
  }
  const std::optional<std::string> description =
      HeaderText("description", OptionValue(options, "description", DefaultDescription(languageUtf8)),
                 kDescriptionCapacity);
  if (!description) return kExitRefused;
  storage::WordFileHeader header;
  header.LanguageName = *language;
  header.Description = *description;

  const std::string& source = options.operands[0];
  const std::string sourceName = source == "-" ? "(standard input)" : source;
  // Declared outside the condition because the stream reference below may refer to it until
  // reading ends. It stays unopened when standard input is read.
  std::ifstream file;
  if (source != "-") {
    // Binary mode hands the bytes over unchanged; ParseLine removes the carriage return of a CR LF
    // line end.
    file.open(source, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "%s: cannot open %s: %s\n", kToolName.data(), source.c_str(), std::strerror(errno));
      return kExitRefused;
    }
  }
  std::istream& in = source == "-" ? std::cin : file;
  const SourceWords read = ReadSource(in);
  if (read.error) {
    std::fprintf(stderr, "%s\n", DescribeSourceError(sourceName, *read.error).c_str());
    return kExitRefused;
  }
  // Reading lines ends in the same way at the end of the data and on a read failure. Without this
  // check a list cut short by a failing device would be built as if it were complete.
  if (in.bad()) {
    std::fprintf(stderr, "%s: cannot read %s\n", kToolName.data(), sourceName.c_str());
    return kExitRefused;
  }

  // The cast cannot overflow, since ParseLine refuses words beyond the limit, 2000 by the help.
  // The count must be set before the word file's image is made from the header.
  header.WordCount = static_cast<int16_t>(read.words.size());
  const Bytes wordFile = WordFileImage(header, read.words);
  const Bytes englishIndex = IndexImage(SortedIndex(read.words, &storage::WordRecord::English));
  const Bytes foreignIndex = IndexImage(SortedIndex(read.words, &storage::WordRecord::Foreign));
  // The entries only point at the three images above, which must stay alive and unchanged until
  // ReplaceFiles returns.
  const std::array<NamedImage, 3> images{{{storage::kWordFileName, &wordFile},
                                          {storage::kEnglishIndexName, &englishIndex},
                                          {storage::kForeignIndexName, &foreignIndex}}};
  std::string error;
  if (!ReplaceFiles(dir, images, error)) {
    std::fprintf(stderr, "%s: %s\n", kToolName.data(), error.c_str());
    return kExitRefused;
  }
  std::printf("ok: %zu word%s written to %s\n", read.words.size(), read.words.size() == 1 ? "" : "s", dir.c_str());
  return 0;
}

}  // namespace vocab
