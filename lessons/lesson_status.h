// The lesson status screen: session, most recent lesson, the pile table of the
// session type's cycle with the arrow at the next lesson, the options in use and
// the lesson menu's three options.
#pragma once

namespace lessons {

inline constexpr int kStatusAnswerItem = 58;

// Fills sharedForm from the header, lesson.currentLesson and lesson.lessonMessage;
// draws nothing. The caller runs GetInput and reads item 58 and resultKey.
void BuildLessonStatus();

}  // namespace lessons
