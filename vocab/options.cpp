// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting the tool's arguments into options and operands with getopt_long.
#include "vocab/options.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>

namespace vocab {
namespace {

// getopt_long gives short options their letter; long-only options are numbered from here.
constexpr int kFirstLongOnly = 256;

// One run of getopt_long over a copy of the arguments (it reorders the array it reads).
class OptionReader {
 public:
  OptionReader(std::span<const std::string_view> args, std::span<const std::string_view> valued,
               std::span<const std::string_view> flags)
      : texts_{std::string(kToolName)} {
    texts_.insert(texts_.end(), args.begin(), args.end());
    for (std::string& text : texts_) argv_.push_back(text.data());
    argv_.push_back(nullptr);
    names_.insert(names_.end(), valued.begin(), valued.end());
    valuedCount_ = valued.size();
    names_.insert(names_.end(), flags.begin(), flags.end());
    for (size_t i = 0; i < names_.size(); ++i)
      table_.push_back({names_[i].c_str(), i < valuedCount_ ? required_argument : no_argument, nullptr,
                        kFirstLongOnly + static_cast<int>(i)});
    table_.push_back({"help", no_argument, nullptr, 'h'});
    table_.push_back({"version", no_argument, nullptr, 'V'});
    table_.push_back({nullptr, 0, nullptr, 0});
  }

  // inOrder: operands are returned where they stand; otherwise reading stops at the first.
  ParsedOptions Read(bool inOrder) {
    ParsedOptions parsed;
    // "-" or "+" picks the order, ":" reports a missing value apart from an unknown option.
    const char* shortOptions = inOrder ? "-:hV" : "+:hV";
    optind = 0;  // a fresh scan, also when a process parses more than once
    opterr = 0;  // the messages are the tool's own
    const int argc = static_cast<int>(texts_.size());
    for (;;) {
      const int code = getopt_long(argc, argv_.data(), shortOptions, table_.data(), nullptr);
      if (code == -1) break;
      if (code == 1) {
        parsed.operands.emplace_back(optarg);
      } else if (code == 'h') {
        parsed.help = true;
      } else if (code == 'V') {
        parsed.version = true;
      } else if (code == ':') {
        parsed.error = "--" + NameOf(optopt) + " needs a value";
        return parsed;
      } else if (code == '?') {
        parsed.error = Refusal();
        return parsed;
      } else {
        const std::string& name = NameOf(code);
        if (optarg != nullptr)
          parsed.values[name] = optarg;
        else
          parsed.flags.insert(name);
      }
    }
    for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv_[i]);
    return parsed;
  }

 private:
  std::string NameOf(int code) const {
    if (code == 'h') return "help";
    if (code == 'V') return "version";
    return names_[static_cast<size_t>(code - kFirstLongOnly)];
  }

  // Why getopt_long refused the last argument it read.
  std::string Refusal() const {
    // A known option that takes no value was given one ("--fit=yes", "--help=x").
    if (optopt == 'h' || optopt == 'V' || optopt >= kFirstLongOnly) return "--" + NameOf(optopt) + " takes no value";
    if (optopt != 0) return "unknown option -" + std::string(1, static_cast<char>(optopt));
    // A long option: getopt_long has moved past it.
    const std::string_view arg = argv_[static_cast<size_t>(std::max(optind - 1, 1))];
    if (!arg.starts_with("--")) return "unknown option " + std::string(arg);
    const std::string_view given = arg.substr(2, arg.find('=') == std::string_view::npos ? arg.npos : arg.find('=') - 2);
    std::vector<std::string> matches;
    for (const option& entry : table_)
      if (entry.name != nullptr && std::string_view(entry.name).starts_with(given)) matches.emplace_back(entry.name);
    if (given.empty()) return "unknown option " + std::string(arg);
    if (matches.size() < 2) return "unknown option --" + std::string(given);
    std::string error = "--" + std::string(given) + " is ambiguous: it could be";
    for (size_t i = 0; i < matches.size(); ++i)
      error += (i == 0 ? " --" : i + 1 == matches.size() ? " or --" : ", --") + matches[i];
    return error;
  }

  std::vector<std::string> texts_;
  std::vector<char*> argv_;
  std::vector<std::string> names_;
  size_t valuedCount_ = 0;
  std::vector<option> table_;
};

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args, std::span<const std::string_view> valued,
                           std::span<const std::string_view> flags) {
  return OptionReader(args, valued, flags).Read(true);
}

ParsedOptions ParseToolOptions(std::span<const std::string_view> args) {
  return OptionReader(args, {}, {}).Read(false);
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

std::optional<int> AnswerStandardOptions(const ParsedOptions& options, std::string_view command,
                                         std::string_view help) {
  if (!options.error.empty()) return UsageError(command, options.error);
  if (options.help) {
    std::fwrite(help.data(), 1, help.size(), stdout);
    return 0;
  }
  if (options.version) {
    // As GNU programs state it: the version, the copyright and the licence.
    std::printf("%s %s\n%s", kToolName.data(), kToolVersion.data(), kLicenceLines.data());
    return 0;
  }
  return std::nullopt;
}

}  // namespace vocab
