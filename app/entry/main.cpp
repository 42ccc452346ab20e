// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: reads the command line, starts the terminal and hands over to the start-up.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/course_choice.h"
#include "app/course_list.h"
#include "app/flat_home.h"
#include "app/learner_home.h"
#include "app/longer_lesson_file.h"
#include "app/sign_in.h"
#include "app/speech_start.h"
#include "app/startup.h"
#include "platform/files/dos_files.h"
#include "platform/files/file_lock.h"
#include "platform/terminal/terminal.h"
#include "platform/text/cp437.h"
#include "platform/files/file_result.h"
#include "report/file_problem_text.h"
#include "report/learner_files.h"
#include "report/report_command.h"
#include "report/undo_session.h"
#include "session/learner_lock.h"
#include "storage/language_name.h"
#include "storage/lesson_file.h"
#include "storage/word_file.h"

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
    const report::FileProblem problem =
        report::IoProblem(session::LearnerLockName(names.lessonFile), attempt.error, attempt.refusal);
    std::cerr << "kelvaron: " << report::ProblemLine(problem) << '\n';
    return 1;
  }
  const int status = report::UndoLastSession(names.lessonFile, std::cin, std::cout, std::cerr);
  session::ReleaseLearnerLock(lock, names.lessonFile);
  return status;
}

// --report, --undo and --where: on the learner's files, outside the screens,
// found where the trainer would keep them.
int RunLearnerCommand(const app::CommandLine& line, const app::CourseChoice& course) {
  const app::PersonalFileNames names = app::FormFileNames(line.learnerName, line.learnerDrive);
  app::PlaceLearnerFiles(names, {course.courseFolder, course.besideFolder});
  if (line.action == app::CommandAction::Where) {
    const std::string folder = app::LearnerFolderShown(names);
    if (folder.empty() && !line.learnerDrive.empty()) {
      std::fprintf(stderr, "kelvaron: drive %s: has no folder (set KELVARON_DRIVE_%c to an existing folder)\n",
                   line.learnerDrive.c_str(), static_cast<char>(std::toupper(static_cast<unsigned char>(line.learnerDrive[0]))));
      return 1;
    }
    if (folder.empty()) {
      std::fprintf(stderr, "kelvaron: %s: not a file name\n", platform::Cp437ToUtf8(names.lessonFile).c_str());
      return 1;
    }
    // The folder alone on standard output, for scripts; the course beside it.
    std::printf("%s\n", platform::Cp437ToUtf8(folder).c_str());
    std::fprintf(stderr, "kelvaron: %s\n", app::CourseWhereLine(course).c_str());
    return 0;
  }
  // The report only reads, so it runs beside a trainer; --undo does not.
  if (line.action == app::CommandAction::Undo) return UndoHoldingTheLearner(names, line.learnerName);
  // A learner without a lesson file here: the folder looked in, and how to ask
  // where the trainer keeps the learner's files from elsewhere.
  if (const platform::DosPath lesson = platform::ResolveDosName(names.lessonFile); lesson.error == 0 && !lesson.exists) {
    const std::string name = (line.learnerDrive.empty() ? "" : line.learnerDrive + ":") + line.learnerName;
    std::fprintf(stderr,
                 "kelvaron: %s: File error 2. File not found in %s; 'kelvaron --where %s' tells where the trainer "
                 "keeps that learner's files\n",
                 platform::Cp437ToUtf8(names.lessonFile).c_str(), platform::Cp437ToUtf8(app::LearnerFolderShown(names)).c_str(),
                 platform::Cp437ToUtf8(name).c_str());
    return 1;
  }
  // A lesson file made for more words than this vocabulary has belongs to
  // another one: reported against this one, its progress would name its words.
  if (const auto lesson = storage::ReadSettings(names.lessonFile)) {
    const auto words = storage::ReadWordFileHeader();
    if (words && lesson->TotalWords > words->WordCount) {
      const platform::FileProblem problem = platform::DamagedFile(
          names.lessonFile, app::LongerLessonFileDetail(*lesson, words->WordCount, app::CourseShown(course),
                                                        app::CoursesOfThisRun()));
      std::fprintf(stderr, "kelvaron: %s\n", report::ProblemLine(problem).c_str());
      return 1;
    }
  }
  report::LearnerFileNames files;
  files.lessonFile = names.lessonFile;
  files.historyFile = names.historyFile;
  return report::PrintReport(files, line.learnerName, line.reportFormat, report::ChartGlyphsOfLocale(), std::cout, std::cerr);
}

// Finds the course this run trains and sends its vocabulary files there; a
// trainer's run (`make`) makes the course folder, and first moves a flat home
// of older versions into its courses, while --report, --undo and --where
// change nothing. Empty when the run cannot go on (the reason is on standard
// error).
std::optional<app::CourseChoice> UseCourseOfThisRun(const app::CommandLine& line, bool make) {
  if (make) app::MoveFlatHomeOfThisRun(line.vocabulary, std::cerr);
  app::CourseChoice course = app::ChooseCourseOfThisRun(line.course, line.vocabulary, make);
  if (!course.fault.empty()) {
    std::fprintf(stderr, "kelvaron: %s\n", course.fault.c_str());
    return std::nullopt;
  }
  app::UseCourseVocabulary(course);
  return course;
}

}  // namespace

int main(int argc, char** argv) {
  const app::CommandLine commandLine = app::ParseCommandLine(argc, argv);
  switch (commandLine.action) {
    case app::CommandAction::Help: {
      // The help names the language of the vocabulary this run would train.
      const app::CourseChoice course = app::ChooseCourseOfThisRun(commandLine.course, commandLine.vocabulary, false);
      if (course.fault.empty()) app::UseCourseVocabulary(course);
      std::fputs(app::HelpText(platform::Cp437ToUtf8(storage::VocabularyLanguageName())).c_str(), stdout);
      return 0;
    }
    case app::CommandAction::Version:
      std::printf("%.*s\n", static_cast<int>(app::kVersionText.size()), app::kVersionText.data());
      return 0;
    case app::CommandAction::UnknownOption:
    case app::CommandAction::ExtraArgument:
    case app::CommandAction::BadUsage:
      std::fputs(app::UsageErrorText(commandLine).c_str(), stderr);
      return 2;
    case app::CommandAction::Courses:
      return app::PrintCourses(std::cout, std::cerr);
    case app::CommandAction::Report:
    case app::CommandAction::Undo:
    case app::CommandAction::Where: {
      // The report reads the vocabulary where the trainer would.
      const std::optional<app::CourseChoice> course = UseCourseOfThisRun(commandLine, /*make=*/false);
      if (!course) return 1;
      return RunLearnerCommand(commandLine, *course);
    }
    case app::CommandAction::Run:
      break;
  }
  // What the course says on standard error comes before the screens.
  const std::optional<app::CourseChoice> course = UseCourseOfThisRun(commandLine, /*make=*/true);
  if (!course) return 1;
  // Not a terminal, or one of an unknown type: one line on stderr.
  std::string whyNot;
  if (!platform::StartTerminal(whyNot)) {
    std::fprintf(stderr, "kelvaron: %s\n", whyNot.c_str());
    return 1;
  }
  app::StartSpeech(commandLine, storage::VocabularyLanguageName());
  app::StartUp start;
  start.learnerHome = course->courseFolder;
  start.learnerBeside = course->besideFolder;
  start.courseShown = app::CourseShown(*course);
  start.parameters = commandLine.parameters;
  if (!commandLine.refusedCharacter.empty()) start.signInMessage = app::RefusedNameMessage(commandLine.refusedCharacter);
  app::RunProgram(start);
}
