// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: options, the name parameter and its conversion to code page 437.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"
#include "app/speech_start.h"

namespace {

// Puts a program name in front, as argv has one, so the rows below list only what a user types.
// The vector is taken by value and can be changed freely; the pointers in it are to string
// literals, which outlive the call.
app::CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "kelvaron");
  return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// The basic split between options and the sign-in name. One name is accepted at whatever length,
// and an empty string still counts as an argument: alone it is an empty name, after a name it is
// one argument too many.
TEST(CommandLine, OptionsAndName) {
  using app::CommandAction;
  // Parameters are what the program itself would get; they stay empty for each action other than
  // Run.
  struct Case {
    std::vector<const char*> args;
    CommandAction action;
    std::vector<std::string> parameters;
  };
  // Position matters: "--version" before a name decides the action, while "--help" after a sign-in
  // name is just an extra argument. A lone "-" is an unknown option here, not a name.
  const Case cases[] = {
      {{}, CommandAction::Run, {}},
      {{"anna"}, CommandAction::Run, {"anna"}},
      {{"ABCDEFGHI"}, CommandAction::Run, {"ABCDEFGHI"}},
      {{"ABCDEFGHI", "more"}, CommandAction::ExtraArgument, {}},
      {{"anna", ""}, CommandAction::ExtraArgument, {}},
      {{""}, CommandAction::Run, {""}},
      {{"--help"}, CommandAction::Help, {}},
      {{"--version", "anna"}, CommandAction::Version, {}},
      {{"-h"}, CommandAction::Help, {}},
      {{"-"}, CommandAction::UnknownOption, {}},
      {{"--colour"}, CommandAction::UnknownOption, {}},
      {{"anna", "--help"}, CommandAction::ExtraArgument, {}},
  };
  for (const Case& c : cases) {
    const app::CommandLine line = Parse(c.args);
    // The no-argument row has no args[0] to print, hence the guard.
    EXPECT_EQ(line.action, c.action) << (c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(line.parameters, c.parameters);
  }
  EXPECT_EQ(Parse({"-x"}).unknownOption, "-x");
  // The first surplus argument is the one reported: of a, b and c, a is the name and b is named in
  // the error.
  EXPECT_EQ(Parse({"a", "b", "c"}).extraArgument, "b");
}

// The conversion works by character, not by byte: the two bytes C3 A9 become the single byte 82,
// and the three bytes of the euro sign become one question mark. A run of stray continuation bytes
// also gives one mark, so "x", 80, 80, "y" becomes "x?y".
TEST(CommandLine, NameIsConvertedToCodePage437) {
  struct Case {
    std::string utf8, cp437;
  };
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // without the gap, the b after \xac would be read as part of the escape.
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

// The options that act on a learner's data instead of starting the trainer. They take the name as
// their value, with an optional drive letter in front, and only --report goes together with
// --format, in either order.
TEST(CommandLine, ReportAndUndo) {
  using app::CommandAction;
  using report::ReportFormat;
  struct Case {
    std::vector<const char*> args;
    CommandAction action;
    std::string name, drive;
    // Rows that leave the format out expect text, which is also what the parser must give when
    // --format is absent.
    ReportFormat format = ReportFormat::Text;
  };
  // The drive is split off before the name is compared: "b:anna" gives drive "b" and name "anna".
  // The name is converted to code page 437 as at sign-in, so "c:ren" with a two-byte é ends as
  // four bytes, the last one 82.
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
    // A wrong action ends the test here, since the fields compared below have a meaning only for
    // the expected action.
    ASSERT_EQ(line.action, c.action) << shown;
    // For wrong usage it is enough that some message is given; the name, drive and format are not
    // compared. One exact wording is checked after the loop.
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

// Argument vectors as a shell passes them, and what each one does.
TEST(CommandLine, FollowsTheUsualOptionConventions) {
  using app::CommandAction;
  // An empty name has two meanings: for Run it expects no parameters at all, for the other actions
  // it means that the name is not compared.
  struct Case {
    std::vector<const char*> args;
    CommandAction action;
    std::string name;  // the sign-in name or the learner named by the option
  };
  // Short options may be joined and are taken from the left: "-hV" is help because h comes first,
  // and "-xh" fails at x before h is seen. An option that takes no value refuses one, as in
  // "--help=yes", and one that needs a value refuses an empty one, as in "--report=". Two learner
  // options in one call exclude each other.
  const Case cases[] = {
      {{"-h"}, CommandAction::Help, ""},
      {{"--help"}, CommandAction::Help, ""},
      {{"-V"}, CommandAction::Version, ""},
      {{"--vers"}, CommandAction::Version, ""},  // a long option may be shortened while it stays unique
      {{"--report", "anna", "-h"}, CommandAction::Help, ""},
      {{"--report=anna"}, CommandAction::Report, "anna"},
      {{"--report", "anna", "--format=tsv"}, CommandAction::Report, "anna"},
      {{"--undo=anna"}, CommandAction::Undo, "anna"},
      {{"--where", "anna"}, CommandAction::Where, "anna"},
      {{"--where=b:anna"}, CommandAction::Where, "anna"},
      {{"--"}, CommandAction::Run, ""},
      {{"--", "anna"}, CommandAction::Run, "anna"},
      {{"--", "-anna"}, CommandAction::Run, "-anna"},  // after "--" a name may start with "-"
      {{"--", "-"}, CommandAction::Run, "-"},
      {{"--", "--help"}, CommandAction::Run, "--help"},
      {{"--", "anna", "bea"}, CommandAction::ExtraArgument, ""},
      {{"anna", "--", "bea"}, CommandAction::ExtraArgument, ""},
      {{"-hV"}, CommandAction::Help, ""},
      {{"-x"}, CommandAction::UnknownOption, ""},
      {{"-xh"}, CommandAction::UnknownOption, ""},
      {{"--colour=red"}, CommandAction::UnknownOption, ""},
      {{"--help=yes"}, CommandAction::BadUsage, ""},
      {{"--report="}, CommandAction::BadUsage, ""},
      {{"--where"}, CommandAction::BadUsage, ""},
      {{"--where", "anna", "--report", "anna"}, CommandAction::BadUsage, ""},
      {{"--where", "anna", "--format", "tsv"}, CommandAction::BadUsage, ""},
      {{"--report", "anna", "--", "bea"}, CommandAction::BadUsage, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The whole argument list is shown on a failure, because many rows start with the same option.
    for (const char* arg : c.args) shown += std::string(arg) + " ";
    const app::CommandLine line = Parse(c.args);
    ASSERT_EQ(line.action, c.action) << shown;
    if (c.action == CommandAction::Run) {
      EXPECT_EQ(line.parameters, (c.name.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.name})) << shown;
    } else if (!c.name.empty()) {
      EXPECT_EQ(line.learnerName, c.name) << shown;
    }
    // Compared for each row, so that a new action cannot count as a usage error, or cease to be
    // one, unnoticed.
    EXPECT_EQ(app::IsUsageError(line.action), c.action == CommandAction::UnknownOption ||
                                                  c.action == CommandAction::ExtraArgument ||
                                                  c.action == CommandAction::BadUsage)
        << shown;
  }
  // The error names the option without its value, and of joined letters only the one that failed.
  EXPECT_EQ(Parse({"--colour=red"}).unknownOption, "--colour");
  EXPECT_EQ(Parse({"-xh"}).unknownOption, "-x");
  // The help names the language of the course or vocabulary given with it.
  EXPECT_EQ(Parse({"--course", "german", "--help"}).course, "german");
  // The folder is kept although -h already decides the action, which shows that the options before
  // it are still recorded.
  EXPECT_EQ(Parse({"--vocabulary=/v/words", "-h"}).vocabulary, "/v/words");
}

// A usage error names what is wrong, shows the usage lines and points to --help once.
TEST(CommandLine, UsageErrorTextPointsToHelp) {
  // Only the start and the end are fixed word for word; the usage lines between them may grow
  // without breaking the test.
  const std::string text = app::UsageErrorText(Parse({"--colour"}));
  EXPECT_TRUE(text.starts_with("kelvaron: unknown option '--colour'\nUsage: kelvaron [--speak] [--voice NAME] [NAME]\n"))
      << text;
  EXPECT_TRUE(text.ends_with("\nTry 'kelvaron --help' for more information.\n")) << text;
  // The first and the last place of "Try" are the same only when the word occurs exactly once.
  EXPECT_EQ(text.find("Try"), text.rfind("Try"));
  EXPECT_NE(app::UsageErrorText(Parse({"anna", "bea"})).find("unexpected argument 'bea'"), std::string::npos);
  EXPECT_NE(app::UsageErrorText(Parse({"--where"})).find("option '--where' needs a NAME"), std::string::npos);
  // An abbreviation that fits several options names them; one that fits one is that option.
  const app::CommandLine ambiguous = Parse({"--v", "anna"});
  EXPECT_EQ(ambiguous.action, app::CommandAction::BadUsage);
  // "--v" begins three long options, so the error lists them all. "--voi" below begins only
  // --voice and works as that option, value included.
  EXPECT_EQ(ambiguous.usageError, "option '--v' is ambiguous; possibilities: '--version' '--voice' '--vocabulary'");
  EXPECT_EQ(Parse({"--voi=x", "anna"}).voice, "x");
}

// The help fits the 80 columns the program needs, and its usage lines name every option.
TEST(CommandLine, HelpFitsEightyColumnsAndItsUsageNamesEveryOption) {
  const std::string help = app::HelpText();
  size_t start = 0;
  // Measures each line from start to its newline, then moves start past it: in "ab\ncd\n" the ends
  // are 2 and 5 and both lengths are 2. The length is in bytes, and text behind the last newline
  // would not be measured.
  for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  // The usage part ends at the first blank line, so an option that is only described further down
  // does not count.
  const std::string usage = help.substr(0, help.find("\n\n"));
  for (const char* option : {"--report", "--format", "--undo", "--where", "--speak", "--voice", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // rfind with position 0 can match only at the very start, so this is a starts-with test.
  EXPECT_EQ(usage.rfind("Usage: kelvaron ", 0), 0u);
}

// The help says the vocabulary's own language where it once always said Ostrel.
TEST(CommandLine, HelpNamesTheVocabularysLanguage) {
  // The language name is placed into the text as given, in UTF-8. Without an argument the help
  // falls back to Ostrel, as the last line expects.
  EXPECT_NE(app::HelpText("Fran\xc3\xa7" "ais").find("the Fran\xc3\xa7" "ais vocabulary trainer"), std::string::npos);
  EXPECT_EQ(app::HelpText("Ido").find("Ostrel"), std::string::npos);
  EXPECT_NE(app::HelpText().find("the Ostrel vocabulary trainer"), std::string::npos);
}

// A name with a character the PC's set lacks is never signed in with "?" in its place.
TEST(CommandLine, ANameOutsideCodePage437IsRefused) {
  // An empty refused means that the name is accepted. Otherwise it tells the first thing that
  // cannot be converted: a code point with at least four hex digits, or the raw byte when the
  // input is not valid UTF-8.
  struct Case {
    std::string utf8, refused;
  };
  const Case cases[] = {
      {"anna", ""},
      {"ren\xc3\xa9", ""},                     // é is in the code page
      {"\xc5\x81ukasz", "U+0141"},             // Ł
      {"ab\xf0\x9f\x98\x80", "U+1F600"},       // an emoji, beyond U+FFFF
      {"a\xff", "byte FF"},                    // not UTF-8 at all
      {"a\xc3", "byte C3"},                    // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(app::RefusedCharacter(c.utf8), c.refused) << c.utf8;

  // For a sign-in the refusal is not a usage error: the action stays Run, the parameters stay
  // empty and the character is handed on in its own field. That differs from the learner options
  // below, which fail at once.
  const app::CommandLine signIn = Parse({"\xc5\x81ukasz"});
  EXPECT_EQ(signIn.action, app::CommandAction::Run);
  EXPECT_TRUE(signIn.parameters.empty());
  EXPECT_EQ(signIn.refusedCharacter, "U+0141");
  EXPECT_EQ(app::RefusedNameMessage("U+0141"), "Invalid Entry - U+0141 is not a PC character; please enter another name");
  // The message has to fit one 80-column screen row even with a five-digit code point.
  EXPECT_LE(app::RefusedNameMessage("U+1F600").size(), 80u);
  for (const char* option : {"--report", "--undo", "--where"}) {
    const app::CommandLine line = Parse({option, "\xc5\x81ukasz"});
    EXPECT_EQ(line.action, app::CommandAction::BadUsage) << option;
    EXPECT_NE(line.usageError.find("U+0141"), std::string::npos) << line.usageError;
  }
}

// Looks for the options as the help prints them, with the short and long forms side by side, so a
// change of that layout shows up here too.
TEST(CommandLine, HelpListsTheNewOptions) {
  const std::string help = app::HelpText();
  for (const char* option : {"--report", "--format tsv", "--undo", "--where", "-h, --help", "-V, --version"}) EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace

TEST(CommandLine, SpokenWordsAreAskedForByOptionOrVariable) {
  using app::CommandAction;
  struct Case {
    std::vector<const char*> args;
    // The value of the environment variable, handed in directly so that the test need not change
    // the environment; nullptr stands for a variable that is not set.
    const char* variable;
    CommandAction action;
    bool speak;
    std::string voice;
  };
  // Naming a voice asks for speech by itself, without --speak. The variable does the same when no
  // option is given, but "0" leaves speech off. Speech belongs to a run of the trainer, so --speak
  // together with --report is wrong usage.
  const Case cases[] = {
      {{"anna"}, nullptr, CommandAction::Run, false, ""},
      {{"--speak", "anna"}, nullptr, CommandAction::Run, true, ""},
      {{"--voice", "fr", "anna"}, nullptr, CommandAction::Run, true, "fr"},
      {{"--voice=de"}, nullptr, CommandAction::Run, true, "de"},
      {{}, "1", CommandAction::Run, true, ""},
      {{}, "0", CommandAction::Run, false, ""},
      {{"--voice"}, nullptr, CommandAction::BadUsage, false, ""},
      {{"--voice="}, nullptr, CommandAction::BadUsage, false, ""},
      {{"--speak", "--report", "anna"}, nullptr, CommandAction::BadUsage, false, ""},
  };
  for (const Case& c : cases) {
    const app::CommandLine line = Parse(c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(line.action, c.action) << shown;
    // The wrong-usage rows are checked here as well: a refused command line must not ask for
    // speech.
    EXPECT_EQ(app::SpeechWanted(line, c.variable), c.speak) << shown;
    EXPECT_EQ(line.voice, c.voice) << shown;
  }
  EXPECT_NE(app::HelpText("Ostrel").find("--speak"), std::string::npos);
}
