// SPDX-License-Identifier: GPL-3.0-or-later
// The learners of a vocabulary, beside it and in its course in the home, and
// whether a new word list keeps the words each of them has.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/word_record.h"

namespace vocab {

// The names of the learners with a lesson file (NAME + "l.kv3", any letter case) in dir, in alphabetical order.
std::vector<std::string> LearnersIn(const std::string& dir);

// A learner of a vocabulary: the name, the folder of the lesson file, and the
// words the file has (the vocabulary's size when the learner last signed in);
// -1 when the file cannot be read.
struct Learner {
  std::string name;
  std::string folder;
  int words = -1;
};

// The learners of the vocabulary in `dir`: those beside it, then those of the
// course of `home` that trains it (the course folder `dir` is, or the one whose
// record names `dir`).
std::vector<Learner> LearnersOf(const std::string& dir, const std::string& home);

// A lesson file keeps each word's progress by its word number, so a new list must
// hold every old word at its old number: words added at the end are fine, and so
// is a word changed in place (its new spelling nowhere else in the old list, its
// old one nowhere in the new). Says which word a list removes or moves ("word 5
// "chat" is now "chien"", when "chien" was word 6), or nullopt.
std::optional<std::string> MovedWord(std::span<const storage::WordRecord> old,
                                     std::span<const storage::WordRecord> replacement);

// The words changed in place, as MovedWord allows them: "word 5 "chat" is now "chatte"".
std::vector<std::string> ChangedWords(std::span<const storage::WordRecord> old,
                                      std::span<const storage::WordRecord> replacement);

// The learners whose words a new list moves, each judged by the words its own
// lesson file has (all the old ones when unknown), and the first word moved.
struct MovedProgress {
  std::vector<Learner> learners;
  std::string word;
};
std::optional<MovedProgress> ProgressMoved(std::span<const Learner> learners,
                                           std::span<const storage::WordRecord> old,
                                           std::span<const storage::WordRecord> replacement);

// "anna and BOB have lesson files in DIR, carl has one in FOLDER".
std::string WhereLearnersAre(std::span<const Learner> learners);

}  // namespace vocab
