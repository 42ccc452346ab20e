// SPDX-License-Identifier: GPL-3.0-or-later
// Which course a start trains: the one named, the course of the vocabulary
// named, the current folder's vocabulary, the only course of the home, or the
// sample's; and where its vocabulary and its learners' files are.
#pragma once

#include <string>
#include <vector>

#include "storage/course.h"

namespace app {

// Where the course came from.
enum class CourseSource {
  Named,             // --course NAME
  VocabularyOption,  // --vocabulary DIR
  CurrentFolder,     // the current folder holds a vocabulary
  Environment,       // KELVARON_VOCABULARY
  OnlyCourse,        // the one course of the home
  Sample,            // the installed sample
  Nothing,           // no vocabulary anywhere: the current folder, whose failure says so
};

// What a start knows when it chooses. Folders are real paths.
struct CourseFacts {
  std::string courseOption;      // --course NAME; empty when not given
  std::string vocabularyOption;  // --vocabulary DIR; empty when not given
  bool vocabularyOptionHoldsWords = false;
  std::string currentFolder;
  bool currentHoldsWords = false;
  bool currentWritable = true;
  std::string fromEnvironment;  // KELVARON_VOCABULARY when it holds a vocabulary, else empty
  std::string sampleFolder;     // the installed sample found, else empty
  std::string home;             // the courses home; empty when unknown
  std::vector<storage::Course> courses;  // the home's courses, vocabulary folders as real paths
};

struct CourseChoice {
  CourseSource source = CourseSource::Nothing;
  std::string vocabularyFolder;  // empty: the current folder
  // The course the learners' files live in, and its folder; both empty when
  // they live beside the vocabulary of the current folder (or no home is known).
  std::string courseName;
  std::string courseFolder;
  bool newCourse = false;  // the course is still to be named and made for vocabularyFolder
  // A vocabulary from another folder whose own learners' files lie beside it:
  // they keep them there.
  std::string besideFolder;
  std::string fault;  // the start cannot go on: why (one line)
};

// The choice by the facts alone.
CourseChoice ChooseCourse(const CourseFacts& facts);

// The facts of this run: the options, the environment, the folders.
CourseFacts FactsOfThisRun(const std::string& courseOption, const std::string& vocabularyOption);

// The choice of this run, with a new course named (FreeCourseName). `make`
// makes the course folder and its record; a failure to do so is the fault.
CourseChoice ChooseCourseOfThisRun(const std::string& courseOption, const std::string& vocabularyOption, bool make);

// Sends the vocabulary files to the chosen folder.
void UseCourseVocabulary(const CourseChoice& choice);

// How the course is named in messages: "course german", or "the vocabulary in
// FOLDER" for a vocabulary whose learners live beside it.
std::string CourseShown(const CourseChoice& choice);

// What --where says of the course beside the folder: "course german, its
// vocabulary in FOLDER".
std::string CourseWhereLine(const CourseChoice& choice);

}  // namespace app
