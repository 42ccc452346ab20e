// SPDX-License-Identifier: GPL-3.0-or-later
// The Y/N question: its answer read by the screen's options.
#include "screen/yes_no.h"

#include <string>

#include "platform/text/text.h"
#include "screen/field_editor.h"

namespace screen {
namespace {

// 'Y', 'N', or another character for any other answer.
char ReadAnswer(const std::string& typed, AnswerReading reading) {
  // An empty field has no first character to read, so it gives '\0', which counts as neither Y nor
  // N.
  if (reading == AnswerReading::FirstLetter) return typed.empty() ? '\0' : platform::UpperLetter(typed[0]);
  const std::string answer = platform::UpperText(typed);
  // The whole text is compared, so "y" gives 'Y' but "yes" gives '\0'.
  return answer == "Y" || answer == "N" ? answer[0] : '\0';
}

}  // namespace

void PutYesNoQuestion(ScreenForm& form, const YesNoQuestion& question, const ColorScheme& colors) {
  SetItemText(form, question.questionItem, question.text);
  SetItemRole(form, question.questionItem, question.questionRole, colors);
  SetItemText(form, question.answerItem, question.firstAnswer);
  SetItemRole(form, question.answerItem, ColorRole::Entry, colors);
  SetItemEntry(form, question.answerItem, true);
  // Only the form is changed up to here; AskYesNo then takes the input.
  form.startItem = static_cast<int16_t>(question.answerItem);
}

YesNoAnswer AskYesNo(ScreenForm& form, int answerItem, const ScreenSettings& settings, const YesNoOptions& options) {
  const bool asterCancels = options.aster == AsterKey::Cancels;
  while (true) {
    // Set anew on each pass because GetInput appends its own words to the form's set, and Add does
    // not look for duplicates. The screen's earlier key set is lost, so a caller that needs it
    // again must restore it.
    form.keySet = asterCancels ? KeySet{KeyWord::Aster} : KeySet{};
    const KeyWord pressed = options.input == QuestionInput::WithKeyHelp
                                ? GetInput(form, settings)
                                : EditForm(form, settings.accentKeysOn);
    // Emptied before the answer is judged, so no return leaves an old message behind.
    if (options.messageItem != 0) SetMessage(form, options.messageItem, "", settings.colors);
    // Checked before the field is read, so a Y already standing there does not count when the user
    // cancels.
    if (asterCancels && pressed == KeyWord::Aster) return YesNoAnswer::Cancelled;
    const char answer = ReadAnswer(ItemText(form, answerItem), options.reading);
    if (answer == 'Y') return YesNoAnswer::Yes;
    // With CountsAsNo the loop ends on its first pass, an empty answer included.
    if (answer == 'N' || options.otherAnswer == OtherAnswer::CountsAsNo) return YesNoAnswer::No;
    if (options.messageItem != 0 && !options.wrongAnswer.empty())
      SetMessage(form, options.messageItem, options.wrongAnswer, settings.colors);
  }
}

}  // namespace screen
