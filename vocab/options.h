// Command-line options of the vocabulary tool's commands: "--name VALUE", "--name=VALUE", flags.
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
inline constexpr int kExitRefused = 1;  // the files were not written or do not agree
inline constexpr int kExitUsage = 2;    // the command line was not understood

struct ParsedOptions {
  std::map<std::string, std::string, std::less<>> values;  // option name without "--" -> value
  std::set<std::string, std::less<>> flags;                  // option names without "--"
  std::vector<std::string> operands;
  bool help = false;
  std::string error;  // set when the command line was not understood
};

// valued: the options that take a value; flags: those that take none. "--help" is
// always known; "-" is an operand.
ParsedOptions ParseOptions(std::span<const std::string_view> args, std::span<const std::string_view> valued,
                           std::span<const std::string_view> flags = {});

// The value given for an option, or the fallback when it was not given.
std::string OptionValue(const ParsedOptions& options, std::string_view name, std::string_view fallback);
bool HasFlag(const ParsedOptions& options, std::string_view name);

// Prints "kelvaron-vocab: error" and a pointer to the help; returns kExitUsage.
int UsageError(std::string_view command, std::string_view error);

}  // namespace vocab
