// SPDX-License-Identifier: GPL-3.0-or-later
// The learners whose lesson files lie beside a vocabulary, and whether a new word list keeps their words.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/word_record.h"

namespace vocab {

// The names of the learners with a lesson file (NAME + "l.kv3", any letter case) in dir, in alphabetical order.
std::vector<std::string> LearnersIn(const std::string& dir);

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

}  // namespace vocab
