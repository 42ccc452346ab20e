// The lesson menu and the lesson driver: the next lesson along the session
// type's cycle, sessions started and ended, lessons run, results applied and saved.
#pragma once

#include <cstdint>
#include <string>

namespace lessons {

// Lesson state while the lesson menu runs.
struct LessonState {
  int currentLesson = 0;
  int lessonNumber = 0;
  int rightPile = 0;
  int errorPile = 0;
  bool recallMode = false;
  int wrapCount = 0;
  int lessonWordCount = 0;
  std::string lessonMessage;
};
extern LessonState lesson;

// The main menu's option A. Returns on "*"/ESC or when app::quitRequested is set.
void LessonMenu();
// The lesson that follows lesson p along the session type's cycle, passing over
// lessons without words; counts lesson.wrapCount and releases the error piles
// each time the search steps past the end of the cycle.
int NextLessonPile(int p);
// Runs lesson.currentLesson: loads its due words, reviews new and error words,
// drills them and, unless the drill was ended with "*", records the lesson.
void RunLesson();
// Moves the drilled words and updates the header in memory.
void ApplyLessonResults();
// Option 3 of the lesson menu: switches the skipping of New Word lessons.
void ToggleNewWordSkip();

}  // namespace lessons
