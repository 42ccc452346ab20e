// The command line: options, the name parameter and its conversion to code page 437.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

app::CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "kelvaron");
  return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OptionsAndName) {
  using app::CommandAction;
  struct Case {
    std::vector<const char*> args;
    CommandAction action;
    std::vector<std::string> parameters;
  };
  const Case cases[] = {
      {{}, CommandAction::Run, {}},
      {{"anna"}, CommandAction::Run, {"anna"}},
      {{"ABCDEFGHI"}, CommandAction::Run, {"ABCDEFGHI"}},
      {{"ABCDEFGHI", "more"}, CommandAction::ExtraArgument, {}},
      {{"anna", ""}, CommandAction::ExtraArgument, {}},
      {{""}, CommandAction::Run, {""}},
      {{"--help"}, CommandAction::Help, {}},
      {{"--version", "anna"}, CommandAction::Version, {}},
      {{"-h"}, CommandAction::UnknownOption, {}},
      {{"-"}, CommandAction::UnknownOption, {}},
      {{"--colour"}, CommandAction::UnknownOption, {}},
      {{"anna", "--help"}, CommandAction::ExtraArgument, {}},
  };
  for (const Case& c : cases) {
    const app::CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action) << (c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(line.parameters, c.parameters);
  }
  EXPECT_EQ(Parse({"-x"}).unknownOption, "-x");
  EXPECT_EQ(Parse({"a", "b", "c"}).extraArgument, "b");
}

TEST(CommandLine, NameIsConvertedToCodePage437) {
  struct Case {
    std::string utf8, cp437;
  };
  const Case cases[] = {
      {"ren\xc3\xa9", "ren\x82"},          // é
      {"\xc3\x91o", "\xa5o"},              // Ñ
      {"a\xe2\x82\xac" "b", "a?b"},        // € is not in the code page
      {"\xe6\x97\xa5\xe6\x9c\xac", "??"},  // two characters, two marks
      {"a\xff" "b", "a?b"},                // a byte that starts no character
      {"a\xc3", "a?"},                     // cut short
      {"x\x80\x80y", "x?y"},               // stray continuation bytes
  };
  for (const Case& c : cases) EXPECT_EQ(app::ArgumentToCp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace

namespace {

TEST(CommandLine, ReportAndUndo) {
  using app::CommandAction;
  using report::ReportFormat;
  struct Case {
    std::vector<const char*> args;
    CommandAction action;
    std::string name, drive;
    ReportFormat format = ReportFormat::Text;
  };
  const Case cases[] = {
      {{"--report", "anna"}, CommandAction::Report, "anna", ""},
      {{"--report", "b:anna"}, CommandAction::Report, "anna", "b"},
      {{"--report", "anna", "--format", "tsv"}, CommandAction::Report, "anna", "", ReportFormat::Tsv},
      {{"--format=tsv", "--report", "anna"}, CommandAction::Report, "anna", "", ReportFormat::Tsv},
      {{"--report", "anna", "--format", "text"}, CommandAction::Report, "anna", ""},
      {{"--report", "ABCDEFGHI"}, CommandAction::Report, "ABCDEFG", ""},  // 7 characters, as at sign-in
      {{"--undo", "c:ren\xc3\xa9"}, CommandAction::Undo, "ren\x82", "c"},
      {{"--report"}, CommandAction::BadUsage, "", ""},
      {{"--report", "anna", "--format", "csv"}, CommandAction::BadUsage, "", ""},
      {{"--report", "anna", "--format"}, CommandAction::BadUsage, "", ""},
      {{"--report", "anna", "extra"}, CommandAction::BadUsage, "", ""},
      {{"--report", "anna", "--undo", "anna"}, CommandAction::BadUsage, "", ""},
      {{"--undo", "anna", "--format", "tsv"}, CommandAction::BadUsage, "", ""},
      {{"--format", "tsv"}, CommandAction::BadUsage, "", ""},
  };
  for (const Case& c : cases) {
    const app::CommandLine line = Parse(c.args);
    const std::string shown = c.args.size() > 1 ? std::string(c.args[0]) + " " + c.args[1] : c.args[0];
    ASSERT_EQ(line.action, c.action) << shown;
    if (c.action == CommandAction::BadUsage) {
      EXPECT_FALSE(line.usageError.empty()) << shown;
      continue;
    }
    EXPECT_EQ(line.learnerName, c.name) << shown;
    EXPECT_EQ(line.learnerDrive, c.drive) << shown;
    EXPECT_EQ(line.reportFormat, c.format) << shown;
  }
  EXPECT_EQ(Parse({"--report", "anna", "--format", "csv"}).usageError, "unknown format 'csv' (text, tsv or html)");
}

TEST(CommandLine, HelpListsTheNewOptions) {
  const std::string help = app::HelpText();
  for (const char* option : {"--report", "--format tsv", "--undo"}) EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
