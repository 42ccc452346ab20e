// SPDX-License-Identifier: GPL-3.0-or-later
// The learners' home of older versions held every learner's files in one flat
// folder, whatever vocabulary they were made for. Each learner's files move
// once into the course of the vocabulary they were made for, when that can be
// told; the others stay, and the move says on standard error what it did.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace app {

// A course a flat home's files may move into.
struct MoveTarget {
  std::string courseName;
  std::string courseFolder;
  std::string vocabularyFolder;  // the course folder itself for a course built there
};

// What a move did, one line for each learner moved or left.
struct FlatHomeMove {
  std::vector<std::string> lines;
};

// Moves the learners' files (NAMEl.kv3, NAMEh.kv3, NAMEl.bak and the lock
// NAMEl.lck) lying in `home` itself into the target whose vocabulary their
// lesson file was made for: the same language and no fewer words (the same
// description decides between two). Files are renamed, never copied, and
// nothing is overwritten: a learner any of whose names the course folder
// holds already, whose files are in use, or who fits no target or two stays,
// all of the learner's files together. A learner left is told once: the home
// keeps the names told in a small list of its own.
FlatHomeMove MoveFlatHome(const std::string& home, std::span<const MoveTarget> targets);

// The move of this run's home, into the sample's course and the course of the
// vocabulary KELVARON_VOCABULARY (or `vocabularyOption`) names; its lines go to `err`.
void MoveFlatHomeOfThisRun(const std::string& vocabularyOption, std::ostream& err);

}  // namespace app
