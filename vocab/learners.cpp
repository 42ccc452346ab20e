// SPDX-License-Identifier: GPL-3.0-or-later
// Finding lesson files by their names and in the vocabulary's course, and
// comparing the words they count on.
#include "vocab/learners.h"

#include <dirent.h>

#include <algorithm>
#include <string_view>

#include "platform/text/cp437.h"
#include "storage/course.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

// Finds who has lesson files for a vocabulary and tells whether a new word list would put their
// progress on other words. LearnersOf gathers learners through LearnersIn, first from the folder
// itself and then from matching courses. ProgressMoved runs MovedWord for each learner on just the
// words that learner has, and WhereLearnersAre turns learners into text. ChangedInPlace draws the
// line between a respelling, which ChangedWords reports, and a move, which MovedWord reports.
constexpr std::string_view kLessonSuffix = "l.kv3";
// With the l of the suffix this fills the eight characters of a DOS file name.
constexpr size_t kLongestUserName = 7;

}  // namespace

std::vector<std::string> LearnersIn(const std::string& dir) {
  std::vector<std::string> learners;
  DIR* folder = opendir(dir.empty() ? "." : dir.c_str());
  // A folder that cannot be opened counts as one without learners.
  if (folder == nullptr) return learners;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = LowerCase(entry->d_name);
    if (!name.ends_with(kLessonSuffix)) continue;
    const size_t userLength = name.size() - kLessonSuffix.size();
    if (userLength == 0 || userLength > kLongestUserName || name[0] == '.') continue;
    // Cut from the stored name, not the lower-case copy, so its letter case is kept: "BOBL.KV3"
    // less the five characters of the suffix gives "BOB".
    learners.emplace_back(entry->d_name, userLength);
  }
  closedir(folder);
  std::sort(learners.begin(), learners.end(),
            [](const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); });
  return learners;
}

namespace {

// foreign must come already trimmed; only the words of the list are trimmed here. Letter case
// counts.
bool HoldsForeign(std::span<const storage::WordRecord> words, std::string_view foreign) {
  return std::any_of(words.begin(), words.end(),
                     [&](const storage::WordRecord& word) { return TrimBlanks(word.Foreign) == foreign; });
}

// Word k of the old list has another spelling at its place, and neither spelling stands elsewhere.
bool ChangedInPlace(std::span<const storage::WordRecord> old, std::span<const storage::WordRecord> replacement,
                    size_t k) {
  // The size test must come first, because replacement[k] is read after it. "chat, chien" becoming
  // "chatte, chien" is a change in place; becoming "chien, chat" is not, as chat still stands in
  // the new list.
  return k < replacement.size() && !HoldsForeign(replacement, TrimBlanks(old[k].Foreign)) &&
         !HoldsForeign(old, TrimBlanks(replacement[k].Foreign));
}

std::string WordNamed(size_t k, std::string_view foreign) {
  return "word " + std::to_string(k + 1) + " \"" + platform::Cp437ToUtf8(TrimBlanks(foreign)) + "\"";
}

}  // namespace

std::optional<std::string> MovedWord(std::span<const storage::WordRecord> old,
                                     std::span<const storage::WordRecord> replacement) {
  for (size_t k = 0; k < old.size(); ++k) {
    const std::string number = WordNamed(k, old[k].Foreign);
    // Returning here also keeps replacement[k] below within range.
    if (k >= replacement.size()) return number + " is not in the new list";
    // Taking the first word out of "a, b, c" puts b at place 1. As b stands in the old list too,
    // this is a move and not a respelling.
    if (TrimBlanks(old[k].Foreign) != TrimBlanks(replacement[k].Foreign) && !ChangedInPlace(old, replacement, k))
      return number + " is now \"" + platform::Cp437ToUtf8(replacement[k].Foreign) + "\"";
  }
  return std::nullopt;
}

std::vector<std::string> ChangedWords(std::span<const storage::WordRecord> old,
                                      std::span<const storage::WordRecord> replacement) {
  std::vector<std::string> changed;
  // Words past the end of either list are passed over: removed ones are for MovedWord to report,
  // and added ones change no old word.
  for (size_t k = 0; k < old.size() && k < replacement.size(); ++k)
    if (TrimBlanks(old[k].Foreign) != TrimBlanks(replacement[k].Foreign) && ChangedInPlace(old, replacement, k))
      changed.push_back(WordNamed(k, old[k].Foreign) + " is now \"" + platform::Cp437ToUtf8(replacement[k].Foreign) +
                        "\"");
  return changed;
}

std::vector<Learner> LearnersOf(const std::string& dir, const std::string& home) {
  std::vector<Learner> learners;
  const auto addFrom = [&](const std::string& folder) {
    for (const std::string& name : LearnersIn(folder)) {
      Learner learner{name, folder, -1};
      const std::string path = storage::FileInFolder(folder.empty() ? "." : folder, name + "l.kv3");
      // Without a readable header words stays -1, which ProgressMoved takes as having all the old
      // words.
      if (const std::optional<storage::LessonFileHeader> header = storage::LessonHeaderAt(path))
        learner.words = header->TotalWords;
      learners.push_back(std::move(learner));
    }
  };
  addFrom(dir);
  const std::string here = storage::RealFolder(dir);
  for (const storage::Course& course : storage::CoursesIn(home)) {
    const std::string folder = storage::RealFolder(course.folder);
    if (folder == here) continue;  // its learners are the ones beside it
    if (!course.ownVocabulary && storage::RealFolder(course.vocabularyFolder) == here) addFrom(course.folder);
  }
  return learners;
}

std::optional<MovedProgress> ProgressMoved(std::span<const Learner> learners,
                                           std::span<const storage::WordRecord> old,
                                           std::span<const storage::WordRecord> replacement) {
  MovedProgress moved;
  for (const Learner& learner : learners) {
    // A learner who never signed in since the list last grew has not the newest words.
    const size_t has = learner.words < 0 ? old.size() : std::min(old.size(), static_cast<size_t>(learner.words));
    // A lesson file of 50 words against an old list of 60 is judged by the first 50. The min above
    // keeps first(has) inside the old list when a file counts more words.
    if (const std::optional<std::string> word = MovedWord(old.first(has), replacement)) {
      moved.learners.push_back(learner);
      moved.word = *word;
    }
  }
  if (moved.learners.empty()) return std::nullopt;
  return moved;
}

std::string WhereLearnersAre(std::span<const Learner> learners) {
  std::string text;
  // The inner loop moves k past a run of learners with the same folder, so only neighbours are
  // grouped. LearnersOf returns them folder by folder.
  for (size_t k = 0; k < learners.size();) {
    const std::string& folder = learners[k].folder;
    std::vector<std::string> names;
    for (; k < learners.size() && learners[k].folder == folder; ++k) names.push_back(learners[k].name);
    std::string list;
    for (size_t n = 0; n < names.size(); ++n)
      list += (n == 0 ? "" : n + 1 == names.size() ? " and " : ", ") + names[n];
    // Only the first group carries the verb: "anna and BOB have lesson files in DIR, carl in
    // FOLDER".
    if (!text.empty()) text += ", ";
    text += list + (text.empty() ? (names.size() == 1 ? " has lesson files in " : " have lesson files in ")
                                 : " in ") + (folder.empty() ? "." : folder);
  }
  return text;
}

}  // namespace vocab
