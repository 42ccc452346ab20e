// SPDX-License-Identifier: GPL-3.0-or-later
// The Y/N question the screens ask before they change a file: one routine, with
// the ways the screens differ in it as options.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/form.h"
#include "screen/form_table.h"
#include "screen/input.h"

namespace screen {

enum class YesNoAnswer : uint8_t { Yes, No, Cancelled };

// How the typed answer is read; either case counts.
enum class AnswerReading : uint8_t {
  WholeAnswer,  // the whole field must be "Y" or "N"
  FirstLetter,  // its first character: "yes" is Y, "no" is N
};

// What "*" and ESC do while the question is asked.
enum class AsterKey : uint8_t {
  Cancels,  // they end the question as Cancelled
  IsTyped,  // no key set word takes them: "*" goes into the answer like a letter
};

// What an answer other than Y or N does.
enum class OtherAnswer : uint8_t {
  AskAgain,    // the question is asked again
  CountsAsNo,  // it is taken as N
};

// How the answer is taken in.
enum class QuestionInput : uint8_t {
  WithKeyHelp,  // GetInput: key help and quick quit are offered
  EditorOnly,   // EditForm alone, for a screen that handles those keys itself
};

struct YesNoOptions {
  AnswerReading reading = AnswerReading::WholeAnswer;
  AsterKey aster = AsterKey::Cancels;
  OtherAnswer otherAnswer = OtherAnswer::AskAgain;
  QuestionInput input = QuestionInput::WithKeyHelp;
  // The message line, emptied after every answer; 0 when the question leaves
  // the screen's message line alone.
  int messageItem = 0;
  // Shown on the message line when the question is asked again; empty asks again silently.
  std::string_view wrongAnswer{};
};

// Where and how a screen puts its question.
struct YesNoQuestion {
  int questionItem = 0;
  std::string_view text{};
  ColorRole questionRole = ColorRole::Emphasized;
  int answerItem = 0;
  std::string_view firstAnswer{};  // what the answer field holds when the question comes up
};

// Shows the question and makes the answer an entry item in the entry colour,
// with the cursor starting on it.
void PutYesNoQuestion(ScreenForm& form, const YesNoQuestion& question, const ColorScheme& colors);

// Takes the answer typed into `answerItem`, asking again as the options say.
// The key set becomes "aster" alone, or nothing when "*" is typed.
YesNoAnswer AskYesNo(ScreenForm& form, int answerItem, const ScreenSettings& settings, const YesNoOptions& options);

}  // namespace screen
