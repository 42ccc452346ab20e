// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: kelvaron [NAME], --report NAME [--format text|tsv],
// --undo NAME, --where NAME, --courses, --course NAME, --vocabulary DIR,
// -h/--help and -V/--version, read by getopt_long.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_command.h"
#include "storage/language_name.h"

namespace app {

enum class CommandAction { Run, Help, Version, Report, Undo, Where, Courses, UnknownOption, ExtraArgument, BadUsage };

struct CommandLine {
  CommandAction action = CommandAction::Run;
  std::vector<std::string> parameters;  // code page 437; the name, when one is given
  std::string unknownOption;            // as typed, for the error message
  // --report, --undo and --where: the learner ("b:anna" names drive b), code page 437.
  std::string learnerName;
  std::string learnerDrive;  // empty, or one letter
  report::ReportFormat reportFormat = report::ReportFormat::Text;
  std::string usageError;     // BadUsage: what is wrong, for the error message
  std::string extraArgument;  // the first argument after the name, as typed
  // Run: the first character of the name that code page 437 lacks ("U+0141"),
  // or its malformed byte ("byte FF"); empty when the whole name converts. Such
  // a name is refused on the sign-in form rather than signed in.
  std::string refusedCharacter;
  // --course NAME: the course trained (a checked name); --vocabulary DIR: the
  // vocabulary folder, whose course follows from it. At most one of them.
  std::string course;
  std::string vocabulary;
  // --speak and --voice NAME: say the words to learn, in that espeak-ng voice.
  bool speak = false;
  std::string voice;
};

// As GNU programs state it: the version, the copyright and the licence.
inline constexpr std::string_view kVersionText =
    "kelvaron 3.0\n"
    "Copyright (C) 2024-2027 Kelvaron developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";
inline constexpr std::string_view kTryHelpLine = "Try 'kelvaron --help' for more information.";

// Options end at the first name (or at "--"), so "kelvaron anna --help" is a
// name followed by an extra argument.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// True for the actions that are a usage error (exit status 2).
bool IsUsageError(CommandAction action);

// What a usage error prints on standard error: what is wrong, the usage lines
// and one line that points to --help.
std::string UsageErrorText(const CommandLine& line);

// The first character of `utf8` that code page 437 lacks, as "U+0141", or a
// malformed byte as "byte FF"; empty when all of it converts.
std::string RefusedCharacter(std::string_view utf8);

// What the sign-in form's message line says of a name holding `refused`.
std::string RefusedNameMessage(std::string_view refused);

// UTF-8 as the terminal gives it, to code page 437; a character the code page
// lacks, or a malformed byte, becomes "?".
std::string ArgumentToCp437(std::string_view utf8);

// The text --help prints (UTF-8), naming the taught language as the vocabulary does.
std::string HelpText(std::string_view languageName = storage::kLanguageDisplayName);

}  // namespace app
