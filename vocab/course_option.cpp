// SPDX-License-Identifier: GPL-3.0-or-later
// The folder of --course NAME, and the learners of the vocabulary built there.
#include "vocab/course_option.h"

#include <array>
#include <cstdio>

#include "storage/course.h"
#include "storage/file_errors.h"
#include "vocab/folder.h"
#include "vocab/learners.h"
#include "vocab/word_file.h"

namespace vocab {

// Turns --dir and --course into a folder and guards what commands do with it. TargetOfOptions
// settles the options into a target; reading commands get there through FolderToRead, which also
// follows a course to the folder its vocabulary is in. The other functions take a finished target:
// MayBuildInto and KeepsLearnersWords answer whether a build may go ahead, and MakeTargetFolder
// creates the folder. An empty course name in the target means that no course was given, and
// several functions choose their path by it.
std::optional<VocabularyTarget> TargetOfOptions(const ParsedOptions& options, std::string& usageError) {
  VocabularyTarget target;
  target.course = OptionValue(options, "course", "");
  const bool dirGiven = options.values.contains("dir");
  if (!options.values.contains("course")) {
    target.dir = OptionValue(options, "dir", ".");
    return target;
  }
  if (dirGiven) {
    usageError = "--dir and --course both name the folder: give one";
    return std::nullopt;
  }
  if (const std::string fault = storage::CourseNameFault(target.course); !fault.empty()) {
    usageError = "--course '" + target.course + "': " + fault;
    return std::nullopt;
  }
  const std::string home = storage::CoursesHomeOfThisRun();
  if (home.empty()) {
    usageError = "--course: no folder for courses: set HOME or XDG_DATA_HOME";
    return std::nullopt;
  }
  target.dir = storage::CourseFolder(home, target.course);
  return target;
}

// The home is looked up again because the target carries only the course's name. An empty result
// stands for failure, with the reason in error.
std::string VocabularyFolderToRead(const VocabularyTarget& target, std::string& error) {
  if (target.course.empty()) return target.dir;
  const std::string home = storage::CoursesHomeOfThisRun();
  const std::optional<storage::Course> course = storage::CourseAt(home, target.course);
  if (!course) {
    error = "no course " + target.course + " in " + home + " (kelvaron --courses lists them)";
    return {};
  }
  return course->vocabularyFolder;
}

std::optional<std::string> FolderToRead(std::span<const std::string_view> args, std::string_view command,
                                        std::string_view help, int& status) {
  // The options that take a value; the parser needs them to tell a value from an operand.
  constexpr std::array<std::string_view, 2> valued{"dir", "course"};
  const ParsedOptions options = ParseOptions(args, valued);
  // Comes before the operands and the folder are judged, so a request for help is not refused over
  // a course that is not there.
  if (const std::optional<int> answered = AnswerStandardOptions(options, command, help)) {
    status = *answered;
    return std::nullopt;
  }
  if (!options.operands.empty()) {
    status = UsageError(command, std::string(command) + " takes no operands");
    return std::nullopt;
  }
  std::string error;
  const std::optional<VocabularyTarget> target = TargetOfOptions(options, error);
  if (!target) {
    status = UsageError(command, error);
    return std::nullopt;
  }
  std::string dir = VocabularyFolderToRead(*target, error);
  if (dir.empty()) {
    std::fprintf(stderr, "%s: %s\n", kToolName.data(), error.c_str());
    // The command line itself was well formed, so this ends as a refusal and not as a usage error.
    status = kExitRefused;
    return std::nullopt;
  }
  return dir;
}

bool MayBuildInto(const VocabularyTarget& target) {
  if (target.course == storage::kSampleCourseName) {
    std::fprintf(stderr, "%s: course %s is the installed sample's; name your course otherwise; nothing written\n",
                 kToolName.data(), target.course.c_str());
    return false;
  }
  // Looks at the folder, not at the course name, so it also holds for a course folder given with
  // --dir. An empty record text lets the build go on.
  if (const std::string elsewhere = storage::ReadCourseRecord(target.dir); !elsewhere.empty()) {
    // Its learners' files were made for that vocabulary, not for one built here.
    std::fprintf(stderr, "%s: %s is the course of the vocabulary in %s; build it there with --dir %s; nothing written\n",
                 kToolName.data(), target.dir.c_str(), elsewhere.c_str(), elsewhere.c_str());
    return false;
  }
  return true;
}

bool MakeTargetFolder(const VocabularyTarget& target, std::string& error) {
  if (target.course.empty()) return MakeFolderIfMissing(target.dir, error);
  // The call gives 0 on success, otherwise an error number that IoErrorMessage puts into words.
  if (const int made = storage::MakePrivateFolders(target.dir); made != 0) {
    error = "cannot make folder " + target.dir + ": " + std::string(storage::IoErrorMessage(made));
    return false;
  }
  return true;
}

// Call this before the new word file is written: it compares the new list with the one still in
// the target folder.
bool KeepsLearnersWords(const VocabularyTarget& target, const std::vector<storage::WordRecord>& words, bool force) {
  const std::vector<Learner> learners = LearnersOf(target.dir, storage::CoursesHomeOfThisRun());
  if (learners.empty()) return true;
  std::string ignored;
  const std::optional<LoadedWords> old = LoadWordFile(target.dir, ignored);
  // Without an old word file that loads there are no earlier numbers to compare, so the build goes
  // on and the load error is dropped.
  if (!old) return true;
  const std::optional<MovedProgress> moved = ProgressMoved(learners, old->words, words);
  // No value here means that no learner's word moves to another number. Differences that remain
  // are only warned about.
  if (!moved) {
    // A spelling put right keeps its place, and the learners keep their progress with it.
    const std::vector<std::string> changed = ChangedWords(old->words, words);
    // Names three words at most; with five changed, the line after the loop reports 2 more.
    for (size_t k = 0; k < changed.size() && k < 3; ++k)
      std::fprintf(stderr, "%s: warning: %s, changed in place; the learners' progress stays with it\n",
                   kToolName.data(), changed[k].c_str());
    if (changed.size() > 3)
      std::fprintf(stderr, "%s: warning: %zu more words changed in place\n", kToolName.data(), changed.size() - 3);
    return true;
  }
  const std::string where = WhereLearnersAre(moved->learners);
  // Force changes only the outcome: the learners and the moved word are still named before the
  // build goes on.
  if (force) {
    std::fprintf(stderr, "%s: --force: the progress of these learners moves to other words: %s; %s\n",
                 kToolName.data(), where.c_str(), moved->word.c_str());
    return true;
  }
  std::fprintf(stderr,
               "%s: %s, which keep each word's progress by its number, but %s; "
               "add new words at the end of the list, or give --force to build it anyway; nothing written\n",
               kToolName.data(), where.c_str(), moved->word.c_str());
  return false;
}

}  // namespace vocab
