// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line into an action and the user name parameter.
#include "app/command_line.h"

#include <getopt.h>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/text/cp437.h"
#include "storage/course.h"

namespace app {

// Turns the program's arguments into a CommandLine that tells the caller what to do, and builds
// the texts for usage errors and help. ParseCommandLine first lets getopt_long walk the options,
// then checks how they combine, then reads the single name. Names arrive as UTF-8 and are kept in
// code page 437: RefusedCharacter finds what cannot be converted, while the conversion here puts
// "?" in its place. The anonymous helpers split a drive from a learner's name and turn getopt
// codes back into option names. A caller asks IsUsageError about the resulting action and prints
// UsageErrorText when it is one.
std::string ArgumentToCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    size_t badOffset = 0;
    // Tries the whole remainder at once, so a clean argument needs one pass. On failure badOffset
    // tells where the first unconvertible character starts. With "a", U+0141, "b" it is 1: "a" is
    // kept, "?" added, both bytes of the character skipped, and the next pass converts "b", giving
    // "a?b".
    if (std::optional<std::string> converted = platform::Utf8ToCp437(utf8, badOffset)) {
      out += *converted;
      break;
    }
    std::string good;
    if (badOffset > 0) {
      size_t ignored = 0;
      // The bytes before badOffset have already passed, so converting them again is expected to
      // succeed; value_or covers the optional without throwing.
      good = platform::Utf8ToCp437(utf8.substr(0, badOffset), ignored).value_or("");
    }
    out += good;
    out.push_back('?');
    // Skip the lead byte and whatever continuation bytes follow it.
    size_t next = badOffset + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    // At least the lead byte goes on each pass, so the loop ends even on a run of malformed bytes.
    utf8.remove_prefix(next);
  }
  return out;
}

// Lets the converter find the first offending offset, then decodes at that spot to tell a
// well-formed character that the code page lacks from a byte that is not UTF-8. An empty result
// therefore means that ArgumentToCp437 adds no "?" of its own.
std::string RefusedCharacter(std::string_view utf8) {
  size_t badOffset = 0;
  if (platform::Utf8ToCp437(utf8, badOffset)) return {};
  constexpr char kDigits[] = "0123456789ABCDEF";
  char32_t ch = 0;
  if (platform::DecodeUtf8(utf8, badOffset, ch) == 0) {
    // The cast matters where char is signed: 0xFF would otherwise be negative and index kDigits
    // out of range. As unsigned it gives 15 and 15, hence "byte FF".
    const auto byte = static_cast<unsigned char>(utf8[badOffset]);
    return std::string("byte ") + kDigits[byte >> 4] + kDigits[byte & 15];
  }
  std::string hex;
  // Digits are put in front, lowest first, until the value is used up and there are at least four.
  // 0x141 gives 1, 4, 1 and then a padding 0, so "0141"; 0x1F600 keeps its five digits.
  for (uint32_t value = ch; value != 0 || hex.size() < 4; value >>= 4) hex.insert(hex.begin(), kDigits[value & 15]);
  return "U+" + hex;
}

std::string RefusedNameMessage(std::string_view refused) {
  return "Invalid Entry - " + std::string(refused) + " is not a PC character; please enter another name";
}

namespace {

// The values getopt_long gives the long options that have no short form.
enum LongOnly : int { kReport = 1, kUndo, kWhere, kFormat, kSpeak, kVoice, kCourse, kCourses, kVocabulary };

// Shared by UsageErrorText and HelpText, so both show the same forms. It ends with a newline
// because both append to it directly.
constexpr std::string_view kSynopsis =
    "Usage: kelvaron [--speak] [--voice NAME] [NAME]\n"
    "       kelvaron --report [D:]NAME [--format text|tsv|html]\n"
    "       kelvaron --undo [D:]NAME\n"
    "       kelvaron --where [D:]NAME\n"
    "       kelvaron --course NAME|--vocabulary DIR [OPTION]... [NAME]\n"
    "       kelvaron --courses\n"
    "       kelvaron --help | --version\n";

// "b:anna" is anna on drive b; the name is cut to 7 characters as a name given
// to the trainer is.
void SetLearner(CommandLine& line, std::string_view argument) {
  // Converts before cutting: in code page 437 one byte is one character, so the limit of 7 counts
  // characters and cannot split a UTF-8 sequence.
  std::string name = ArgumentToCp437(argument);
  // The drive prefix goes before the cut and so does not use up the 7 characters: "b:christopher"
  // gives drive "b" and name "christo".
  if (name.size() >= 2 && name[1] == ':') {
    line.learnerDrive = name.substr(0, 1);
    name.erase(0, 2);
  }
  line.learnerName = name.substr(0, 7);
}

// Maps the codes that getopt_long returns, or leaves in optopt, back to the spelling used in
// messages. The default stands for kFormat, so a new long option needs a case of its own here or
// it is reported as --format.
std::string OptionNameOf(int value) {
  switch (value) {
    case 'h': return "--help";
    case 'V': return "--version";
    case kReport: return "--report";
    case kUndo: return "--undo";
    case kWhere: return "--where";
    case kSpeak: return "--speak";
    case kVoice: return "--voice";
    case kCourse: return "--course";
    case kCourses: return "--courses";
    case kVocabulary: return "--vocabulary";
    default: return "--format";
  }
}

}  // namespace

