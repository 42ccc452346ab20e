// The lesson menu and the lesson driver: the next lesson along the session
// type's cycle, sessions started and ended, lessons run, results applied and saved.
#pragma once

#include "lessons/lesson.h"
#include "session/session.h"

namespace lessons {

// The main menu's option A. Returns on "*"/ESC or when the session's
// quitRequested is set.
void LessonMenu(session::Session& s);
// The lesson that follows lesson p along the session type's cycle, passing over
// lessons without words; counts lesson.wrapCount and releases the error piles
// each time the search steps past the end of the cycle.
int NextLessonPile(session::Session& s, Lesson& lesson, int p);
// Runs lesson.currentLesson: loads its due words, reviews new and error words,
// drills them and, unless the drill was ended with "*", records the lesson.
void RunLesson(session::Session& s, Lesson& lesson);
// Moves the drilled words and updates the header in memory.
void ApplyLessonResults(storage::LessonFileHeader& header, Lesson& lesson);
// Option 3 of the lesson menu: switches the skipping of New Word lessons.
void ToggleNewWordSkip(session::Session& s);

}  // namespace lessons
