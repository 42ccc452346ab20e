// SPDX-License-Identifier: GPL-3.0-or-later
// The places a vocabulary is looked for beside the current folder: the folder
// KELVARON_VOCABULARY names and the installed sample (course_choice.h chooses).
#pragma once

#include <string>
#include <vector>

namespace app {

// The folders tried after the current one, in order.
struct VocabularyPlaces {
  std::string fromEnvironment;  // KELVARON_VOCABULARY; empty when unset
  std::string installedSample;  // beside the program's folder, then the configured one
  std::string configuredSample;
};

// The places of this run: the environment and the program's own location.
VocabularyPlaces PlacesOfThisRun();

// Sends the three vocabulary files to `folder` in the file layer (empty: the
// current folder). The learner's own files stay where sign-in puts them.
void UseVocabularyFolder(const std::string& folder);

}  // namespace app
