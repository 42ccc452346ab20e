// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the refusal of a lesson file longer than its vocabulary.
#include "app/longer_lesson_file.h"

#include <optional>

#include "platform/text/text.h"

namespace app {
namespace {

std::string Trimmed(std::string_view text) { return platform::TrimTrailing(platform::TrimLeading(text)); }

}  // namespace

// For example "made for a longer word list (412 words of German; course german has 380)", followed
// by the advice. A blank language name leaves out the "of" part.
std::string LongerLessonFileDetail(const storage::LessonFileHeader& lesson, int vocabularyWords,
                                   std::string_view courseShown,
                                   const std::vector<storage::Course>& courses) {
  const std::string language = Trimmed(lesson.LanguageName);
  std::string detail = "made for a longer word list (" + std::to_string(lesson.TotalWords) + " words" +
                       (language.empty() ? std::string() : " of " + language) + "; " + std::string(courseShown) +
                       " has " + std::to_string(vocabularyWords) + ")";
  const std::string shown(courseShown);
  for (const storage::Course& course : courses) {
    // The course being refused is recognised by its shown form, "course " and its name, and is not
    // offered again.
    if (!course.hasVocabulary || "course " + course.name == shown) continue;
    const std::optional<storage::WordFileHeader> words = storage::VocabularyHeaderIn(course.vocabularyFolder);
    // The first course in the list's order with the same language and at least as many words is
    // the one named; a vocabulary header that cannot be read rules its course out.
    if (!words || words->WordCount < lesson.TotalWords || Trimmed(words->LanguageName) != language) continue;
    return detail + ": train it with --course " + course.name;
  }
  return detail + ": put its words back or use the right --course";
}

}  // namespace app
