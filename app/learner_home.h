// SPDX-License-Identifier: GPL-3.0-or-later
// Where a learner's own files live: beside a vocabulary of the current folder,
// else in the learners' home folder ($XDG_DATA_HOME/kelvaron).
#pragma once

#include <string>
#include <string_view>

#include "app/sign_in.h"

namespace app {

// The learners' home folder for a run whose vocabulary is read from
// `vocabularyFolder` (empty: the current folder, whose learners stay there and
// get no home). `xdgDataHome` and `home` are the variables' values (null when
// unset): XDG_DATA_HOME when it names an absolute folder, else HOME's
// .local/share, with kelvaron under it. Empty when neither is known.
std::string LearnerHome(std::string_view vocabularyFolder, const char* xdgDataHome, const char* home);
// The same from this run's environment.
std::string LearnerHomeOfThisRun(std::string_view vocabularyFolder);

// Routes the learner's files (the names sign-in formed) to `learnerHome`,
// unless there is no home, the names carry a drive (whose folder holds them),
// or the current folder already holds the lesson file (its learner keeps using
// it there). `makeHome` makes the folder when it is missing (its parents too).
// Returns the folder the files are in, "" for the current folder.
std::string PlaceLearnerFiles(const PersonalFileNames& names, const std::string& learnerHome, bool makeHome);

// The full path of the folder holding a learner's files as they are placed now
// (without the closing "/"); empty when the drive cannot be used.
std::string LearnerFolderShown(const PersonalFileNames& names);

}  // namespace app
