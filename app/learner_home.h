// SPDX-License-Identifier: GPL-3.0-or-later
// Where a learner's own files live: in the folder of the course being trained,
// beside a vocabulary of the current folder, or on the drive given.
#pragma once

#include <string>
#include <string_view>

#include "app/sign_in.h"

namespace app {

// Where a course keeps its learners' files.
struct LearnerPlace {
  std::string courseFolder;  // empty: the current folder
  // A vocabulary folder whose own learners' files lie beside it; a learner
  // whose lesson file is there keeps it there. Empty for none.
  std::string besideFolder;
};

// Routes the learner's files (the names sign-in formed) to the course folder,
// unless there is none, the names carry a drive (whose folder holds them), or
// the lesson file lies beside the vocabulary already. Returns the folder the
// files are in, "" for the current folder.
std::string PlaceLearnerFiles(const PersonalFileNames& names, const LearnerPlace& place);

// The full path of the folder holding a learner's files as they are placed now
// (without the closing "/"); empty when the drive cannot be used.
std::string LearnerFolderShown(const PersonalFileNames& names);

}  // namespace app
