// SPDX-License-Identifier: GPL-3.0-or-later
// Sign-in: the user's name and drive, the names of the two personal files, and a
// new user's lesson file.
#pragma once

#include <string>
#include <string_view>

#include "session/session.h"

namespace app {

inline constexpr size_t kFileNameCapacity = 30;

struct PersonalFileNames {
  std::string lessonFile;   // e.g. "b:abcl.kv3"
  std::string historyFile;  // e.g. "b:abch.kv3"
};

// "noname" stands in for an empty name; a drive above the blank is put in front
// with ":"; both names are cut to 30 characters.
PersonalFileNames FormFileNames(std::string_view name, std::string_view drive);

// How the sign-in form is shown: under the banner at first, on a cleared
// screen afterwards, or not at all for a name from the command line.
enum class SignInForm { UnderBanner, OnClearedScreen, NameGiven };

// Shows the sign-in form, forms the file names and has CreateLessonFile build
// the lesson file of a new user. An existing user's file gets the words the
// vocabulary has gained since it was made (logged as one history line); a
// vocabulary shorter than the file ends the program with a file error. Sets
// the session's userName, lessonDrive, lessonFileName and historyFileName, or
// quitRequested. `message` is shown once on the form's message line (empty for
// none); a learner in use on another terminal leaves the one for the next form.
void SignIn(session::Session& s, SignInForm shown, std::string& message);

}  // namespace app
