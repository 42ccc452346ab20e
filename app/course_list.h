// SPDX-License-Identifier: GPL-3.0-or-later
// kelvaron --courses: each course with its language, its words and its
// learners, each learner with the session reached and the last lesson's date.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "storage/course.h"

namespace app {

// The courses of the home, and the sample's when it is installed and has no
// folder in the home yet.
std::vector<storage::Course> CoursesOfThisRun();

// The listing of `courses`: a line for each course ("german  German, 412
// words, FOLDER"), then one for each of its learners ("  anna  session 3, last
// lesson 01/02/2027").
std::string CourseListing(const std::vector<storage::Course>& courses);

// Prints the listing of this run's courses; returns the exit status (1, with
// a line on `err`, when there is no home for courses and no sample).
int PrintCourses(std::ostream& out, std::ostream& err);

}  // namespace app