// The three actions listed here each have their own text field, which UsageErrorText picks by
// action. A new error action has to be added in both places. A name with a refused character is
// not among them: its action stays Run.
bool IsUsageError(CommandAction action) {
  return action == CommandAction::UnknownOption || action == CommandAction::ExtraArgument ||
         action == CommandAction::BadUsage;
}

// Works in two stages. The loop records options and rejects values that are wrong by themselves;
// the checks after it compare options with each other, so they do not depend on the order in which
// the options were typed. The first error found is the one returned.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  // A null flag pointer makes getopt_long return the last member as the option's code. The
  // all-null entry ends the table for getopt_long, which gets no length, and the candidate search
  // further down has to skip it.
  static constexpr std::array<option, 12> kOptions{{
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"report", required_argument, nullptr, kReport},
      {"undo", required_argument, nullptr, kUndo},
      {"where", required_argument, nullptr, kWhere},
      {"format", required_argument, nullptr, kFormat},
      {"speak", no_argument, nullptr, kSpeak},
      {"voice", required_argument, nullptr, kVoice},
      {"course", required_argument, nullptr, kCourse},
      {"courses", no_argument, nullptr, kCourses},
      {"vocabulary", required_argument, nullptr, kVocabulary},
      {nullptr, 0, nullptr, 0},
  }};
  // getopt_long may reorder the pointers it is given, so it gets its own copy.
  std::vector<std::string> texts;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) texts.emplace_back(argv[i]);
  // getopt_long takes the first entry as the program name and starts after it, so an empty argv
  // still needs one.
  if (texts.empty()) texts.emplace_back("kelvaron");
  std::vector<char*> args;
  // A separate loop, run once texts is complete: growing the vector could move its strings and
  // leave these pointers dangling. Later optarg points into the same strings, so texts must stay
  // unchanged until parsing ends.
  for (std::string& text : texts) args.push_back(text.data());
  args.push_back(nullptr);
  const int count = static_cast<int>(texts.size());

  CommandLine line;
  // Starts again from a default CommandLine, so nothing from options read earlier goes out with
  // the error. The message comes by value and is built before the reset, which lets callers
  // compose it from fields of line.
  auto fail = [&line](std::string why) {
    line = CommandLine{};
    line.action = CommandAction::BadUsage;
    line.usageError = std::move(why);
    return line;
  };
  bool named = false;
  // Kept apart from reportFormat because Text is also the default: without the flag, "--format
  // text" without --report could not be told from no --format at all.
  bool formatGiven = false;
  bool coursesAsked = false;
  // "+": options stop at the first name; ":": a missing value is told apart.
  optind = 0;  // a fresh scan each call
  opterr = 0;  // the messages are this program's own
  for (;;) {
    const int got = getopt_long(count, args.data(), "+:hV", kOptions.data(), nullptr);
    if (got == -1) break;
    switch (got) {
      case 'h':
      case 'V': {
        // A fresh object, so a report or speech option typed earlier does not come along.
        // Returning at once leaves the remaining arguments unread, so an error before --help is
        // reported but one after it is not.
        CommandLine asked;
        asked.action = got == 'h' ? CommandAction::Help : CommandAction::Version;
        // The help names the language of the course given before it.
        asked.course = line.course;
        asked.vocabulary = line.vocabulary;
        return asked;
      }
      case kReport:
      case kUndo:
      case kWhere:
        // Refuses a second use even of the same option, since one CommandLine holds a single
        // learner.
        if (named) return fail("only one of --report, --undo and --where, once");
        // "--report=" arrives here with an empty value; a value missing altogether takes the ':'
        // case instead.
        if (*optarg == '\0') return fail("option '" + OptionNameOf(got) + "' needs a NAME");
        line.action = got == kReport ? CommandAction::Report : got == kUndo ? CommandAction::Undo : CommandAction::Where;
        // Checks the raw argument before SetLearner converts it. Otherwise the character would
        // turn into "?" and the command would look for a different learner's files.
        if (const std::string refused = RefusedCharacter(optarg); !refused.empty())
          return fail("the name '" + std::string(optarg) + "' holds " + refused + ", which is not a PC character (code page 437)");
        SetLearner(line, optarg);
        named = true;
        break;
      case kFormat: {
        const std::string_view value = optarg;
        if (value == "text") line.reportFormat = report::ReportFormat::Text;
        else if (value == "tsv") line.reportFormat = report::ReportFormat::Tsv;
        else if (value == "html") line.reportFormat = report::ReportFormat::Html;
        else return fail("unknown format '" + std::string(value) + "' (text, tsv or html)");
        // A repeated --format is allowed, and the last one counts.
        formatGiven = true;
        break;
      }
      case kCourse:
        // A non-empty fault is the reason the name is unsuitable and becomes part of the message.
        if (const std::string fault = storage::CourseNameFault(optarg); !fault.empty())
          return fail("--course '" + std::string(optarg) + "': " + fault);
        // Repeating the same course is harmless and accepted; two different names are refused
        // rather than letting one win.
        if (!line.course.empty() && line.course != optarg) return fail("only one --course");
        line.course = optarg;
        break;
      case kVocabulary:
        if (*optarg == '\0') return fail("option '--vocabulary' needs a folder DIR");
        // A later --vocabulary replaces an earlier one, unlike --course.
        line.vocabulary = optarg;
        break;
      case kCourses:
        coursesAsked = true;
        break;
      case kSpeak:
        line.speak = true;
        break;
      case kVoice:
        if (*optarg == '\0') return fail("option '--voice' needs a voice NAME");
        // Asking for a voice turns speech on too, so --voice works without --speak.
        line.speak = true;
        line.voice = optarg;
        break;
      case ':':
        // Here optarg holds no value; optopt carries the code of the option that lacks one. The
        // texts match those for an empty value, so "--voice" and "--voice=" read alike.
        if (optopt == kVoice) return fail("option '--voice' needs a voice NAME");
        if (optopt == kVocabulary) return fail("option '--vocabulary' needs a folder DIR");
        return fail("option '" + OptionNameOf(optopt) + (optopt == kFormat ? "' needs text, tsv or html" : "' needs a NAME"));
      default:  // '?'
        // getopt_long also answers '?' when an option without a value is given one: "--help=now"
        // comes here with optopt 'h'.
        if (optopt == 'h' || optopt == 'V') return fail("option '" + OptionNameOf(optopt) + "' takes no value");
        line = CommandLine{};
        line.action = CommandAction::UnknownOption;
        if (optopt != 0) {
          line.unknownOption = std::string("-") + static_cast<char>(optopt);
        } else {
          // An unknown long option, as typed without a value; an abbreviation
          // that fits several is told with the options it could be.
          const std::string_view typed = texts[static_cast<size_t>(optind - 1)];
          // The scan has already moved past the bad word, hence optind - 1. Cutting at '=' turns
          // "--frob=3" into "--frob"; without '=' find gives npos and the word stays whole.
          line.unknownOption = std::string(typed.substr(0, typed.find('=')));
          // The length test keeps out a bare "--", as left by "--=x": its empty rest would be a
          // prefix of each known name.
          if (line.unknownOption.starts_with("--") && line.unknownOption.size() > 2) {
            const std::string_view given = std::string_view(line.unknownOption).substr(2);
            std::string candidates;
            // getopt_long accepts an abbreviation that fits one option, but "--vo" fits two and
            // ends up here. The search rebuilds the list it had in mind: '--voice' '--vocabulary'.
            for (const option& known : kOptions)
              if (known.name != nullptr && std::string_view(known.name).starts_with(given))
                candidates += std::string(candidates.empty() ? "" : " ") + "'--" + known.name + "'";
            // A space appears between candidates but not inside one, so finding it means at least
            // two matched. Otherwise the option stays plainly unknown.
            if (candidates.find(' ') != std::string::npos)
              return fail("option '" + line.unknownOption + "' is ambiguous; possibilities: " + candidates);
          }
        }
        return line;
    }
  }
  // Scanning stops at the first name, so what is left from optind on is names and whatever follows
  // them, in the order typed.
  const std::vector<std::string> operands(texts.begin() + optind, texts.end());
  // getopt_long steps over the "--" that ends the options, which leaves it just before optind. The
  // test on optind keeps the program name out of the comparison.
  const bool afterDoubleDash = optind > 1 && texts[static_cast<size_t>(optind - 1)] == "--";
  if (!line.course.empty() && !line.vocabulary.empty())
    return fail("options '--course' and '--vocabulary' name the vocabulary twice: give one");
  // Comes before the other combinations, so a mix such as "--courses --report anna" is explained
  // by --courses.
  if (coursesAsked) {
    if (named || !operands.empty() || formatGiven || line.speak || !line.course.empty() || !line.vocabulary.empty())
      return fail("option '--courses' goes alone");
    line.action = CommandAction::Courses;
    return line;
  }
  if (named) {
    // The learner came as the option's value, so "--report anna bert" has a name too many.
    if (!operands.empty()) return fail("unexpected argument '" + operands.front() + "'");
    // The speak flag covers --voice as well. The action is mapped back to its option code so that
    // the message names the option typed.
    if (line.speak) return fail("options '--speak' and '--voice' go with the trainer, not " + OptionNameOf(line.action == CommandAction::Report ? kReport : line.action == CommandAction::Undo ? kUndo : kWhere));
    if (formatGiven && line.action != CommandAction::Report) return fail("option '--format' goes with --report, not " + OptionNameOf(line.action == CommandAction::Undo ? kUndo : kWhere));
    return line;
  }
  if (formatGiven) return fail("option '--format' goes with --report NAME");
  // Without a name the action stays Run with no parameters; the course, vocabulary and speech
  // options are still passed on.
  if (operands.empty()) return line;
  // A lone "-" reads as an option mistyped; after "--" it is a name like any other.
  if (operands.front() == "-" && !afterDoubleDash) {
    line.action = CommandAction::UnknownOption;
    line.unknownOption = "-";
    return line;
  }
  if (operands.size() > 1) {
    line.action = CommandAction::ExtraArgument;
    line.extraArgument = operands[1];
    return line;
  }
  // A name that does not convert is no usage error here: parameters stays empty and
  // refusedCharacter carries the reason. Unlike SetLearner, this path neither splits off a drive
  // nor cuts the name.
  line.refusedCharacter = RefusedCharacter(operands.front());
  if (line.refusedCharacter.empty()) line.parameters.push_back(ArgumentToCp437(operands.front()));
  return line;
}

