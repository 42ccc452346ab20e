// SPDX-License-Identifier: GPL-3.0-or-later
// How a start chooses its course: the one named, the course of the vocabulary
// named, the current folder's vocabulary, the only course, the sample's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/course_choice.h"

namespace {

using app::CourseSource;

// A course that holds its own vocabulary, so the course folder and the vocabulary folder are the
// same path.
storage::Course Own(const std::string& name) {
  const std::string folder = "/h/kelvaron/" + name;
  return {name, folder, folder, true, true};
}
// A course that only records where its vocabulary lies. With present false that folder no longer
// holds one, as after it was moved or deleted.
storage::Course Recorded(const std::string& name, const std::string& vocabulary, bool present = true) {
  return {name, "/h/kelvaron/" + name, vocabulary, false, present};
}

// One start: the facts found on the machine and the choice expected from them. The defaults let a
// row end as soon as the rest is empty or false.
struct Case {
  const char* what;
  app::CourseFacts facts;
  CourseSource source;
  std::string vocabulary{};  // "" the current folder
  std::string course{};      // "" learners beside the vocabulary of the current folder
  bool newCourse = false;
  std::string beside{};
  // Comparing a part leaves the rest of the wording free.
  std::string fault{};  // a part of it; empty when the start goes on
};

// The common ground of the rows: a current folder without a vocabulary, an installed sample, a
// home and two courses. Having two matters, because one course alone would be chosen as the only
// one. Unchanged, these facts lead to the sample.
app::CourseFacts Facts() {
  app::CourseFacts facts;
  facts.currentFolder = "/w";
  facts.sampleFolder = "/usr/share/kelvaron/ostrel";
  facts.home = "/h/kelvaron";
  facts.courses = {Own("german"), Recorded("words", "/v/words")};
  return facts;
}

// Each row changes its own fresh copy, so no change reaches another row. It is a template because
// every lambda has a type of its own.
template <class Change>
app::CourseFacts FactsWith(Change change) {
  app::CourseFacts facts = Facts();
  change(facts);
  return facts;
}

TEST(CourseChoice, AStartChoosesItsCourse) {
  // Declared before the table because some rows capture it by reference and use it while the table
  // is built.
  const std::string sample = "/usr/share/kelvaron/ostrel";
  // The rows go roughly from the strongest claim to the weakest: a course or a vocabulary named on
  // the command line beats the current folder, and the only course or the sample serves when
  // nothing else is given. A vocabulary is matched to a course by its folder: "/v/words" finds the
  // course words, while "/v/new" fits none and asks for a new one. For the sample's course the
  // installed folder is used even where the course records another path, such as "/old/ostrel". A
  // course whose vocabulary is gone does not count towards the only one.
  const std::vector<Case> cases = {
      {"a course named", FactsWith([](auto& f) { f.courseOption = "german"; }), CourseSource::Named,
       "/h/kelvaron/german", "german"},
      {"a course named wins over the current folder's vocabulary",
       FactsWith([](auto& f) { f.courseOption = "words"; f.currentHoldsWords = true; }), CourseSource::Named,
       "/v/words", "words"},
      {"the sample's course before its folder is made", FactsWith([](auto& f) { f.courseOption = "ostrel"; }),
       CourseSource::Named, sample, "ostrel"},
      {"no such course", FactsWith([](auto& f) { f.courseOption = "nope"; }), CourseSource::Nothing, "", "", false, "",
       "no course nope in /h/kelvaron"},
      {"a course whose vocabulary is gone",
       FactsWith([](auto& f) { f.courseOption = "gone"; f.courses.push_back(Recorded("gone", "/v/gone", false)); }),
       CourseSource::Nothing, "", "", false, "", "no vocabulary (KELDATA.KV3) in /v/gone"},
      {"a course without a home", FactsWith([](auto& f) { f.courseOption = "german"; f.home.clear(); }),
       CourseSource::Nothing, "", "", false, "", "set HOME or XDG_DATA_HOME"},
      {"a vocabulary named, with its course",
       FactsWith([](auto& f) { f.vocabularyOption = "/v/words"; f.vocabularyOptionHoldsWords = true; }),
       CourseSource::VocabularyOption, "/v/words", "words", false, "/v/words"},
      {"a vocabulary named without a course yet",
       FactsWith([](auto& f) { f.vocabularyOption = "/v/new"; f.vocabularyOptionHoldsWords = true; f.currentHoldsWords = true; }),
       CourseSource::VocabularyOption, "/v/new", "", true, "/v/new"},
      {"a vocabulary named that is none", FactsWith([](auto& f) { f.vocabularyOption = "/v/none"; }),
       CourseSource::Nothing, "", "", false, "", "/v/none: no vocabulary"},
      {"a vocabulary named that is the current folder",
       FactsWith([](auto& f) { f.vocabularyOption = "/w"; f.vocabularyOptionHoldsWords = true; f.currentHoldsWords = true; }),
       CourseSource::VocabularyOption, "", ""},
      {"the course built in the home, named as a vocabulary",
       FactsWith([](auto& f) { f.vocabularyOption = "/h/kelvaron/german"; f.vocabularyOptionHoldsWords = true; }),
       CourseSource::VocabularyOption, "/h/kelvaron/german", "german"},
      {"the current folder's vocabulary keeps its learners", FactsWith([](auto& f) { f.currentHoldsWords = true; }),
       CourseSource::CurrentFolder, "", ""},
      {"the current folder's vocabulary with a course in the home: its learners beside it or in the course",
       FactsWith([](auto& f) { f.currentFolder = "/v/words"; f.currentHoldsWords = true; }),
       CourseSource::CurrentFolder, "", "words", false, "/v/words"},
      {"a course built in the home as the current folder",
       FactsWith([](auto& f) { f.currentFolder = "/h/kelvaron/german"; f.currentHoldsWords = true; }),
       CourseSource::CurrentFolder, "", "german"},
      {"a read-only current folder gets a course",
       FactsWith([](auto& f) { f.currentHoldsWords = true; f.currentWritable = false; }), CourseSource::CurrentFolder,
       "", "", true},
      {"the installed sample as the current folder",
       FactsWith([&](auto& f) { f.currentFolder = sample; f.currentHoldsWords = true; f.currentWritable = false; }),
       CourseSource::CurrentFolder, sample, "ostrel"},
      {"KELVARON_VOCABULARY with its course", FactsWith([](auto& f) { f.fromEnvironment = "/v/words"; }),
       CourseSource::Environment, "/v/words", "words", false, "/v/words"},
      {"KELVARON_VOCABULARY naming the sample", FactsWith([&](auto& f) { f.fromEnvironment = sample; }),
       CourseSource::Environment, sample, "ostrel"},
      {"KELVARON_VOCABULARY without a home keeps the learners here",
       FactsWith([](auto& f) { f.fromEnvironment = "/v/words"; f.home.clear(); f.courses.clear(); }),
       CourseSource::Environment, "/v/words", ""},
      {"the only course", FactsWith([](auto& f) { f.courses = {Own("german")}; }), CourseSource::OnlyCourse,
       "/h/kelvaron/german", "german"},
      {"the only course whose vocabulary is there",
       FactsWith([](auto& f) { f.courses.push_back(Recorded("gone", "/v/gone", false)); f.courses.erase(f.courses.begin()); }),
       CourseSource::OnlyCourse, "/v/words", "words"},
      {"the only course is the sample's", FactsWith([](auto& f) { f.courses = {Recorded("ostrel", "/old/ostrel")}; }),
       CourseSource::OnlyCourse, sample, "ostrel"},
      {"several courses: the sample's", Facts(), CourseSource::Sample, sample, "ostrel"},
      {"no course: the sample's", FactsWith([](auto& f) { f.courses.clear(); }), CourseSource::Sample, sample,
       "ostrel"},
      {"several courses and no sample", FactsWith([](auto& f) { f.sampleFolder.clear(); }), CourseSource::Nothing, "",
       "", false, "", "the courses german, words are in /h/kelvaron: name one with --course NAME"},
      {"nothing at all: the current folder says so",
       FactsWith([](auto& f) { f.sampleFolder.clear(); f.courses.clear(); }), CourseSource::Nothing, "", ""},
  };
  for (const Case& c : cases) {
    const app::CourseChoice choice = app::ChooseCourse(c.facts);
    // A row with a fault is done once its text is found; the other fields are compared only for
    // starts that go on.
    if (!c.fault.empty()) {
      EXPECT_NE(choice.fault.find(c.fault), std::string::npos) << c.what << ": " << choice.fault;
      continue;
    }
    // The last row also comes here: with no course and no sample the source is Nothing but there
    // is no fault, as the current folder is left to report it.
    EXPECT_EQ(choice.fault, "") << c.what;
    EXPECT_EQ(choice.source, c.source) << c.what;
    // Empty stands for the current folder, so a vocabulary option that names the current folder
    // gives the same result as starting in it.
    EXPECT_EQ(choice.vocabularyFolder, c.vocabulary) << c.what;
    EXPECT_EQ(choice.courseName, c.course) << c.what;
    // The course folder follows from the name: german gives "/h/kelvaron/german". Without a name
    // it must be empty, also when a new course is asked for, since the choice leaves that one
    // unnamed.
    EXPECT_EQ(choice.courseFolder, c.course.empty() ? "" : "/h/kelvaron/" + c.course) << c.what;
    EXPECT_EQ(choice.newCourse, c.newCourse) << c.what;
    // Set where learners may also lie beside a vocabulary outside the home, as for "/v/words" and
    // "/v/new". It stays empty for a course built in the home, for the sample, and for a course
    // chosen by name.
    EXPECT_EQ(choice.besideFolder, c.beside) << c.what;
  }
}

}  // namespace
