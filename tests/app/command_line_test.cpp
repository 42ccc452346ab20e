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
