// The EDIT MENU and LOOK-UP MENU prompt, and the confirmation of an edited word.
#include "browse/word_lookup.h"

#include <algorithm>
#include <array>
#include <string>

#include "browse/list_words.h"
#include "browse/word_screen.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "screen/text.h"
#include "storage/language_name.h"
#include "storage/word_file.h"
#include "storage/word_record.h"

namespace browse {
namespace {

using Role = screen::ColorRole;
using storage::FieldWidth;
using storage::WordField;

constexpr std::string_view kLanguage = storage::kLanguageDisplayName;
static_assert(!kLanguage.empty() && kLanguage.back() != ' ', "the prompt shows the name as it stands");

constexpr int16_t kForeignLabelWidth = static_cast<int16_t>(kLanguage.size() + std::string_view(" word:").size());
constexpr int16_t kEnglishLabelWidth = 13;
// The fields start two columns after the longer label.
constexpr int16_t kFieldColumn = std::max(kForeignLabelWidth, kEnglishLabelWidth) + 2;

constexpr int kForeignItem = 4;
constexpr int kEnglishItem = 5;
constexpr int kPromptHintItem = 6;
constexpr int kPromptMessageItem = 7;

constexpr std::array<screen::ItemLayout, 7> PromptItems(std::string_view title, std::string_view purpose) {
  const auto hintWidth = static_cast<int16_t>(std::string_view("Type in either ").size() + kLanguage.size() +
                                              std::string_view(" or English word ").size() + purpose.size());
  return {{
      {1, 28, 12, Role::Normal, title},
      {7, 1, kForeignLabelWidth, Role::Normal, ""},  // the language name + " word:"
      {10, 1, kEnglishLabelWidth, Role::Normal, "English word:"},
      {7, kFieldColumn, FieldWidth(WordField::Foreign), Role::Entry, ""},
      {10, kFieldColumn, FieldWidth(WordField::English), Role::Entry, ""},
      {20, 1, hintWidth, Role::Normal, ""},  // "Type in either ..."
      {22, 1, 80, Role::Normal, ""},         // message line
  }};
}

constexpr std::string_view kEditPurpose = "to edit (* to exit)";
constexpr std::string_view kLookupPurpose = "to look up (* to exit)";
constexpr std::array<screen::ItemLayout, 7> kEditPromptItems = PromptItems("EDIT MENU", kEditPurpose);
constexpr std::array<screen::ItemLayout, 7> kLookupPromptItems = PromptItems("LOOK-UP MENU", kLookupPurpose);
constexpr screen::ScreenDescription kEditPrompt{kEditPromptItems, {screen::KeyWord::Aster}, 0};
constexpr screen::ScreenDescription kLookupPrompt{kLookupPromptItems, {screen::KeyWord::Aster}, 0};

constexpr std::string_view kVerifyQuestion = "Please verify update to word (Y/N):";
constexpr int kVerifyAnswerItem = 6;

std::string Trimmed(std::string_view text) { return screen::TrimLeading(screen::TrimTrailing(text)); }

screen::ScreenForm BuildPrompt(ListMode mode, const std::string& message, const screen::ColorScheme& colors) {
  const bool editing = mode == ListMode::Edit;
  screen::ScreenForm form = screen::MakeForm(editing ? kEditPrompt : kLookupPrompt, colors);
  screen::SetItemText(form, 2, std::string(kLanguage) + " word:");
  screen::SetItemText(form, kPromptHintItem, "Type in either " + std::string(kLanguage) + " or English word " +
                                           std::string(editing ? kEditPurpose : kLookupPurpose));
  screen::SetItemText(form, kPromptMessageItem, message);
  screen::SetItemRole(form, kPromptMessageItem, message.empty() ? Role::Normal : Role::Emphasized, colors);
  return form;
}

// The word's screen as it stood, with the typed texts, turned into the question.
screen::ScreenForm BuildVerifyScreen(session::Session& s, const WordPager& pager, const storage::LessonWord& word,
                                     std::string_view typedEnglish, std::string_view typedClue) {
  const screen::ColorScheme& colors = s.screen.colors;
  screen::ScreenForm form = LayoutWordScreen(pager, s.languageName, colors);
  FillWordBlock(form, pager, 1, &word, ForeignWordLabel(s.header.LanguageName), colors);
  screen::SetItemText(form, kScreenCounterItem, ScreenCounterText(pager, 1));
  screen::SetItemText(form, kFirstEnglishItem, typedEnglish);
  screen::SetItemText(form, kFirstClueItem, typedClue);
  for (int item : {kGoToItem, kFirstEnglishItem, kFirstClueItem}) form.items[static_cast<size_t>(item)].isEntry = false;
  screen::SetItem(form, kHintItem, 24, 3, static_cast<int>(kVerifyQuestion.size()),
                  screen::RoleAttr(Role::Emphasized, colors), kVerifyQuestion);
  screen::SetItem(form, kVerifyAnswerItem, 24, 40, 1, screen::RoleAttr(Role::Entry, colors), "N", true);
  // No key-set words: "*" is an answer like any other letter here.
  form.keySet = screen::KeySet{};
  form.startItem = kVerifyAnswerItem;
  form.clearFirst = false;
  return form;
}

}  // namespace

EditOutcome ConfirmWordEdit(session::Session& s, const WordPager& pager, storage::LessonWord& word,
                            std::string_view typedEnglish, std::string_view typedClue) {
  const std::string english = Trimmed(typedEnglish);
  const std::string clue = Trimmed(typedClue);
  const std::string storedEnglish = Trimmed(word.word.English);
  const std::string storedClue = Trimmed(word.word.Clue);
  if (clue == storedClue && (english == storedEnglish || english.empty())) return EditOutcome::Unchanged;

  screen::ScreenForm form = BuildVerifyScreen(s, pager, word, typedEnglish, typedClue);
  char answer = '\0';
  while (answer != 'Y' && answer != 'N') {
    screen::GetInput(form, s.screen);
    const std::string& typed = screen::ItemText(form, kVerifyAnswerItem);
    answer = typed.empty() ? '\0' : screen::UpperLetter(typed[0]);
  }
  if (answer == 'N') return EditOutcome::Declined;

  const bool englishChanged = english != storedEnglish;
  if (englishChanged) word.word.English = english;
  if (clue != storedClue) word.word.Clue = clue;
  storage::WriteWordRecord(word);
  return englishChanged ? EditOutcome::SavedWithEnglish : EditOutcome::Saved;
}

void WordLookupMenu(session::Session& s, ListMode mode) {
  std::string message;
  for (;;) {
    screen::ScreenForm form = BuildPrompt(mode, message, s.screen.colors);
    const screen::KeyWord key = screen::GetInput(form, s.screen);
    message.clear();
    if (key == screen::KeyWord::Aster) return;
    const std::string foreign = Trimmed(screen::ItemText(form, kForeignItem));
    const std::string english = Trimmed(screen::ItemText(form, kEnglishItem));
    if (!foreign.empty() && !english.empty()) {
      message = "Enter only " + std::string(kLanguage) + " OR English, not both";
    } else if (!foreign.empty()) {
      message = ListWords(s, mode, ListOrder::Foreign, foreign);
    } else if (!english.empty()) {
      message = ListWords(s, mode, ListOrder::English, english);
    } else {
      message = "Enter " + std::string(kLanguage) + " or English word, or * to end";
    }
  }
}

void EditWordFile(session::Session& s) { WordLookupMenu(s, ListMode::Edit); }
void LookUpWord(session::Session& s) { WordLookupMenu(s, ListMode::Lookup); }

}  // namespace browse
