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
int NextLessonPile(int p);
void RunLesson();
void ApplyLessonResults();
void ToggleNewWordSkip();

}  // namespace lessons
