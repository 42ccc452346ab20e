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

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  if (argc < 2 || argv[1] == nullptr) return result;
  const std::string_view first = argv[1];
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
      "Kelvaron 3, the Ostrel vocabulary trainer.\n"
      "\n"
      "  NAME       sign in as NAME (its first 7 characters) and open the Lesson Menu\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "The vocabulary KELDATA.KV3 and its indexes are read from the current folder,\n"
      "else from the folder named by KELVARON_VOCABULARY, else from the installed sample.\n"
      "A lesson file on drive X is looked for in the folder named by KELVARON_DRIVE_X.\n"
      "See kelvaron(1).\n";
  return text;
}

}  // namespace app
