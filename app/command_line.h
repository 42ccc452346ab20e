// The command line: kelvaron [NAME], --report NAME [--format text|tsv],
// --undo NAME, --help and --version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_command.h"

namespace app {

enum class CommandAction { Run, Help, Version, Report, Undo, UnknownOption, ExtraArgument, BadUsage };

struct CommandLine {
  CommandAction action = CommandAction::Run;
  std::vector<std::string> parameters;  // code page 437; the name, when one is given
  std::string unknownOption;            // as typed, for the error message
  // --report and --undo: the learner ("b:anna" names drive b), code page 437.
  std::string learnerName;
  std::string learnerDrive;  // empty, or one letter
  report::ReportFormat reportFormat = report::ReportFormat::Text;
  std::string usageError;  // BadUsage: what is wrong, for the error message
  std::string extraArgument;            // the first argument after the name, as typed
};

inline constexpr std::string_view kUsageLine = "usage: kelvaron [NAME]";
inline constexpr std::string_view kVersionLine = "kelvaron 3.0";

CommandLine ParseCommandLine(int argc, const char* const* argv);

// UTF-8 as the terminal gives it, to code page 437; a character the code page
// lacks, or a malformed byte, becomes "?".
std::string ArgumentToCp437(std::string_view utf8);

// The text --help prints.
std::string HelpText();

}  // namespace app
