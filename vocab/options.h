// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options of the vocabulary tool, read by getopt_long: "--name VALUE", "--name=VALUE", flags.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vocab {

inline constexpr std::string_view kToolName = "kelvaron-vocab";
inline constexpr std::string_view kToolVersion = "3.0";
inline constexpr std::string_view kLicenceLines =
    "Copyright (C) 2024-2027 Kelvaron developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";
inline constexpr int kExitRefused = 1;  // the files were not written or do not agree
inline constexpr int kExitUsage = 2;    // the command line was not understood

struct ParsedOptions {
  std::map<std::string, std::string, std::less<>> values;  // option name without "--" -> value
  std::set<std::string, std::less<>> flags;                  // option names without "--"
  std::vector<std::string> operands;
  bool help = false;     // -h or --help
  bool version = false;  // -V or --version
  std::string error;     // set when the command line was not understood
};

// A command's arguments. valued: the long options that take a value; flags: those that
// take none. -h/--help and -V/--version are always known, options and operands may come
// in any order, "--" ends the options and "-" is an operand. A long option may be
// shortened while it stays unambiguous.
ParsedOptions ParseOptions(std::span<const std::string_view> args, std::span<const std::string_view> valued,
                           std::span<const std::string_view> flags = {});

// The tool's own arguments: -h/--help and -V/--version up to the first operand, the
// command; that operand and everything after it are the operands.
ParsedOptions ParseToolOptions(std::span<const std::string_view> args);

// The value given for an option, or the fallback when it was not given.
std::string OptionValue(const ParsedOptions& options, std::string_view name, std::string_view fallback);
bool HasFlag(const ParsedOptions& options, std::string_view name);

// Prints "kelvaron-vocab: error" and a pointer to the help on standard error; returns kExitUsage.
int UsageError(std::string_view command, std::string_view error);

// What a command does before its own work: the usage error, its help or the version.
// Returns the exit status when one of them ended the run.
std::optional<int> AnswerStandardOptions(const ParsedOptions& options, std::string_view command,
                                         std::string_view help);

}  // namespace vocab
