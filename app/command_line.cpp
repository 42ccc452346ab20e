// Reading the command line into an action and the user name parameter.
#include "app/command_line.h"

#include <optional>

#include "platform/cp437.h"

namespace app {

std::string ArgumentToCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    size_t badOffset = 0;
    if (std::optional<std::string> converted = platform::Utf8ToCp437(utf8, badOffset)) {
      out += *converted;
      break;
    }
    std::string good;
    if (badOffset > 0) {
      size_t ignored = 0;
      good = platform::Utf8ToCp437(utf8.substr(0, badOffset), ignored).value_or("");
    }
    out += good;
    out.push_back('?');
    // Skip the lead byte and whatever continuation bytes follow it.
    size_t next = badOffset + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    utf8.remove_prefix(next);
  }
  return out;
}

namespace {

bool IsLearnerOption(std::string_view arg) {
  return arg == "--report" || arg == "--undo" || arg == "--format" || arg.starts_with("--format=");
}

// "b:anna" is anna on drive b; the name is cut to 7 characters as a name given
// to the trainer is.
void SetLearner(CommandLine& line, std::string_view argument) {
  std::string name = ArgumentToCp437(argument);
  if (name.size() >= 2 && name[1] == ':') {
    line.learnerDrive = name.substr(0, 1);
    name.erase(0, 2);
  }
  line.learnerName = name.substr(0, 7);
}

// --report NAME [--format text|tsv|html] and --undo NAME, in any order.
CommandLine ParseLearnerOptions(int argc, const char* const* argv) {
  CommandLine line;
  bool formatGiven = false;
  bool named = false;
  auto fail = [&line](std::string why) {
    line.action = CommandAction::BadUsage;
    line.usageError = std::move(why);
    return line;
  };
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc && argv[i + 1] != nullptr;
    if (arg == "--report" || arg == "--undo") {
      if (named) return fail("only one of --report and --undo, once");
      if (!hasValue) return fail(std::string("option '") + std::string(arg) + "' needs a NAME");
      line.action = arg == "--report" ? CommandAction::Report : CommandAction::Undo;
      SetLearner(line, argv[++i]);
      named = true;
    } else if (arg == "--format" || arg.starts_with("--format=")) {
      std::string_view value;
      if (arg == "--format") {
        if (!hasValue) return fail("option '--format' needs text, tsv or html");
        value = argv[++i];
      } else {
        value = arg.substr(std::string_view("--format=").size());
      }
      if (value == "text") line.reportFormat = report::ReportFormat::Text;
      else if (value == "tsv") line.reportFormat = report::ReportFormat::Tsv;
      else if (value == "html") line.reportFormat = report::ReportFormat::Html;
      else return fail("unknown format '" + std::string(value) + "' (text, tsv or html)");
      formatGiven = true;
    } else {
      return fail("unexpected argument '" + std::string(arg) + "'");
    }
  }
  if (!named) return fail("option '--format' goes with --report NAME");
  if (formatGiven && line.action == CommandAction::Undo) return fail("option '--format' goes with --report, not --undo");
  return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  if (argc < 2 || argv[1] == nullptr) return result;
  const std::string_view first = argv[1];
  if (IsLearnerOption(first)) return ParseLearnerOptions(argc, argv);
  if (first == "--help") {
    result.action = CommandAction::Help;
  } else if (first == "--version") {
    result.action = CommandAction::Version;
  } else if (first.starts_with('-')) {
    result.action = CommandAction::UnknownOption;
    result.unknownOption = std::string(first);
  } else if (argc > 2 && argv[2] != nullptr) {
    result.action = CommandAction::ExtraArgument;
    result.extraArgument = argv[2];
  } else {
    result.parameters.push_back(ArgumentToCp437(first));
  }
  return result;
}

std::string HelpText() {
  std::string text(kUsageLine);
  text +=
      "\n"
      "       kelvaron --report [D:]NAME [--format text|tsv|html]\n"
      "       kelvaron --undo [D:]NAME\n"
      "\n"
      "Kelvaron 3, the Ostrel vocabulary trainer.\n"
      "\n"
      "  NAME                 sign in as NAME (first 7 characters), open the Lesson Menu\n"
      "  --report NAME        print NAME's progress (piles, due words, scores) and exit\n"
      "  --format tsv         with --report: the same figures as tab-separated tables\n"
      "  --format html        with --report: one HTML page with charts (kelvaron --report\n"
      "                       NAME --format html > NAME.html)\n"
      "  --undo NAME          put back NAME's lesson file as it was when the Lesson Menu\n"
      "                       was last entered (kept as NAMEl.bak), after asking\n"
      "  --help               show this help and exit\n"
      "  --version            show the version and exit\n"
      "\n"
      "NAME may start with a drive, as in b:anna. --report only reads the files.\n"
      "\n"
      "The vocabulary KELDATA.KV3 and its indexes are read from the current folder,\n"
      "else from the folder named by KELVARON_VOCABULARY, else from the installed sample.\n"
      "A lesson file on drive X is looked for in the folder named by KELVARON_DRIVE_X.\n"
      "See kelvaron(1).\n";
  return text;
}

}  // namespace app
