// Splitting a command's arguments into options and operands.
#include "vocab/options.h"

#include <algorithm>
#include <cstdio>

namespace vocab {

ParsedOptions ParseOptions(std::span<const std::string_view> args, std::span<const std::string_view> valued,
                           std::span<const std::string_view> flags) {
  ParsedOptions parsed;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || !arg.starts_with("--")) {
      if (!optionsEnded && arg.starts_with('-') && arg != "-") {
        parsed.error = "unknown option " + std::string(arg);
        return parsed;
      }
      parsed.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const size_t equals = arg.find('=');
    const std::string_view name = arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
    if (name == "help" && equals == std::string_view::npos) {
      parsed.help = true;
      continue;
    }
    if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
      if (equals != std::string_view::npos) {
        parsed.error = "--" + std::string(name) + " takes no value";
        return parsed;
      }
      parsed.flags.emplace(name);
      continue;
    }
    if (std::find(valued.begin(), valued.end(), name) == valued.end()) {
      parsed.error = "unknown option --" + std::string(name);
      return parsed;
    }
    if (equals != std::string_view::npos) {
      parsed.values[std::string(name)] = std::string(arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      parsed.values[std::string(name)] = std::string(args[++i]);
    } else {
      parsed.error = "--" + std::string(name) + " needs a value";
      return parsed;
    }
  }
  return parsed;
}

std::string OptionValue(const ParsedOptions& options, std::string_view name, std::string_view fallback) {
  const auto it = options.values.find(name);
  return it == options.values.end() ? std::string(fallback) : it->second;
}

bool HasFlag(const ParsedOptions& options, std::string_view name) { return options.flags.contains(name); }

int UsageError(std::string_view command, std::string_view error) {
  std::fprintf(stderr, "%s: %.*s\nTry '%s%s%.*s --help'.\n", kToolName.data(), static_cast<int>(error.size()),
               error.data(), kToolName.data(), command.empty() ? "" : " ", static_cast<int>(command.size()),
               command.data());
  return kExitUsage;
}

}  // namespace vocab
