// Program entry: reads the command line, starts the terminal and hands over to the start-up.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/sign_in.h"
#include "app/startup.h"
#include "app/vocabulary_folder.h"
#include "platform/cp437.h"
#include "platform/file_lock.h"
#include "platform/terminal.h"
#include "report/file_problem.h"
#include "report/report_command.h"
#include "report/undo_session.h"
#include "session/learner_lock.h"

namespace {

// --undo holds the learner's files as a trainer does: not while a trainer has them.
int UndoHoldingTheLearner(const app::PersonalFileNames& names, std::string_view userName) {
  platform::FileLock lock;
  const platform::LockAttempt attempt = session::LockLearnerFiles(lock, names.lessonFile);
  if (attempt.outcome == platform::LockOutcome::HeldElsewhere) {
    std::cerr << "kelvaron: " << platform::Cp437ToUtf8(session::InUseMessage(userName, attempt.holder))
              << " Nothing changed.\n";
    return 1;
  }
  if (attempt.error != 0) {
    const report::FileProblem problem = report::IoProblem(session::LearnerLockName(names.lessonFile), attempt.error);
    std::cerr << "kelvaron: " << report::ProblemLine(problem) << '\n';
    return 1;
  }
  return report::UndoLastSession(names.lessonFile, std::cin, std::cout, std::cerr);
}

// --report and --undo: on the learner's files, outside the screens. The report
// only reads, so it runs beside a trainer.
int RunLearnerCommand(const app::CommandLine& line) {
  const app::PersonalFileNames names = app::FormFileNames(line.learnerName, line.learnerDrive);
  if (line.action == app::CommandAction::Undo) return UndoHoldingTheLearner(names, line.learnerName);
  report::LearnerFileNames files;
  files.lessonFile = names.lessonFile;
  files.historyFile = names.historyFile;
  return report::PrintReport(files, line.learnerName, line.reportFormat, report::ChartGlyphsOfLocale(), std::cout, std::cerr);
}

}  // namespace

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
    case app::CommandAction::BadUsage:
      std::fprintf(stderr, "kelvaron: %s; %.*s\n", commandLine.usageError.c_str(),
                   static_cast<int>(app::kUsageLine.size()), app::kUsageLine.data());
      return 2;
    case app::CommandAction::Report:
    case app::CommandAction::Undo:
      // The report reads the vocabulary where the trainer would.
      app::UseVocabularyFolder(app::ChooseVocabularyFolder(app::PlacesOfThisRun()));
      return RunLearnerCommand(commandLine);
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
