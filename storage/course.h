// SPDX-License-Identifier: GPL-3.0-or-later
// Courses: a lesson file counts on its vocabulary by word number alone, so
// each vocabulary keeps its learners in a folder of its own, its course. The
// courses live in the courses home ($XDG_DATA_HOME/kelvaron); a course folder
// holds its vocabulary, or a small record naming the folder that does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace storage {

// The record of a course whose vocabulary lives elsewhere: one line, the
// vocabulary folder's absolute path.
inline constexpr std::string_view kCourseRecordName = "COURSE.KV3";
// The installed sample's course.
inline constexpr std::string_view kSampleCourseName = "ostrel";

// $XDG_DATA_HOME/kelvaron when XDG_DATA_HOME names an absolute folder, else
// $HOME/.local/share/kelvaron; empty when neither is known. The arguments are
// the variables' values, null when unset.
std::string CoursesHome(const char* xdgDataHome, const char* home);
std::string CoursesHomeOfThisRun();

// Why `name` cannot name a course ("" when it can): a course is one folder of
// the home, so its name is one path component that is neither hidden nor
// taken for an option.
std::string CourseNameFault(std::string_view name);

struct Course {
  std::string name;
  std::string folder;            // the course folder: its learners' files
  std::string vocabularyFolder;  // the course folder itself, or the one its record names
  bool ownVocabulary = false;    // the vocabulary is in the course folder
  bool hasVocabulary = false;    // the vocabulary folder holds KELDATA.KV3
};

// The course folder of `name` in `home`.
std::string CourseFolder(const std::string& home, std::string_view name);

// The course in `folder`: one that holds a vocabulary or a record; nullopt
// for any other folder.
std::optional<Course> CourseAt(const std::string& home, std::string_view name);

// Every course of the home, by name.
std::vector<Course> CoursesIn(const std::string& home);

// The vocabulary folder a course's record names; empty without a record.
std::string ReadCourseRecord(const std::string& courseFolder);

// Makes the course folder (and the home above it) private to the user, and
// writes its record whole unless it names `vocabularyFolder` already. Returns
// 0 or the result number of the failure.
[[nodiscard]] int MakeCourse(const std::string& courseFolder, const std::string& vocabularyFolder);

// mkdir -p, each new folder 0700. Returns 0 or the result number.
[[nodiscard]] int MakePrivateFolders(const std::string& path);

// The absolute path of a folder with links and "." resolved; the path as
// given when it cannot be resolved.
std::string RealFolder(const std::string& folder);

// The course of `home` whose record names `vocabularyFolder` (compared as real
// folders); nullopt when none does.
std::optional<Course> CourseOfVocabulary(const std::string& home, const std::string& vocabularyFolder);

// A name for a new course of `vocabularyFolder`: the folder's own name made a
// course name (lower case, unsafe characters as "-"), with "-2", "-3", ...
// until no entry of the home has it.
std::string FreeCourseName(const std::string& home, const std::string& vocabularyFolder);

// The path of the entry of `folder` that DOS takes for `name` (any letter
// case, an exact spelling first); empty when there is none.
std::string FileInFolder(const std::string& folder, std::string_view name);

// The learners with a lesson file (NAME + "l.kv3", any letter case, NAME of
// 1 to 7 characters) in `folder`, as their files spell them, in alphabetical
// order regardless of case.
std::vector<std::string> LearnerNamesIn(const std::string& folder);

// The header of the vocabulary in `folder`, or of the lesson file at `path`,
// read from its first block; nullopt when it cannot be read whole. Only the
// courses' listings and checks read them so: the trainer's own reads check
// the whole file.
std::optional<WordFileHeader> VocabularyHeaderIn(const std::string& folder);
std::optional<LessonFileHeader> LessonHeaderAt(const std::string& path);

}  // namespace storage