// Expects a line for which IsUsageError holds. The default branch serves BadUsage, whose whole
// message was composed while parsing.
std::string UsageErrorText(const CommandLine& line) {
  std::string text = "kelvaron: ";
  switch (line.action) {
    case CommandAction::UnknownOption: text += "unknown option '" + line.unknownOption + "'"; break;
    case CommandAction::ExtraArgument: text += "unexpected argument '" + line.extraArgument + "'"; break;
    default: text += line.usageError; break;
  }
  text += "\n";
  text += kSynopsis;
  text += kTryHelpLine;
  text += "\n";
  return text;
}

// The language name goes into the middle of the text as given, so it has to be UTF-8 already.
std::string HelpText(std::string_view languageName) {
  std::string text(kSynopsis);
  text += "\nKelvaron 3, the ";
  text += languageName;
  text +=
      " vocabulary trainer.\n"
      "\n"
      "  NAME                 sign in as NAME (its first 7 characters) and open the\n"
      "                       Lesson Menu\n"
      "  --report NAME        print NAME's progress (piles, due words, scores) and exit\n"
      "  --format tsv         with --report: the same figures as tab-separated tables\n"
      "  --format html        with --report: one HTML page with charts\n"
      "                       (kelvaron --report NAME --format html > NAME.html)\n"
      "  --undo NAME          put back NAME's lesson file as it was when the Lesson\n"
      "                       Menu was last entered (kept as NAMEl.bak), after asking\n"
      "  --where NAME         tell the folder of NAME's files and its course, and exit\n"
      "  --course NAME        train on the course NAME (also with --report, --undo,\n"
      "                       --where): its vocabulary and its learners' files\n"
      "  --courses            list the courses: language, words, learners, and exit\n"
      "  --vocabulary DIR     train on the vocabulary in DIR (also KELVARON_VOCABULARY)\n"
      "  --speak              say the foreign word of the drills and the word display\n"
      "                       through espeak-ng (also KELVARON_SPEAK=1); F2 says it\n"
      "                       again\n"
      "  --voice NAME         speak with the espeak-ng voice NAME (espeak-ng --voices)\n"
      "                       instead of the one named like the vocabulary's language\n"
      "  -h, --help           show this help and exit\n"
      "  -V, --version        show the version and exit\n"
      "\n"
      "NAME may start with a drive, as in b:anna. --report only reads the files.\n"
      "\n"
      "A course is a folder holding one vocabulary and its learners' files; the\n"
      "courses live in $XDG_DATA_HOME/kelvaron (~/.local/share/kelvaron), the sample's\n"
      "learners in its course ostrel. Without --course or --vocabulary the vocabulary\n"
      "of the current folder is trained, its learners beside it; else the one named by\n"
      "KELVARON_VOCABULARY, its learners in a course of its own; else the only course,\n"
      "else the sample. Those on drive X are in the folder named by KELVARON_DRIVE_X.\n"
      "See kelvaron(1).\n";
  return text;
}

}  // namespace app
