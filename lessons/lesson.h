// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson driver's value: the lesson offered, its piles and its words, held
// while the lesson menu runs.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/learning_model.h"
#include "storage/lesson_records.h"

namespace lessons {

struct Lesson {
  int currentLesson = 0;  // the lesson pile number offered
  int lessonNumber = 0;   // selects the due words
  int rightPile = 0;
  int errorPile = 0;
  bool recallMode = false;
  int wrapCount = 0;  // how often the search for the next lesson passed the end of the cycle
  int lessonWordCount = 0;
  std::string lessonMessage;
  std::vector<storage::LessonWord> words = std::vector<storage::LessonWord>(storage::kMaxLessonWords);

  // The words of the lesson loaded.
  std::span<storage::LessonWord> Loaded() { return std::span(words).first(static_cast<size_t>(lessonWordCount)); }
};

// The name of the lesson pile offered, as the drill screens and the history log show it.
inline std::string PileName(const Lesson& lesson) { return std::string(model::PileName(lesson.currentLesson)); }

}  // namespace lessons
