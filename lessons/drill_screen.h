// SPDX-License-Identifier: GPL-3.0-or-later
// The drill screen shared by the recognition and recall drills and error
// practice: its 13 items, the shuffle of the lesson's words and the judging of answers.
#pragma once

#include <string>
#include <string_view>

#include "lessons/lesson.h"
#include "model/random.h"
#include "screen/form.h"
#include "session/session.h"
#include "storage/lesson_records.h"

namespace lessons {

// Items of the drill screen.
enum DrillItem : int {
  kScoreLine = 1,
  kProgressLine,
  kWordAsked,
  kPrompt,
  kAnswer,
  kVerdict,
  kCorrectAnswer,
  kWordClassLine,
  kClueLine,
  kDefinition1Line,
  kDefinition2Line,
  kHelpLine,
  kCursorPlace,  // where the cursor waits on the verdict
  kDrillItemCount = kCursorPlace
};

// The language the answer is typed in: English, or the taught language, whose
// name comes from the vocabulary (the session holds it).
enum class AnswerLanguage { English, Taught };

// What tells a recognition drill (foreign word shown, English typed) from a
// recall drill (English shown, foreign word typed).
struct DrillKind {
  AnswerLanguage answerLanguage;
  std::string_view scoreWord;     // " recognition" / " recall"
  std::string_view practiceWord;  // " Recognize Errors " / " Recall Errors "
  std::string_view historyNote;   // column 60 of the history line
  std::string storage::WordRecord::*asked;
  std::string storage::WordRecord::*expected;
  uint8_t storage::LessonFileHeader::*secondTryOption;
  int16_t hintRow;  // the clue and definition lines stand from this row while asking; 0 = as laid out
  bool hintsWhileAsking;  // recall shows the clue and definition with the question
};

extern const DrillKind recognitionDrill;
extern const DrillKind recallDrill;
const DrillKind& DrillKindFor(bool recallMode);

// "English", or the session's name of the taught language.
std::string_view AnswerLanguageName(const session::Session& s, const DrillKind& kind);

// The 13 drill items (the answer the only entry field), asking in `languageName`.
screen::ScreenForm DrillScreenForm(std::string_view languageName, const screen::ColorScheme& colors);
// The drill form for the kind, with its hint rows; switches the accent keys on.
screen::ScreenForm SetUpDrillScreen(session::Session& s, const DrillKind& kind);

// Clears the screen and puts the lesson's loaded words in random order.
void ShuffleLessonWords(Lesson& lesson, model::RandomGenerator& random);

// Right exactly when the upper-cased, right-trimmed stored field equals the
// upper-cased typed text trimmed at both ends.
bool JudgeAnswer(std::string_view storedField, std::string_view typed);

// right * 100 / answered, rounded to the nearest integer, halves upward.
int16_t ScorePercent(int right, int answered);

// Asks one word: the question screen, the judgement and the second try when the
// option allows; items 1 and 2 are the caller's. Returns whether the answer counts as right.
bool AskAndJudge(const session::Session& s, screen::ScreenForm& form, const DrillKind& kind,
                 const storage::WordRecord& word);
// The verdict, the right answer after a wrong one, and the clue and definition.
void ShowVerdictDetails(screen::ScreenForm& form, const DrillKind& kind, const storage::WordRecord& word, bool right);
// Waits on the verdict screen for any key; true when the user ends the lesson with "*" or ESC.
bool WaitOnVerdict(screen::ScreenForm& form, const DrillKind& kind, const storage::WordRecord& word);

}  // namespace lessons
