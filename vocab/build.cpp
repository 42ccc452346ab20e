// "build": a word list into KELDATA.KV3, ENGNDX.KV3 and OSNDX.KV3, all or nothing.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "storage/index_entry.h"
#include "storage/language_name.h"
#include "vocab/commands.h"
#include "vocab/folder.h"
#include "vocab/image.h"
#include "vocab/options.h"
#include "vocab/text.h"
#include "vocab/word_list.h"

namespace vocab {
namespace {

// Unless told otherwise the vocabulary is of the language the trainer is built for.
constexpr std::string_view kDefaultLanguage = storage::kLanguageDisplayName;

constexpr std::string_view kBuildHelp =
    "Usage: kelvaron-vocab build SOURCE [--dir DIR] [--language NAME] [--description TEXT]\n"
    "                            [--format tsv|csv|flashcards] [--columns LIST] [--html]\n"
    "                            [--encoding utf-8|latin1|cp1252] [--fit] [--strict]\n"
    "Writes the vocabulary files KELDATA.KV3, ENGNDX.KV3 and OSNDX.KV3 into DIR\n"
    "(default: the current folder) from the word list SOURCE ('-' reads standard input).\n"
    "\n"
    "SOURCE holds one word a line. Its columns are, unless --columns says otherwise:\n"
    "  1 foreign word (at most 9 characters, required)\n"
    "  2 class        (at most 8)\n"
    "  3 English      (at most 20, required)\n"
    "  4 clue         (at most 20)\n"
    "  5 definition 1 (at most 50)\n"
    "  6 definition 2 (at most 52)\n"
    "  7 tag          (at most 2)\n"
    "Trailing columns may be left off; a list of just two columns is foreign word and\n"
    "English. Blank lines and lines starting with # are skipped. Blanks around a field\n"
    "are removed. Every character must exist in code page 437; at most 2000 words.\n"
    "The words keep their order: it is the pre-set order of the New Word groups.\n"
    "\n"
    "Kinds of list (--format, else told from the list):\n"
    "  tsv         columns separated by tabs, no quoting (the default)\n"
    "  csv         RFC 4180 quoting, commas or semicolons (a file named *.csv)\n"
    "  flashcards  the flashcard text export: its header lines #separator:, #html:,\n"
    "              #columns: and #tags/#notetype/#deck/#guid column: are followed\n"
    "              (a list that opens with them); without #columns: its first two\n"
    "              columns are foreign word and English, and tags are left out\n"
    "\n"
    "  --dir DIR           the folder of the vocabulary files (made if missing)\n"
    "  --language NAME     the taught language's name (at most 15; default Ostrel)\n"
    "  --description TEXT  a line describing the vocabulary (at most 59)\n"
    "  --format KIND       tsv, csv or flashcards\n"
    "  --columns LIST      the fields of the list's columns in their order, from foreign,\n"
    "                      english, class, clue, def1, def2, tag; '-' skips a column;\n"
    "                      columns after the last one named are left out\n"
    "  --html              fields are HTML: tags removed, <br> and <div> as a blank,\n"
    "                      entities such as &amp; decoded\n"
    "  --encoding NAME     utf-8 (the default), latin1 or cp1252\n"
    "  --fit               cut a field that is too long at a word boundary, with a warning\n"
    "  --strict            take every warning as an error\n"
    "\n"
    "Examples:\n"
    "  kelvaron-vocab build words.tsv --language French\n"
    "  kelvaron-vocab build pairs.txt                 # word<TAB>English\n"
    "  kelvaron-vocab build list.csv --columns foreign,english,-,clue\n"
    "  kelvaron-vocab build export.txt --fit          # flashcard text export\n"
    "  kelvaron-vocab build old.txt --encoding cp1252\n"
    "\n"
    "Every fault is reported as FILE:LINE:COLUMN: error: ... (the column counted in\n"
    "characters), then a summary line; after 100 errors the build stops looking. On\n"
    "any error nothing is written, the old files stay as they were and the exit status\n"
    "is 1. Warnings (a foreign word or English given twice, an accent key / \\ ^ : @ %\n"
    "~ _ in an answer, a field trimmed or cut) are reported the same way and the\n"
    "files are written.\n";

std::string DefaultDescription(std::string_view language) {
  return std::string(language) + " words for the Kelvaron trainer";
}

// A header text given on the command line, converted like a word list's field.
std::optional<std::string> HeaderText(std::string_view option, std::string_view utf8, size_t capacity) {
  std::string what;
  std::optional<std::string> text = TextToCp437(utf8, capacity, what);
  if (!text) std::fprintf(stderr, "%s: --%.*s: %s\n", kToolName.data(), static_cast<int>(option.size()),
                          option.data(), what.c_str());
  return text;
}

// The list settings of the command line; on a fault says why.
std::optional<ListSettings> SettingsFrom(const ParsedOptions& options, std::string& error) {
  ListSettings settings;
  if (const std::string format = OptionValue(options, "format", ""); !format.empty()) {
    settings.format = ParseListFormat(format);
    if (!settings.format) {
      error = "--format: \"" + format + "\" is none of tsv, csv, flashcards";
      return std::nullopt;
    }
  }
  if (const std::string columns = OptionValue(options, "columns", ""); !columns.empty()) {
    settings.columns = ParseColumnsOption(columns, error);
    if (!settings.columns) return std::nullopt;
  }
  if (const std::string encoding = OptionValue(options, "encoding", ""); !encoding.empty()) {
    const std::optional<TextEncoding> known = ParseEncoding(encoding);
    if (!known) {
      error = "--encoding: \"" + encoding + "\" is none of utf-8, latin1, cp1252";
      return std::nullopt;
    }
    settings.encoding = *known;
  }
  settings.html = HasFlag(options, "html");
  settings.fit = HasFlag(options, "fit");
  return settings;
}

std::optional<std::string> ReadSource(const std::string& source) {
  std::ifstream file;
  if (source != "-") {
    file.open(source, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "%s: cannot open %s: %s\n", kToolName.data(), source.c_str(), std::strerror(errno));
      return std::nullopt;
    }
  }
  std::istream& in = source == "-" ? std::cin : file;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    std::fprintf(stderr, "%s: cannot read %s\n", kToolName.data(), source == "-" ? "(standard input)" : source.c_str());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

int RunBuild(std::span<const std::string_view> args) {
  constexpr std::array<std::string_view, 6> valued{"dir", "language", "description", "format", "columns", "encoding"};
  constexpr std::array<std::string_view, 3> flags{"html", "fit", "strict"};
  const ParsedOptions options = ParseOptions(args, valued, flags);
  if (const std::optional<int> status = AnswerStandardOptions(options, "build", kBuildHelp)) return *status;
  if (options.operands.size() != 1)
    return UsageError("build", options.operands.empty() ? "build needs a SOURCE word list" : "build takes one SOURCE");
  std::string settingsError;
  std::optional<ListSettings> settings = SettingsFrom(options, settingsError);
  if (!settings) return UsageError("build", settingsError);
  const bool strict = HasFlag(options, "strict");

  const std::string dir = OptionValue(options, "dir", ".");
  const std::string languageUtf8 = OptionValue(options, "language", kDefaultLanguage);
  const std::optional<std::string> language = HeaderText("language", languageUtf8, kLanguageNameCapacity);
  if (!language) return kExitRefused;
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
  const std::optional<std::string> bytes = ReadSource(source);
  if (!bytes) return kExitRefused;
  settings->fileName = source == "-" ? "" : source;
  const WordList list = ReadWordList(*bytes, *settings);

  for (const Fault& fault : list.faults.All())
    std::fprintf(stderr, "%s\n", DescribeFault(sourceName, fault, strict).c_str());
  const int errors = list.faults.Errors() + (strict ? list.faults.Warnings() : 0);
  const int warnings = strict ? 0 : list.faults.Warnings();
  if (errors > 0) {
    std::string summary = sourceName + ": " + CountFaults(errors, warnings);
    if (list.faults.Full()) summary += " (stopped after " + std::to_string(kMaxErrors) + " errors)";
    std::fprintf(stderr, "%s; nothing written\n", summary.c_str());
    return kExitRefused;
  }

  header.WordCount = static_cast<int16_t>(list.words.size());
  const Bytes wordFile = WordFileImage(header, list.words);
  const Bytes englishIndex = IndexImage(SortedIndex(list.words, &storage::WordRecord::English));
  const Bytes foreignIndex = IndexImage(SortedIndex(list.words, &storage::WordRecord::Foreign));
  const std::array<NamedImage, 3> images{{{storage::kWordFileName, &wordFile},
                                          {storage::kEnglishIndexName, &englishIndex},
                                          {storage::kForeignIndexName, &foreignIndex}}};
  std::string error;
  if (!MakeFolderIfMissing(dir, error) || !ReplaceFiles(dir, images, error)) {
    std::fprintf(stderr, "%s: %s\n", kToolName.data(), error.c_str());
    return kExitRefused;
  }
  std::printf("ok: %zu word%s written to %s%s\n", list.words.size(), list.words.size() == 1 ? "" : "s", dir.c_str(),
              warnings > 0 ? (", " + CountFaults(0, warnings)).c_str() : "");
  return 0;
}

}  // namespace vocab
