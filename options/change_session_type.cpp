// The change of session type: the screen, its refusals and notes, and the
// confirmed change handed to the pile moves.
#include "options/change_session_type.h"

#include <string>

#include "model/learning_model.h"
#include "platform/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "session/history_lines.h"
#include "session/pile_moves.h"
#include "session/settings.h"

namespace options {
namespace {

using enum screen::ColorRole;

constexpr int kCurrentTypeItem = 2;
constexpr int kSelectItem = 20;
constexpr int kSuggestedItem = 22;
constexpr int kMessageItem = 24;
constexpr int kQuestionItem = 25;
constexpr int kAnswerItem = 26;

// Items 2, 20 and 22 name the current and suggested types when the screen is built.
constexpr std::array<screen::ItemLayout, 26> kTypeItems{{
    {1, 26, 20, Normal, "CHANGE SESSION TYPE"},
    {3, 14, 22, Normal, ""},
    {5, 1, 1, Emphasized, "R"},
    {5, 3, 17, Normal, ": New Word Review"},
    {6, 7, 73, Normal, "Familiarize yourself with the range of words for the first time."},
    {7, 7, 73, Normal, "Tests recognition (twice)."},
    {9, 1, 1, Emphasized, "G"},
    {9, 3, 17, Normal, ": Gaining Control"},
    {10, 7, 73, Normal, "Drill the words thoroughly.  The most complete testing given."},
    {11, 7, 73, Normal, "Tests recognition (3 times) and recall (twice). "},
    {13, 1, 1, Emphasized, "M"},
    {13, 3, 17, Normal, ": Maintenance"},
    {14, 7, 73, Normal, "Master the words, when done all New Words."},
    {15, 7, 73, Normal, "Tests recognition (twice) and recall (twice); no New Words tested."},
    {17, 1, 1, Emphasized, "B"},
    {17, 3, 17, Normal, ": Brush-up"},
    {18, 7, 73, Normal, "Refresh words once mastered, after a long absence."},
    {19, 7, 73, Normal, "Tests recognition (twice) and recall (twice); all start in New Word pile."},
    {21, 7, 11, Normal, "SELECT ONE:"},
    {21, 19, 1, Entry, ""},
    {21, 22, 2, Normal, "(\""},
    {21, 24, 1, Emphasized, ""},
    {21, 25, 24, Normal, "\" suggested; \"*\" to cancel)"},
    {22, 1, 79, Normal, ""},
    {23, 1, 44, Normal, ""},
    {23, 46, 1, Normal, ""},
}};
constexpr screen::ScreenDescription kTypeScreen{kTypeItems, {screen::KeyWord::Aster}, 0};

// The type of a letter in either case; 0 for any other character.
int TypeOfLetter(const std::string& field) {
  if (field.empty()) return 0;
  const char letter = platform::UpperLetter(field[0]);
  for (int type = 1; type <= 4; ++type)
    if (model::SessionTypeLetters[static_cast<size_t>(type)] == letter) return type;
  return 0;
}

// The note of a change from one type to another; 0 refuses the change.
int ChangeNote(int from, int to) { return ChangeNoteTable[static_cast<size_t>(from)][static_cast<size_t>(to)]; }

}  // namespace

void ChangeSessionType(session::Session& s) {
  session::ReadSettings(s);
  const screen::ColorScheme& colors = s.screen.colors;
  const int current = s.header.SessionType;
  const size_t suggested = static_cast<size_t>(SuggestedType[static_cast<size_t>(current)]);
  const std::string suggestedLetter(1, model::SessionTypeLetters[suggested]);

  screen::ScreenForm form = screen::MakeForm(kTypeScreen, colors);
  screen::SetItemText(form, kCurrentTypeItem,
                      "Current Session Type:" + std::string(model::SessionTypeNames[static_cast<size_t>(current)]));
  screen::SetItemText(form, kSelectItem, suggestedLetter);
  screen::SetItemText(form, kSuggestedItem, suggestedLetter);

  int chosen = 0;
  while (true) {
    const screen::KeyWord pressed = screen::GetInput(form, s.screen);
    form.clearFirst = false;
    form.startItem = 0;
    if (pressed == screen::KeyWord::Aster) return;
    chosen = TypeOfLetter(screen::ItemText(form, kSelectItem));
    std::string_view message;
    if (chosen == 0) {
      message = kSelectTypeMessage;
    } else if (ChangeNote(current, chosen) == 0) {
      message = kRefusedTypeMessage;
    }
    screen::SetMessage(form, kMessageItem, message, colors);
    if (message.empty()) break;
  }

  form.items[kSelectItem].isEntry = false;
  screen::SetMessage(form, kMessageItem, ChangeNotes[static_cast<size_t>(ChangeNote(current, chosen))], colors);
  screen::SetItemText(form, kQuestionItem, "Please verify if you want this change (y/n):");
  screen::SetItemRole(form, kQuestionItem, Emphasized, colors);
  screen::SetItemText(form, kAnswerItem, "N");
  screen::SetItemRole(form, kAnswerItem, Entry, colors);
  form.items[kAnswerItem].isEntry = true;
  std::string answer;
  do {
    if (screen::GetInput(form, s.screen) == screen::KeyWord::Aster) return;
    answer = platform::UpperText(screen::ItemText(form, kAnswerItem));
  } while (answer != "N" && answer != "Y");
  if (answer != "Y") return;

  session::AppendHistory(s, session::DatedHistoryLine({{19, "Session mode changed from " +
                                                       std::string(model::SessionTypeNames[static_cast<size_t>(current)]) +
                                                       " to " +
                                                       std::string(model::SessionTypeNames[static_cast<size_t>(chosen)]) +
                                                       "."}}));
  session::ApplySessionTypeChange(s, current, chosen, 0, s.header.NewWordOrder);
}

}  // namespace options
