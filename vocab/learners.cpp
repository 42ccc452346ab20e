// SPDX-License-Identifier: GPL-3.0-or-later
// Finding lesson files by their names, and comparing the words they count on.
#include "vocab/learners.h"

#include <dirent.h>

#include <algorithm>
#include <string_view>

#include "platform/text/cp437.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

constexpr std::string_view kLessonSuffix = "l.kv3";
constexpr size_t kLongestUserName = 7;

}  // namespace

std::vector<std::string> LearnersIn(const std::string& dir) {
  std::vector<std::string> learners;
  DIR* folder = opendir(dir.empty() ? "." : dir.c_str());
  if (folder == nullptr) return learners;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = LowerCase(entry->d_name);
    if (!name.ends_with(kLessonSuffix)) continue;
    const size_t userLength = name.size() - kLessonSuffix.size();
    if (userLength == 0 || userLength > kLongestUserName || name[0] == '.') continue;
    learners.emplace_back(entry->d_name, userLength);
  }
  closedir(folder);
  std::sort(learners.begin(), learners.end(),
            [](const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); });
  return learners;
}

namespace {

bool HoldsForeign(std::span<const storage::WordRecord> words, std::string_view foreign) {
  return std::any_of(words.begin(), words.end(),
                     [&](const storage::WordRecord& word) { return TrimBlanks(word.Foreign) == foreign; });
}

// Word k of the old list has another spelling at its place, and neither spelling stands elsewhere.
bool ChangedInPlace(std::span<const storage::WordRecord> old, std::span<const storage::WordRecord> replacement,
                    size_t k) {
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
    if (k >= replacement.size()) return number + " is not in the new list";
    if (TrimBlanks(old[k].Foreign) != TrimBlanks(replacement[k].Foreign) && !ChangedInPlace(old, replacement, k))
      return number + " is now \"" + platform::Cp437ToUtf8(replacement[k].Foreign) + "\"";
  }
  return std::nullopt;
}

std::vector<std::string> ChangedWords(std::span<const storage::WordRecord> old,
                                      std::span<const storage::WordRecord> replacement) {
  std::vector<std::string> changed;
  for (size_t k = 0; k < old.size() && k < replacement.size(); ++k)
    if (TrimBlanks(old[k].Foreign) != TrimBlanks(replacement[k].Foreign) && ChangedInPlace(old, replacement, k))
      changed.push_back(WordNamed(k, old[k].Foreign) + " is now \"" + platform::Cp437ToUtf8(replacement[k].Foreign) +
                        "\"");
  return changed;
}

}  // namespace vocab
