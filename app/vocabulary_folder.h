// SPDX-License-Identifier: GPL-3.0-or-later
// Where the vocabulary is read from: the current folder when it holds one,
// else the folder named by KELVARON_VOCABULARY, else the installed sample.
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

// The folder to read the vocabulary from: empty for the current folder, which
// wins whenever it holds KELDATA.KV3 (and stays the answer when no place does,
// so that the failure names the current folder).
std::string ChooseVocabularyFolder(const VocabularyPlaces& places);

// Sends the three vocabulary files to `folder` in the file layer (empty: the
// current folder). The learner's own files stay where sign-in puts them.
void UseVocabularyFolder(const std::string& folder);

}  // namespace app
