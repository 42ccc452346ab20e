// SPDX-License-Identifier: GPL-3.0-or-later
// "build": a word list into KELDATA.KV3, ENGNDX.KV3 and OSNDX.KV3, all or nothing.
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files/file_lock.h"
#include "platform/files/stale_saves.h"
#include "storage/index_entry.h"
#include "storage/language_name.h"
#include "vocab/commands.h"
#include "vocab/course_option.h"
#include "vocab/folder.h"
#include "vocab/image.h"
#include "vocab/list/text.h"
#include "vocab/options.h"
#include "vocab/rejects.h"
#include "vocab/sources/read_word_list.h"
#include "vocab/sources/source.h"
#include "vocab/word_file.h"
#include "vocab/word_line.h"

namespace vocab {
namespace {

// Unless told otherwise the vocabulary is of the language the trainer is built for.
constexpr std::string_view kDefaultLanguage = storage::kLanguageDisplayName;

// The limits below are plain digits in the text, such as 15 for the language name, 59 for the
// description, 2000 words and 100 errors, while the code takes its own from kLanguageNameCapacity,
// kDescriptionCapacity, kMaxVocabularyWords and kMaxErrors. Nothing ties the two together, so a
// changed constant or a new option has to be carried over here by hand.
constexpr std::string_view kBuildHelp =
    "Usage: kelvaron-vocab build SOURCE [--dir DIR] [--language NAME]\n"
    "                            [--description TEXT] [--format KIND] [--html]\n"
    "                            [--columns LIST] [--encoding utf-8|latin1|cp1252]\n"
    "                            [--fit] [--strict] [--header|--no-header]\n"
    "                            [--deck NAME] [--foreign-id ID] [--english-id ID]\n"
    "                            [--force] [--skip] [--rejects FILE] [--first N]\n"
    "                            [--dry-run] [--course NAME]\n"
    "       kelvaron-vocab build --help | --version\n"
    "Writes the vocabulary files KELDATA.KV3, ENGNDX.KV3 and OSNDX.KV3 into DIR\n"
    "(default: the current folder) or the course NAME from the word list SOURCE\n"
    "('-' reads standard input).\n"
    "\n"
    "SOURCE holds one word a line. Its columns are, unless --columns says otherwise:\n"
    "  1 foreign word (at most 9 characters, required)\n"
    "  2 class        (at most 8)\n"
    "  3 English      (at most 20, required)\n"
    "  4 clue         (at most 20)\n"
    "  5 definition 1 (at most 50)\n"
    "  6 definition 2 (at most 52)\n"
    "  7 tag          (at most 2)\n"
    "Trailing columns may be left off; a list of just two columns is foreign word\n"
    "and English. Blank lines and lines starting with # are skipped. Blanks around a\n"
    "field are removed. Every character must exist in code page 437; typographic\n"
    "quotes, dashes, ... and EUR are written as ASCII. At most 2000 words; a list of\n"
    "none is refused. The words keep their order: it is the pre-set order of the New\n"
    "Word groups.\n"
    "A first row of column names (\"French<TAB>English\", \"word,meaning\") is left out\n"
    "and sets the columns; --header leaves out any first row, --no-header none.\n"
    "\n"
    "Kinds of list (--format, else told from the list):\n"
    "  tsv         columns separated by tabs, no quoting (the default)\n"
    "  csv         RFC 4180 quoting, commas or semicolons (a file named *.csv)\n"
    "  flashcards  the flashcard text export: its header lines #separator:, #html:,\n"
    "              #columns: and #tags/#notetype/#deck/#guid column: are followed\n"
    "              (a list that opens with them); without #columns: its first two\n"
    "              columns are foreign word and English, and tags are left out\n"
    "  apkg        a flashcard deck package (*.apkg, *.colpkg, any zip archive): one\n"
    "              word per note in the order made, fields matched by name (Front,\n"
    "              Back, Word, Meaning, a language's name, the names of --columns);\n"
    "              sound and images left out, cloze notes refused\n"
    "  kvtml       a KVTML file, version 1 or 2 (*.kvtml, or XML whose root is\n"
    "              <kvtml>): the identifier of locale en is the English; comments\n"
    "              are clues, word types classes; the language is named after the\n"
    "              foreign one\n"
    "\n"
    "  --dir DIR           the folder of the vocabulary files (made if missing)\n"
    "  --course NAME       the course NAME: the folder $XDG_DATA_HOME/kelvaron/NAME\n"
    "                      (made if missing), where its learners' files live too\n"
    "  --language NAME     the taught language's name (at most 15; default: what the\n"
    "                      list names, else Ostrel)\n"
    "  --description TEXT  a line describing the vocabulary (at most 59)\n"
    "  --format KIND       tsv, csv, flashcards, apkg or kvtml\n"
    "  --columns LIST      the fields of the list's columns (or a package's fields)\n"
    "                      in their order, from foreign, english, class, clue, def1,\n"
    "                      def2, tag; '-' skips a column; columns after the last one\n"
    "                      named are left out\n"
    "  --html              fields are HTML: tags removed, <br> and <div> as a blank,\n"
    "                      every HTML5 entity such as &amp; or &rsquo; decoded\n"
    "  --encoding NAME     utf-8 (the default), latin1 or cp1252\n"
    "  --fit               shorten a field too long by leaving out its parts in\n"
    "                      parentheses, the senses after its first , ; or / and a\n"
    "                      foreign noun's article; never inside a word\n"
    "  --strict            take every warning as an error\n"
    "  --header            the first row names the columns, whatever it holds\n"
    "  --no-header         the first row is a word, whatever it holds\n"
    "  --deck NAME         of a package (or a text export's #deck column), only the\n"
    "                      notes of deck NAME and its subdecks, in any letter case\n"
    "  --foreign-id ID     of a KVTML file, the identifier (id, name or locale) of\n"
    "  --english-id ID     the foreign words, or of the English\n"
    "  --force             build even when the list removes or moves words that\n"
    "                      learners have (their NAMEl.kv3 in DIR or in its course)\n"
    "  --skip              build the words that fit; leave out the lines or notes\n"
    "                      that cannot be words (too long, empty, cloze, not in\n"
    "                      code page 437), with one summary\n"
    "  --rejects FILE      with --skip, write what was left out to FILE to fix\n"
    "  --first N           take only the first N words (at most 2000)\n"
    "  --dry-run           check all, show the first words, write nothing\n"
    "\n"
    "Examples:\n"
    "  kelvaron-vocab build words.tsv --language French\n"
    "  kelvaron-vocab build pairs.txt        # word<TAB>English\n"
    "  kelvaron-vocab build list.csv --columns foreign,english,-,clue\n"
    "  kelvaron-vocab build spreadsheet.csv  # first row French,English left out\n"
    "  kelvaron-vocab build export.txt --fit # flashcard text export\n"
    "  kelvaron-vocab build Spanish.apkg --deck \"Spanish::Verbs\"\n"
    "  kelvaron-vocab build animals.kvtml --foreign-id de\n"    "  kelvaron-vocab build deck.apkg --skip --rejects left.txt\n"
    "  kelvaron-vocab build big.tsv --first 2000 --dry-run\n"
    "  kelvaron-vocab build old.txt --encoding cp1252\n"
    "\n"
    "Every fault is reported as FILE:LINE:COLUMN: error: ... (the column counted in\n"
    "characters; in a package FILE:note ID:FIELD), then a summary line; after 100\n"
    "errors the build stops looking. On any error nothing is written, the old files\n"
    "stay as they were and the exit status is 1. Warnings (a foreign word or English\n"
    "given twice, an accent key / \\ ^ : @ % ~ _ in an answer, a field trimmed or\n"
    "fitted, typographic punctuation made ASCII, a first row taken as names) are\n"
    "reported the same way and the files are written.\n";

// Takes the name as UTF-8, not yet converted, because the sentence goes through HeaderText as a
// whole afterwards. The fixed part is 31 characters, so a name of the full 15 gives 46, within the
// 59 a description may have.
std::string DefaultDescription(std::string_view language) {
  return std::string(language) + " words for the Kelvaron trainer";
}

// A header text given on the command line, converted like a word list's field.
std::optional<std::string> HeaderText(std::string_view option, std::string_view utf8, size_t capacity) {
  // Prints its own message on a fault, so callers only have to return kExitRefused. The capacity
  // bounds the text from above only; a caller that cannot take an empty text must test for it.
  std::string what;
  std::optional<std::string> text = TextToCp437(utf8, capacity, what);
  // The option name is a string_view and need not end in a zero byte, hence the printed length,
  // which printf wants as an int.
  if (!text) std::fprintf(stderr, "%s: --%.*s: %s\n", kToolName.data(), static_cast<int>(option.size()),
                          option.data(), what.c_str());
  return text;
}

// The list settings of the command line; on a fault says why.
std::optional<ListSettings> SettingsFrom(const ParsedOptions& options, std::string& error) {
  ListSettings settings;
  // An empty value counts as none given, here and for columns, encoding and first below. The
  // format then stays unset, and ReadSource tells it from the list.
  if (const std::string format = OptionValue(options, "format", ""); !format.empty()) {
    settings.format = ParseListFormat(format);
    if (!settings.format) {
      error = "--format: \"" + format + "\" is none of tsv, csv, flashcards, apkg, kvtml";
      return std::nullopt;
    }
  }
  // ParseColumnsOption puts the reason into error itself, so there is no message to add here.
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
  // Has to come before the next test, which would let --header win without a word if both were
  // given.
  if (HasFlag(options, "header") && HasFlag(options, "no-header")) {
    error = "--header and --no-header contradict each other";
    return std::nullopt;
  }
  // Assigned only when one of the two flags is there. With neither, headerRow keeps its initial
  // state, which is how a later reader can tell "not said" from a plain no.
  if (HasFlag(options, "header") || HasFlag(options, "no-header")) settings.headerRow = HasFlag(options, "header");
  settings.deck = OptionValue(options, "deck", "");
  settings.foreignId = OptionValue(options, "foreign-id", "");
  settings.englishId = OptionValue(options, "english-id", "");
  settings.language = OptionValue(options, "language", "");
  if (const std::string first = OptionValue(options, "first", ""); !first.empty()) {
    const size_t digits = first.find_first_not_of("0123456789");
    // Checking for digits and at most four characters first means std::stoul can neither throw nor
    // overflow. Anything else becomes 0 and is refused with the real zero: "0040" gives 40, while
    // "12a" and "00040" give 0, and "2001" is a number but over the limit of 2000. A limit of five
    // digits would need the length test widened too.
    const unsigned long n = digits == std::string::npos && first.size() <= 4 ? std::stoul(first) : 0;
    if (n == 0 || n > storage::kMaxVocabularyWords) {
      error = "--first: \"" + first + "\" is no number from 1 to " + std::to_string(storage::kMaxVocabularyWords);
      return std::nullopt;
    }
    settings.first = n;
  }
  // Asks whether the option was given at all, not whether its value is empty, so even an empty
  // --rejects needs --skip beside it.
  if (options.values.contains("rejects") && !HasFlag(options, "skip")) {
    error = "--rejects lists what --skip leaves out; give --skip with it";
    return std::nullopt;
  }
  return settings;
}

// Reads the source as far as the list needs: a text list only up to the first line
// past the word limit, unless its rows span lines and more must be read.
std::optional<WordList> ReadSource(const std::string& source, ListSettings& settings) {
  // Returns nullopt only when the source could not be opened or read, and has then printed why.
  // Faults in the content come back inside the WordList, for RunBuild to report and judge. The
  // settings are not const because a format found here may be stored in them.
  ListSource input;
  std::string error;
  auto fail = [&]() -> std::optional<WordList> {
    std::fprintf(stderr, "%s: %s\n", kToolName.data(), error.c_str());
    return std::nullopt;
  };
  // The opening bytes are looked at before the amount to read is settled, since both the format
  // and the UTF-16 test below depend on them.
  if (!input.Open(source, error) || !input.Peek(error)) return fail();
  // A format from the command line wins, and detection runs only in effect without one. Standard
  // input has an empty fileName, so its content alone must decide. Only the document branch stores
  // what was found; for a text list settings.format stays as the command line left it.
  const ListFormat format = settings.format.value_or(DetectListFormat(false, settings.fileName, input.Peeked()));
  if (IsDocumentFormat(format)) {
    settings.format = format;
    // A package or KVTML file cannot be cut at a line, so it is read whole, each kind under its
    // own size limit.
    if (!input.ReadAll(format == ListFormat::Kvtml ? kMaxKvtmlBytes : kMaxPackageBytes, error)) return fail();
    return ReadWordList(input.Bytes(), settings);
  }
  // --first says how many lines it leaves, so it reads them all; a UTF-16 list's
  // lines end in two bytes, and it is read whole before its lines are told.
  if (settings.first > 0 || (settings.encoding == TextEncoding::Utf8 && OpensAsUtf16(input.Peeked()))) {
    if (!input.ReadAll(kMaxListBytes, error)) return fail();
    return ReadWordList(input.Bytes(), settings);
  }
  // One line more than the limit is asked for, 2001 for a limit of 2000, so that a list that is
  // too long can show itself without the rest being read.
  if (!input.ReadLines(storage::kMaxVocabularyWords + 1, error)) return fail();
  // This first parse may have seen a cut-off list, even one cut inside a quoted cell. It stands
  // only if more input could not change the outcome: the source has ended, the word limit is
  // already passed, or the fault list is full.
  WordList list = ReadWordList(input.Bytes(), settings);
  // Lines were counted, not rows: a quoted cell may span lines, and then the rest is needed.
  if (input.AtEnd() || list.overLimit || list.faults.Full()) return list;
  // The first parse is dropped and the whole text parsed anew. Nothing is reported twice, because
  // faults are printed only by RunBuild, from the list returned.
  if (!input.ReadAll(kMaxListBytes, error)) return fail();
  return ReadWordList(input.Bytes(), settings);
}

// The faults one line each; a reject is an error unless --skip leaves its row out.
void ReportFaults(const WordList& list, std::string_view sourceName, bool strict, bool skip) {
  // Each fault is copied because its severity is rewritten for display. The list keeps its rejects
  // as rejects, and RunBuild counts them separately afterwards.
  for (Fault fault : list.faults.All()) {
    if (fault.severity == Severity::Reject) fault.severity = skip ? Severity::Warning : Severity::Error;
    std::fprintf(stderr, "%s\n", DescribeFault(sourceName, fault, strict, list.place).c_str());
  }
}

// "3 of 2004 notes": the rejects among the rows looked at.
std::string RejectsOfRows(const WordList& list) {
  // Singular or plural follows the rows read, not the rejects, so one bad row among five takes the
  // plural and one out of one the singular.
  return std::to_string(list.rejects.size()) + " of " + std::to_string(list.rowsRead) + " " +
         std::string(list.rowsRead == 1 ? list.unit : list.units);
}

// The first words a build would write, numbered as the vocabulary numbers them.
constexpr size_t kDryRunWords = 10;

void ShowFirstWords(const std::vector<storage::WordRecord>& words) {
  for (size_t k = 0; k < words.size() && k < kDryRunWords; ++k)
    std::printf("%6zu  %s\n", k + 1, WordToLine(words[k]).c_str());
  if (words.size() > kDryRunWords) std::printf("        ... %zu more\n", words.size() - kDryRunWords);
}

}  // namespace

// Works from cheap checks to lasting changes: command line, list, header texts, learners' words,
// then the disk. A fault in how the command was given goes through UsageError, one in the list or
// the folder returns kExitRefused. The folder is made, and the lock taken, only after the list has
// passed every check and a dry run has returned.
int RunBuild(std::span<const std::string_view> args) {
  // An option belongs in the first array if it takes a value and in the second if it does not. The
  // sizes are written out: too many names do not compile, but a size raised without a name leaves
  // an empty entry unnoticed.
  constexpr std::array<std::string_view, 12> valued{"dir",     "language",   "description", "format",  "columns", "encoding",
                                                    "deck",    "foreign-id", "english-id",  "rejects", "first",   "course"};
  constexpr std::array<std::string_view, 8> flags{"html",      "fit",   "strict", "header",
                                                  "no-header", "force", "skip",   "dry-run"};
  const ParsedOptions options = ParseOptions(args, valued, flags);
  // Comes before the operand count, so that "build --help" is answered without a SOURCE.
  if (const std::optional<int> status = AnswerStandardOptions(options, "build", kBuildHelp)) return *status;
  if (options.operands.size() != 1)
    return UsageError("build", options.operands.empty() ? "build needs a SOURCE word list" : "build takes one SOURCE");
  std::string settingsError;
  // Not const: the file name is filled in below, and ReadSource may add the format.
  std::optional<ListSettings> settings = SettingsFrom(options, settingsError);
  if (!settings) return UsageError("build", settingsError);
  const bool strict = HasFlag(options, "strict");
  const bool skip = HasFlag(options, "skip");
  const bool dryRun = HasFlag(options, "dry-run");
  const std::string rejectsFile = OptionValue(options, "rejects", "");
  std::string targetError;
  // Settled before the source is read, so a wrong folder or course shows at once and not after a
  // long list.
  const std::optional<VocabularyTarget> target = TargetOfOptions(options, targetError);
  if (!target) return UsageError("build", targetError);
  const std::string& dir = target->dir;

  // The test below compares files, not spellings, so "./words.tsv" and "words.tsv" count as the
  // same. A rejects file that does not exist yet makes equivalent return false and set the error
  // code, which is ignored on purpose; the form without the code would throw.
  const std::string& source = options.operands[0];
  // A rejects file written over the list would leave only its left-out lines.
  if (std::error_code unknown;
      !rejectsFile.empty() && source != "-" && std::filesystem::equivalent(rejectsFile, source, unknown))
    return UsageError("build", "--rejects: " + rejectsFile + " is the SOURCE " + source + " itself; name another file");
  const std::string sourceName = source == "-" ? "(standard input)" : source;
  // Must be set before ReadSource, which tells the format partly by this name.
  settings->fileName = source == "-" ? "" : source;
  const std::optional<WordList> read = ReadSource(source, *settings);
  if (!read) return kExitRefused;
  const WordList& list = *read;
  // Some misuse shows only once the list has been read, so this usage error comes later than the
  // others.
  if (!list.usageError.empty()) return UsageError("build", list.usageError);

  // Printed before the decision to refuse, so the user sees each recorded fault whether or not the
  // build goes on.
  ReportFaults(list, sourceName, strict, skip);
  const bool leftOut = skip && !list.rejects.empty();
  if (leftOut)
    std::fprintf(stderr, "%s: warning: %s left out (%s)%s\n", sourceName.c_str(), RejectsOfRows(list).c_str(),
                 CountRejects(list).c_str(), rejectsFile.empty() ? "; --rejects FILE lists them to fix" : "");
  for (const std::string& hint : list.hints) std::fprintf(stderr, "%s\n", hint.c_str());
  if (list.rowsLeft > 0)
    std::fprintf(stderr, "%s: note: --first %zu took the first %zu words and left the %zu %s after them\n",
                 sourceName.c_str(), settings->first, list.words.size(), list.rowsLeft,
                 std::string(list.rowsLeft == 1 ? list.unit : list.units).c_str());
  // A row left out is a warning of its own, and so is each one named.
  const int skippedWarnings = leftOut ? list.faults.Rejects() + 1 : 0;
  // With 2 warnings and 3 rejects left out by --skip, skippedWarnings is 4, the 3 rows and their
  // summary line. That makes 6 warnings, or with --strict 6 more errors and no warnings. So
  // --strict refuses a list from which --skip had to leave out even one row.
  const int errors = list.faults.Errors() + (strict ? list.faults.Warnings() + skippedWarnings : 0);
  const int warnings = strict ? 0 : list.faults.Warnings() + skippedWarnings;
  // Rejects are kept apart from Errors(), so without --skip they must stop the build by themselves
  // even when the error count is 0.
  const bool rejected = !skip && !list.rejects.empty();
  if (errors > 0 || rejected) {
    std::string summary = sourceName + ": " + CountFaults(errors, warnings);
    if (list.faults.Full()) summary += " (stopped after " + std::to_string(kMaxErrors) + " errors)";
    if (rejected) {
      // The semicolon separates the rejects from a fault count before them. A summary still ending
      // in ": " has no such count, and the rejects follow directly.
      if (!summary.ends_with(": ")) summary += "; ";
      summary += RejectsOfRows(list) + " cannot become words (" + CountRejects(list) + ")";
      // Suggests --skip only where it could help: other errors would still stop the build, and
      // with no word left there would be nothing to build.
      if (errors == 0 && !list.words.empty())
        summary += "; --skip builds the " + std::to_string(list.words.size()) +
                   " that fit and leaves the rest out, --rejects FILE lists them to fix";
    }
    std::fprintf(stderr, "%s; nothing written\n", summary.c_str());
    return kExitRefused;
  }
  // Reached without any error when the list is empty, when --skip left out every row, or when no
  // note belongs to the deck asked for. The deck is named first because a mistyped name is easily
  // mistaken for an empty file.
  if (list.words.empty()) {
    if (!settings->deck.empty())
      std::fprintf(stderr, "%s: the deck \"%s\" holds no words; nothing written\n", sourceName.c_str(),
                   settings->deck.c_str());
    else
      std::fprintf(stderr, "%s: no words; nothing written\n", sourceName.c_str());
    return kExitRefused;
  }

  // The command line first, then what the list says of itself, then the defaults.
  const std::string languageUtf8 = OptionValue(options, "language", list.language.value_or(std::string(kDefaultLanguage)));
  // The UTF-8 form is kept beside the converted one, because the default description below is
  // built from it and converted once, as a whole.
  const std::optional<std::string> language = HeaderText("language", languageUtf8, kLanguageNameCapacity);
  if (!language) return kExitRefused;
  // An empty name passes the conversion, which checks only characters and length. The description
  // has no such test and may be empty.
  if (language->empty()) {
    std::fprintf(stderr, "%s: --language: empty\n", kToolName.data());
    return kExitRefused;
  }
  const std::optional<std::string> description = HeaderText(
      "description", OptionValue(options, "description", list.description.value_or(DefaultDescription(languageUtf8))),
      kDescriptionCapacity);
  if (!description) return kExitRefused;
  // Both texts are already in code page 437 here. WordCount is still missing and must be set
  // before WordFileImage reads the header.
  storage::WordFileHeader header;
  header.LanguageName = *language;
  header.Description = *description;

  // Stands before the dry run, so that a dry run also fails where the real build would. --force
  // reaches only the check of the learners' words; it does not lift a refusal by MayBuildInto,
  // which is asked first.
  if (!MayBuildInto(*target) || !KeepsLearnersWords(*target, list.words, HasFlag(options, "force"))) return kExitRefused;

  const std::string counted = std::to_string(list.words.size()) + (list.words.size() == 1 ? " word" : " words");
  const std::string warned = warnings > 0 ? ", " + CountFaults(0, warnings) : "";
  // Returns before the folder is made, the lock taken or the rejects file written.
  if (dryRun) {
    std::printf("dry run: %s would be written to %s%s; nothing written\n", counted.c_str(), dir.c_str(),
                warned.c_str());
    ShowFirstWords(list.words);
    return 0;
  }

  // The count is stored in 16 bits, signed. The limit of 2000 words is far below 32767, but a
  // limit raised past that would not fit this cast.
  header.WordCount = static_cast<int16_t>(list.words.size());
  // All three images come from the same list of words and are complete in memory before the lock
  // is taken. The array below holds only pointers to them, so they must live until ReplaceFiles
  // has returned.
  const Bytes wordFile = WordFileImage(header, list.words);
  const Bytes englishIndex = IndexImage(SortedIndex(list.words, &storage::WordRecord::English));
  const Bytes foreignIndex = IndexImage(SortedIndex(list.words, &storage::WordRecord::Foreign));
  // Renamed in this order, the word file last: a build cut off between the
  // renames leaves the old set, or the new word file beside indexes the
  // trainer rebuilds from it, never old words beside new indexes.
  const std::array<NamedImage, 3> images{{{storage::kEnglishIndexName, &englishIndex},
                                          {storage::kForeignIndexName, &foreignIndex},
                                          {storage::kWordFileName, &wordFile}}};
  std::string error;
  // The folder comes before the lock, because the lock is taken on that folder.
  if (!MakeTargetFolder(*target, error)) {
    std::fprintf(stderr, "%s: %s\n", kToolName.data(), error.c_str());
    return kExitRefused;
  }
  // Not while a trainer edits a word of this vocabulary, nor another build.
  platform::FileLock lock;
  // The lock object sits at function level, not in a smaller block, so that it outlives the
  // clean-up and the renames below.
  const platform::LockAttempt attempt = lock.TakeFolder(dir);
  if (attempt.outcome == platform::LockOutcome::HeldElsewhere) {
    // The holder is named only when its number is above 0. The temporary string behind c_str()
    // lives until the whole fprintf call is done, so the pointer stays valid.
    std::fprintf(stderr, "%s: the vocabulary in %s is in use on another terminal%s; nothing written\n",
                 kToolName.data(), dir.c_str(),
                 attempt.holder > 0 ? (" (process " + std::to_string(attempt.holder) + ")").c_str() : "");
    return kExitRefused;
  }
  // The rejects first: a build that cannot list what it leaves out leaves the vocabulary as it was.
  if (!rejectsFile.empty()) {
    // Written whenever --rejects was given, even if nothing was left out, so a list from an
    // earlier build does not stay behind as if it were current.
    const Bytes rejects = RejectsFile(list, sourceName);
    const std::filesystem::path path(rejectsFile);
    // Kept in a variable of its own because NamedImage holds only a string_view; a temporary would
    // be gone before ReplaceFiles reads the name.
    const std::string name = path.filename().string();
    const std::array<NamedImage, 1> image{{{name, &rejects}}};
    // A bare "left.txt" has no parent path and goes into ".", while "out/left.txt" goes into
    // "out". Unlike the vocabulary folder, that folder is not made here.
    if (!ReplaceFiles(path.has_parent_path() ? path.parent_path().string() : ".", image, error)) {
      std::fprintf(stderr, "%s: --rejects: %s; nothing written\n", kToolName.data(), error.c_str());
      return kExitRefused;
    }
  }
  // What a killed build or word edit left unfinished goes first: with the
  // folder held, no save of these files is running.
  const std::string folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  // Must stay after TakeFolder: without the lock this could remove the temporary files of a save
  // still under way. The names are added to the folder as plain text, hence the slash put at its
  // end, "words" becoming "words/".
  for (const NamedImage& image : images)
    platform::RemoveStaleSavesIn(folder, image.name, platform::StaleSaves::AllLockHeld);
  // All three go in one call, not three, so that they are replaced as one set. If this fails, a
  // rejects file written above stays in place.
  if (!ReplaceFiles(dir, images, error)) {
    std::fprintf(stderr, "%s: %s\n", kToolName.data(), error.c_str());
    return kExitRefused;
  }
  // Warnings are mentioned but do not change the exit status, which is 0 from here on.
  std::printf("ok: %s written to %s%s\n", counted.c_str(), dir.c_str(), warned.c_str());
  if (!rejectsFile.empty()) std::printf("%zu left out, listed in %s\n", list.rejects.size(), rejectsFile.c_str());
  return 0;
}

}  // namespace vocab
