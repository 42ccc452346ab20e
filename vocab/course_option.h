// SPDX-License-Identifier: GPL-3.0-or-later
// --course NAME: the vocabulary folder of a course in the courses home
// ($XDG_DATA_HOME/kelvaron/NAME), where its learners' files live beside it;
// and the learners a rebuild must keep their words for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/word_record.h"
#include "vocab/options.h"

namespace vocab {

// The folder a command works on: --dir DIR, the folder of --course NAME, or
// the current folder; `course` is the course's name when one was given.
struct VocabularyTarget {
  std::string dir;
  std::string course;
};

// The target of the options, or nullopt with the usage error (both options
// given, a name that is no course name, no home for courses).
std::optional<VocabularyTarget> TargetOfOptions(const ParsedOptions& options, std::string& usageError);

// The folder check and export read the vocabulary in: the target's folder, or
// for a course the folder its record names (the course's own when it holds
// the vocabulary itself). Empty, with the error, for a course that is not there.
std::string VocabularyFolderToRead(const VocabularyTarget& target, std::string& error);

// The folder a command that only reads the vocabulary (check, export) works on,
// from its command line: --dir DIR, --course NAME or the current folder, and no
// operands. Nullopt when the command ends here, its exit status in `status`:
// the help or version answered, a usage error or a course that is not there said.
std::optional<std::string> FolderToRead(std::span<const std::string_view> args, std::string_view command,
                                        std::string_view help, int& status);

// Whether a build may write into the target: a course folder whose record
// names another folder (by --course or --dir) trains that folder's vocabulary,
// not one of its own, and the sample's course trains the sample.
// Says why not on standard error.
bool MayBuildInto(const VocabularyTarget& target);

// Makes the target folder when it is missing: a course's folder (and the home
// above it) private to the user, another folder only when its parent exists.
bool MakeTargetFolder(const VocabularyTarget& target, std::string& error);

// Learners' lesson files count on each word keeping its number: every learner
// of the vocabulary, beside it or in its course in the home. Refuses a list
// that moves a word some learner has, naming them (true: go on). With `force`
// it goes on, and names the learners whose progress moves.
bool KeepsLearnersWords(const VocabularyTarget& target, const std::vector<storage::WordRecord>& words, bool force);

}  // namespace vocab
