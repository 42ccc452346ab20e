// SPDX-License-Identifier: GPL-3.0-or-later
// Listing the courses with their learners.
#include "app/course_list.h"

#include <fstream>
#include <optional>

#include "app/vocabulary_folder.h"
#include "platform/files/dos_files.h"
#include "platform/text/cp437.h"
#include "platform/text/text.h"
#include "report/calendar.h"
#include "report/history_scores.h"
#include "storage/word_record.h"

namespace app {
namespace {

// The date of the last lesson the history log at `path` records.
std::optional<report::LogDate> LastLessonIn(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // Opened as binary, with the carriage return removed below, so CRLF logs read the same on each
  // platform. A log that cannot be opened yields no lines, and the reader's initial lastLesson is
  // returned.
  std::ifstream in(path, std::ios::binary);
  report::HistoryLessonReader reader;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Score and mark are there because Read wants them; what counts is the date that the reader
    // keeps from line to line.
    report::LessonScore score;
    report::LogMark mark;
    reader.Read(line, score, mark);
  }
  return reader.lastLesson;
}

// Reads two files of the learner: NAMEl.kv3 for session and word count, NAMEh.kv3 for the last
// date.
std::string LearnerLine(const std::string& folder, const std::string& learner) {
  std::string line = "  " + learner;
  // Pads to column 12, counting the indent: "  anna" is 6 long and gets 6 spaces. A longer name
  // still gets one space, so it does not run into the text.
  line.append(line.size() < 12 ? 12 - line.size() : 1, ' ');
  const std::optional<storage::LessonFileHeader> header =
      storage::LessonHeaderAt(storage::FileInFolder(folder, learner + "l.kv3"));
  // An unreadable file is told in the learner's own line, and the listing goes on with the others.
  if (!header) return line + "lesson file unreadable";
  line += "session " + std::to_string(header->Session) + ", " + std::to_string(header->TotalWords) + " words, ";
  const std::optional<report::LogDate> last = LastLessonIn(storage::FileInFolder(folder, learner + "h.kv3"));
  line += last ? "last lesson " + report::IsoDateText(*last) : std::string("no lesson yet");
  return line;
}

}  // namespace

// Starts from the home's courses and works the installed sample in, so the sample is listed even
// before anyone has trained on it.
std::vector<storage::Course> CoursesOfThisRun() {
  const std::string home = storage::CoursesHomeOfThisRun();
  std::vector<storage::Course> courses = storage::CoursesIn(home);
  const VocabularyPlaces places = PlacesOfThisRun();
  for (const std::string* folder : {&places.installedSample, &places.configuredSample}) {
    if (folder->empty() || !platform::FolderHoldsFile(*folder, storage::kWordFileName)) continue;
    storage::Course* sample = nullptr;
    for (storage::Course& course : courses)
      if (course.name == storage::kSampleCourseName) sample = &course;
    if (sample == nullptr) {
      courses.insert(courses.begin(), storage::Course{});
      // Taken after the insertion, which may move the elements and would leave an earlier pointer
      // dangling.
      sample = &courses.front();
      sample->name = std::string(storage::kSampleCourseName);
      // Without a home the folder stays empty, and CourseListing then looks for no learners.
      sample->folder = home.empty() ? std::string() : storage::CourseFolder(home, sample->name);
    }
    // The sample's course trains the sample wherever it is installed now.
    if (!sample->ownVocabulary) {
      sample->vocabularyFolder = storage::RealFolder(*folder);
      sample->hasVocabulary = true;
    }
    // The first place that holds a vocabulary settles it; the configured sample is not looked at
    // after an installed one.
    break;
  }
  return courses;
}

std::string CourseListing(const std::vector<storage::Course>& courses) {
  std::string text;
  for (const storage::Course& course : courses) {
    std::string line = course.name;
    line.append(line.size() < 10 ? 10 - line.size() : 1, ' ');
    // A header that cannot be read gives the same empty optional as a course without a vocabulary,
    // so both print as "no vocabulary in".
    const std::optional<storage::WordFileHeader> header =
        course.hasVocabulary ? storage::VocabularyHeaderIn(course.vocabularyFolder) : std::nullopt;
    if (header) {
      // The name is stored in code page 437, so it is trimmed and then converted for a UTF-8
      // terminal.
      line += platform::Cp437ToUtf8(platform::TrimTrailing(platform::TrimLeading(header->LanguageName))) + ", " +
              std::to_string(header->WordCount) + " words, " + course.vocabularyFolder;
    } else {
      line += "no vocabulary in " + course.vocabularyFolder;
    }
    text += line + "\n";
    // An empty folder is answered with an empty list here, and the course shows "no learners yet".
    const std::vector<std::string> learners =
        course.folder.empty() ? std::vector<std::string>{} : storage::LearnerNamesIn(course.folder);
    for (const std::string& learner : learners) text += LearnerLine(course.folder, learner) + "\n";
    if (learners.empty()) text += "  no learners yet\n";
  }
  return text;
}

// The result serves as exit status. The listing goes to out and remarks to err, so redirected
// output holds nothing but courses.
int PrintCourses(std::ostream& out, std::ostream& err) {
  const std::vector<storage::Course> courses = CoursesOfThisRun();
  // Both conditions are needed: with an installed sample the list is not empty even without a
  // home, and it is still printed. A known home without courses is no failure: a hint goes to err
  // and the result is 0.
  if (courses.empty() && storage::CoursesHomeOfThisRun().empty()) {
    err << "kelvaron: no folder for courses: set HOME or XDG_DATA_HOME\n";
    return 1;
  }
  out << CourseListing(courses);
  if (courses.empty()) err << "kelvaron: no courses yet in " << storage::CoursesHomeOfThisRun()
                           << " (make one with kelvaron-vocab build LIST --course NAME)\n";
  return 0;
}

}  // namespace app
