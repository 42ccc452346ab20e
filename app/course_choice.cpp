// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the course of a start, and making its folder.
#include "app/course_choice.h"

#include <unistd.h>

#include <algorithm>

#include "app/vocabulary_folder.h"
#include "platform/files/dos_files.h"
#include "storage/file_errors.h"
#include "storage/word_record.h"

namespace app {
namespace {

using storage::Course;

// Decides which course a start trains and where its vocabulary and its learners' files are.
// FactsOfThisRun gathers options, environment and folders into CourseFacts; ChooseCourse then
// decides from those facts alone, without touching the disk. ChooseCourseOfThisRun joins the two,
// names a new course and, if asked, makes its folder. A non-empty fault in the CourseChoice means
// that the start cannot go on. An empty vocabularyFolder stands for the current folder throughout.
const Course* CourseNamed(const CourseFacts& facts, std::string_view name) {
  for (const Course& course : facts.courses)
    if (course.name == name) return &course;
  // Null tells the caller that there is no such course. A course found is pointed to inside
  // facts.courses, so the pointer lasts as long as that vector is left alone.
  return nullptr;
}

// The sample's course: its learners in the home's "ostrel", the vocabulary
// wherever the sample is installed.
CourseChoice SampleCourse(const CourseFacts& facts, CourseSource source) {
  CourseChoice choice;
  choice.source = source;
  choice.vocabularyFolder = facts.sampleFolder;
  // Without a home the course keeps an empty name and folder, which later stops
  // ChooseCourseOfThisRun from making anything.
  if (facts.home.empty()) return choice;
  choice.courseName = std::string(storage::kSampleCourseName);
  choice.courseFolder = storage::CourseFolder(facts.home, choice.courseName);
  return choice;
}

// The course of a vocabulary folder of its own: the course whose record names
// it, also when it is the current folder, so that its learners are found from
// here as from elsewhere; else a new one. The current folder, writable and
// without a course, keeps its learners itself.
CourseChoice CourseOfFolder(const CourseFacts& facts, const std::string& folder, CourseSource source) {
  // The sample may also be reached through an option, the current folder or the environment; its
  // learners then still belong to the sample's course, and the source tells how it was reached.
  if (folder == facts.sampleFolder) return SampleCourse(facts, source);
  CourseChoice choice;
  choice.source = source;
  const bool current = folder == facts.currentFolder;
  choice.vocabularyFolder = current ? std::string() : folder;
  if (facts.home.empty()) return choice;
  for (const Course& course : facts.courses) {
    // Compares path texts, which works because FactsOfThisRun has resolved both sides to real
    // paths.
    if (course.vocabularyFolder != folder) continue;
    choice.courseName = course.name;
    choice.courseFolder = course.folder;
    // A course built in the home is its own vocabulary folder.
    if (!course.ownVocabulary) choice.besideFolder = folder;
    return choice;
  }
  // Reached when no course records this folder. The empty course name then means that the
  // learners' files lie beside the vocabulary.
  if (current && facts.currentWritable) return choice;
  // A current folder that is not writable gets a new course too, but no besideFolder.
  if (!current) choice.besideFolder = folder;
  // The name is left open because finding a free one needs the home's folder;
  // ChooseCourseOfThisRun fills it in.
  choice.newCourse = true;
  return choice;
}

CourseChoice Fault(std::string why) {
  CourseChoice choice;
  choice.fault = std::move(why);
  return choice;
}

}  // namespace

// Tries the sources in order of rank and returns at the first that applies: --course,
// --vocabulary, the current folder, the environment, the only course, the sample. An explicit
// option that cannot be met is a fault and does not fall through to a lower source.
CourseChoice ChooseCourse(const CourseFacts& facts) {
  if (!facts.courseOption.empty()) {
    if (facts.home.empty()) return Fault("no folder for courses: set HOME or XDG_DATA_HOME");
    const Course* course = CourseNamed(facts, facts.courseOption);
    // The sample's name works even before its course exists in the home. A course of that name
    // with a vocabulary of its own takes precedence and goes through the ordinary path below.
    if (facts.courseOption == storage::kSampleCourseName && !facts.sampleFolder.empty() &&
        (course == nullptr || !course->ownVocabulary))
      return SampleCourse(facts, CourseSource::Named);
    if (course == nullptr)
      return Fault("no course " + facts.courseOption + " in " + facts.home + " (kelvaron --courses lists them)");
    if (!course->hasVocabulary)
      return Fault("course " + course->name + ": no vocabulary (KELDATA.KV3) in " + course->vocabularyFolder);
    CourseChoice choice;
    choice.source = CourseSource::Named;
    choice.vocabularyFolder = course->vocabularyFolder;
    choice.courseName = course->name;
    choice.courseFolder = course->folder;
    return choice;
  }
  if (!facts.vocabularyOption.empty()) {
    if (!facts.vocabularyOptionHoldsWords) return Fault(facts.vocabularyOption + ": no vocabulary (KELDATA.KV3) there");
    return CourseOfFolder(facts, facts.vocabularyOption, CourseSource::VocabularyOption);
  }
  if (facts.currentHoldsWords) return CourseOfFolder(facts, facts.currentFolder, CourseSource::CurrentFolder);
  // Filled when the variable's folder holds a vocabulary, so a variable that points elsewhere is
  // passed over and the home's courses are tried.
  if (!facts.fromEnvironment.empty()) return CourseOfFolder(facts, facts.fromEnvironment, CourseSource::Environment);

  std::vector<const Course*> usable;
  // Courses without a vocabulary do not count: one usable course among three is still the only
  // course.
  for (const Course& course : facts.courses)
    if (course.hasVocabulary) usable.push_back(&course);
  if (usable.size() == 1) {
    const Course& only = *usable.front();
    if (only.name == storage::kSampleCourseName && !facts.sampleFolder.empty())
      return SampleCourse(facts, CourseSource::OnlyCourse);
    CourseChoice choice;
    choice.source = CourseSource::OnlyCourse;
    choice.vocabularyFolder = only.vocabularyFolder;
    choice.courseName = only.name;
    choice.courseFolder = only.folder;
    return choice;
  }
  // Stands before the test for several courses, so with the sample installed two usable courses
  // lead to the sample, and the request to name one appears when there is no sample.
  if (!facts.sampleFolder.empty()) return SampleCourse(facts, CourseSource::Sample);
  if (usable.size() > 1) {
    std::string names;
    for (size_t k = 0; k < usable.size(); ++k) names += (k == 0 ? "" : ", ") + usable[k]->name;
    return Fault("the courses " + names + " are in " + facts.home + ": name one with --course NAME");
  }
  // The default choice has source Nothing and no fault: the start goes on in the current folder
  // and fails there when it opens the vocabulary.
  return {};
}

CourseFacts FactsOfThisRun(const std::string& courseOption, const std::string& vocabularyOption) {
  CourseFacts facts;
  facts.courseOption = courseOption;
  const VocabularyPlaces places = PlacesOfThisRun();
  // An empty folder means that the place is not set, so it is ruled out before the file check.
  const auto holdsWords = [](const std::string& folder) {
    return !folder.empty() && platform::FolderHoldsFile(folder, storage::kWordFileName);
  };
  if (!vocabularyOption.empty()) {
    facts.vocabularyOptionHoldsWords = holdsWords(vocabularyOption);
    // Resolved when it holds a vocabulary, for comparison with the courses; otherwise left as
    // typed, so that the fault shows the user's own words.
    facts.vocabularyOption = facts.vocabularyOptionHoldsWords ? storage::RealFolder(vocabularyOption) : vocabularyOption;
  }
  facts.currentFolder = storage::RealFolder(".");
  facts.currentHoldsWords = platform::FindFile(storage::kWordFileName);
  // Creating files in a folder takes both write and search permission.
  facts.currentWritable = access(".", W_OK | X_OK) == 0;
  if (holdsWords(places.fromEnvironment)) facts.fromEnvironment = storage::RealFolder(places.fromEnvironment);
  // The installed sample goes before the configured one; the first that holds a vocabulary ends
  // the search.
  for (const std::string* folder : {&places.installedSample, &places.configuredSample}) {
    if (holdsWords(*folder)) {
      facts.sampleFolder = storage::RealFolder(*folder);
      break;
    }
  }
  facts.home = storage::CoursesHomeOfThisRun();
  facts.courses = storage::CoursesIn(facts.home);
  // CourseOfFolder compares these with resolved folders, so a course recorded through a symbolic
  // link would otherwise be missed and a second one started.
  for (Course& course : facts.courses) course.vocabularyFolder = storage::RealFolder(course.vocabularyFolder);
  return facts;
}

CourseChoice ChooseCourseOfThisRun(const std::string& courseOption, const std::string& vocabularyOption, bool make) {
  const CourseFacts facts = FactsOfThisRun(courseOption, vocabularyOption);
  CourseChoice choice = ChooseCourse(facts);
  // Leaves before naming or making anything, so a faulty choice does not touch the disk.
  if (!choice.fault.empty()) return choice;
  if (choice.newCourse) {
    choice.courseName = storage::FreeCourseName(facts.home, choice.vocabularyFolder.empty() ? facts.currentFolder
                                                                                         : choice.vocabularyFolder);
    choice.courseFolder = storage::CourseFolder(facts.home, choice.courseName);
  }
  // An empty courseFolder means that the learners live beside the vocabulary or that no home is
  // known. With make false, a new course has its name and folder path filled in but nothing is
  // created.
  if (!make || choice.courseFolder.empty()) return choice;
  const std::string vocabulary = choice.vocabularyFolder.empty() ? facts.currentFolder : choice.vocabularyFolder;
  // A course built in the home holds its vocabulary itself and needs no record.
  const int made = storage::RealFolder(vocabulary) == storage::RealFolder(choice.courseFolder) ? storage::MakePrivateFolders(choice.courseFolder)
                                                     : storage::MakeCourse(choice.courseFolder, vocabulary);
  // Zero is success, other values are codes for IoErrorMessage. This step runs for existing
  // courses as well as new ones, so a failure there is also a fault.
  if (made != 0)
    choice.fault = "cannot make the folder of course " + choice.courseName + ", " + choice.courseFolder + ": " +
                   std::string(storage::IoErrorMessage(made));
  return choice;
}

void UseCourseVocabulary(const CourseChoice& choice) { UseVocabularyFolder(choice.vocabularyFolder); }

// Ask after ChooseCourseOfThisRun: ChooseCourse alone leaves a new course unnamed, and it would be
// shown as a plain vocabulary folder.
std::string CourseShown(const CourseChoice& choice) {
  if (!choice.courseName.empty()) return "course " + choice.courseName;
  return "the vocabulary in " + (choice.vocabularyFolder.empty() ? storage::RealFolder(".") : choice.vocabularyFolder);
}

std::string CourseWhereLine(const CourseChoice& choice) {
  const std::string vocabulary = choice.vocabularyFolder.empty() ? storage::RealFolder(".") : choice.vocabularyFolder;
  if (choice.courseName.empty()) return "the vocabulary in " + vocabulary + ", its learners beside it";
  return "course " + choice.courseName + ", its vocabulary in " + vocabulary;
}

}  // namespace app
