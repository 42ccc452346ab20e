// Program entry: reads the command line, starts the terminal and hands over to the start-up.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/startup.h"
#include "app/vocabulary_folder.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  const app::CommandLine commandLine = app::ParseCommandLine(argc, argv);
  switch (commandLine.action) {
    case app::CommandAction::Help:
      std::fputs(app::HelpText().c_str(), stdout);
      return 0;
    case app::CommandAction::Version:
      std::printf("%.*s\n", static_cast<int>(app::kVersionLine.size()), app::kVersionLine.data());
      return 0;
    case app::CommandAction::UnknownOption:
      std::fprintf(stderr, "kelvaron: unknown option '%s'; %.*s\n", commandLine.unknownOption.c_str(),
                   static_cast<int>(app::kUsageLine.size()), app::kUsageLine.data());
      return 2;
    case app::CommandAction::ExtraArgument:
      std::fprintf(stderr, "kelvaron: unexpected argument '%s'; %.*s\n", commandLine.extraArgument.c_str(),
                   static_cast<int>(app::kUsageLine.size()), app::kUsageLine.data());
      return 2;
    case app::CommandAction::Run:
      break;
  }
  // Not a terminal, or one of an unknown type: one line on stderr.
  std::string whyNot;
  if (!platform::StartTerminal(whyNot)) {
    std::fprintf(stderr, "kelvaron: %s\n", whyNot.c_str());
    return 1;
  }
  app::UseVocabularyFolder(app::ChooseVocabularyFolder(app::PlacesOfThisRun()));
  app::RunProgram(commandLine.parameters);
}
