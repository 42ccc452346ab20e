// SPDX-License-Identifier: GPL-3.0-or-later
// The change of session type: the screen, its refusals and notes, and the
// confirmed change handed to the pile moves.
#include "options/change_session_type.h"

#include <string>

#include "model/learning_model.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "screen/yes_no.h"
#include "session/history_lines.h"
#include "session/pile_moves.h"
#include "session/settings.h"

namespace options {
namespace {

using enum screen::ColorRole;

// Numbered from 1 without gaps. The last item gives the count that sizes the layout table, so a
// new item goes before it or the count must be moved.
enum TypeItem : int {
  kTitleItem = 1,
  kCurrentTypeItem,
  kReviewLetterItem,
  kReviewNameItem,
  kReviewLine1Item,
  kReviewLine2Item,
  kGainingLetterItem,
  kGainingNameItem,
  kGainingLine1Item,
  kGainingLine2Item,
  kMaintenanceLetterItem,
  kMaintenanceNameItem,
  kMaintenanceLine1Item,
  kMaintenanceLine2Item,
  kBrushUpLetterItem,
  kBrushUpNameItem,
  kBrushUpLine1Item,
  kBrushUpLine2Item,
  kSelectLabelItem,
  kSelectItem,
  kSuggestedOpenItem,
  kSuggestedItem,
  kSuggestedCloseItem,
  kMessageItem,
  kQuestionItem,
  kAnswerItem,
  kTypeItemCount = kAnswerItem
};

// The current type and the suggested letter are filled in when the screen is built.
constexpr std::array<screen::ItemLayout, kTypeItemCount> kTypeItems = screen::ItemTable<TypeItem>({
    {kTitleItem, {1, 26, 20, Normal, "CHANGE SESSION TYPE"}},
    {kCurrentTypeItem, {3, 14, 22, Normal, ""}},
    {kReviewLetterItem, {5, 1, 1, Emphasized, "R"}},
    {kReviewNameItem, {5, 3, 17, Normal, ": New Word Review"}},
    {kReviewLine1Item, {6, 7, 73, Normal, "Familiarize yourself with the range of words for the first time."}},
    {kReviewLine2Item, {7, 7, 73, Normal, "Tests recognition (twice)."}},
    {kGainingLetterItem, {9, 1, 1, Emphasized, "G"}},
    {kGainingNameItem, {9, 3, 17, Normal, ": Gaining Control"}},
    {kGainingLine1Item, {10, 7, 73, Normal, "Drill the words thoroughly.  The most complete testing given."}},
    {kGainingLine2Item, {11, 7, 73, Normal, "Tests recognition (3 times) and recall (twice). "}},
    {kMaintenanceLetterItem, {13, 1, 1, Emphasized, "M"}},
    {kMaintenanceNameItem, {13, 3, 17, Normal, ": Maintenance"}},
    {kMaintenanceLine1Item, {14, 7, 73, Normal, "Master the words, when done all New Words."}},
    {kMaintenanceLine2Item,
     {15, 7, 73, Normal, "Tests recognition (twice) and recall (twice); no New Words tested."}},
    {kBrushUpLetterItem, {17, 1, 1, Emphasized, "B"}},
    {kBrushUpNameItem, {17, 3, 17, Normal, ": Brush-up"}},
    {kBrushUpLine1Item, {18, 7, 73, Normal, "Refresh words once mastered, after a long absence."}},
    {kBrushUpLine2Item,
     {19, 7, 73, Normal, "Tests recognition (twice) and recall (twice); all start in New Word pile."}},
    {kSelectLabelItem, {21, 7, 11, Normal, "SELECT ONE:"}},
    {kSelectItem, {21, 19, 1, Entry, ""}},
    {kSuggestedOpenItem, {21, 22, 2, Normal, "(\""}},
    {kSuggestedItem, {21, 24, 1, Emphasized, ""}},
    {kSuggestedCloseItem, {21, 25, 24, Normal, "\" suggested; \"*\" to cancel)"}},
    {kMessageItem, {22, 1, 79, Normal, ""}},
    {kQuestionItem, {23, 1, 44, Normal, ""}},
    {kAnswerItem, {23, 46, 1, Normal, ""}},
});
// The asterisk is the one key word listed here, and the loop below treats every other result of
// GetInput as a finished entry.
constexpr screen::ScreenDescription kTypeScreen{kTypeItems, {screen::KeyWord::Aster}, 0};

// The type of a letter in either case; 0 for any other character.
int TypeOfLetter(const std::string& field) {
  // Guards the access to the first character. Only that character counts: "g" becomes G and gives
  // 2.
  if (field.empty()) return 0;
  const char letter = platform::UpperLetter(field[0]);
  // Starts at 1 because slot 0 holds a blank as filler, not a type.
  for (int type = 1; type <= 4; ++type)
    if (model::SessionTypeLetters[static_cast<size_t>(type)] == letter) return type;
  return 0;
}

// The note of a change from one type to another; 0 refuses the change.
int ChangeNote(int from, int to) { return ChangeNoteTable[static_cast<size_t>(from)][static_cast<size_t>(to)]; }

}  // namespace

void ChangeSessionType(session::Session& s) {
  // Comes first so that the current type and the colours are taken from the session after its
  // settings were read.
  session::ReadSettings(s);
  const screen::ColorScheme& colors = s.screen.colors;
  // Used directly as an index into the tables below, so the header must hold a type from 1 to 4.
  const int current = s.header.SessionType;
  // For Gaining Control, type 2, the table gives 3 and the letter M. Each of the four suggestions
  // has a nonzero note, so accepting the preset is not refused.
  const size_t suggested = static_cast<size_t>(SuggestedType[static_cast<size_t>(current)]);
  const std::string suggestedLetter(1, model::SessionTypeLetters[suggested]);

  screen::ScreenForm form = screen::MakeForm(kTypeScreen, colors);
  screen::SetItemText(form, kCurrentTypeItem,
                      "Current Session Type:" + std::string(model::SessionTypeNames[static_cast<size_t>(current)]));
  // The letter goes into the entry field as well as the hint beside it, so confirming the screen
  // as it stands picks the suggestion.
  screen::SetItemText(form, kSelectItem, suggestedLetter);
  screen::SetItemText(form, kSuggestedItem, suggestedLetter);

  int chosen = 0;
  while (true) {
    const screen::KeyWord pressed = screen::GetInput(form, s.screen);
    // Later rounds draw over the screen already shown instead of clearing it.
    form.clearFirst = false;
    form.startItem = 0;
    // Leaves before any session value has been changed by the choice.
    if (pressed == screen::KeyWord::Aster) return;
    chosen = TypeOfLetter(screen::ItemText(form, kSelectItem));
    std::string_view message;
    // Has to be tested before the note table: column 0 of that table is 0 too, so an unknown
    // letter would otherwise get the message for a refused change.
    if (chosen == 0) {
      message = kSelectTypeMessage;
    } else if (ChangeNote(current, chosen) == 0) {
      // Zero notes cover staying with the current type and going from New Word Review straight to
      // Maintenance.
      message = kRefusedTypeMessage;
    }
    // Called with an empty text as well, which clears the complaint of an earlier round.
    screen::SetMessage(form, kMessageItem, message, colors);
    if (message.empty()) break;
  }

  // The choice is settled, so the field is closed before the answer field takes over.
  screen::SetItemEntry(form, kSelectItem, false);
  // Going from G to M shows note 3. Going from M to G gives 5, whose text is empty: the change is
  // allowed and the message line stays blank.
  screen::SetMessage(form, kMessageItem, ChangeNotes[static_cast<size_t>(ChangeNote(current, chosen))], colors);
  screen::PutYesNoQuestion(
      form, {kQuestionItem, "Please verify if you want this change (y/n):", Emphasized, kAnswerItem, "N"}, colors);
  // The note stays on the message line while the question is asked again.
  if (screen::AskYesNo(form, kAnswerItem, s.screen, {}) != screen::YesNoAnswer::Yes) return;

  // Built before the change is applied, from the two local type numbers, so the line names the old
  // type correctly whatever happens to the header.
  const std::string changed = session::DatedHistoryLine(
      {{19, "Session mode changed from " + std::string(model::SessionTypeNames[static_cast<size_t>(current)]) + " to " +
                std::string(model::SessionTypeNames[static_cast<size_t>(chosen)]) + "."}});
  // The log line is handed over as a list of one, pointing at the local string, which lives until
  // the call is over. The order of new words is passed on as the header has it.
  session::ApplySessionTypeChange(s, current, chosen, 0, s.header.NewWordOrder, {&changed, 1});
}

}  // namespace options
