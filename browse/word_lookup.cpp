// SPDX-License-Identifier: GPL-3.0-or-later
// The EDIT MENU and LOOK-UP MENU prompt, and the confirmation of an edited word.
#include "browse/word_lookup.h"

#include <algorithm>
#include <array>
#include <string>

#include "browse/list_words.h"
#include "browse/word_screen.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "screen/yes_no.h"
#include "session/file_failure.h"
#include "storage/word_file.h"
#include "storage/word_record.h"

namespace browse {
namespace {

using Role = screen::ColorRole;
using storage::FieldWidth;
using storage::WordField;

// With 15 characters at most, the longest hint is 15 + 15 + 17 + 22 = 69 characters, so it stays
// on one 80-column line.
constexpr size_t kLongestLanguageName = 15;
// The length of "English word:". BuildPrompt also uses it as the smallest label width when it
// places the entry fields, so the label text and this number must change together.
constexpr int16_t kEnglishLabelWidth = 13;
constexpr int16_t kVerifyAnswerColumn = 40;

// Item numbers start at 1, and the last one doubles as the count that sizes the table. An item
// added at the end must also become the value of kPromptItemCount.
enum PromptItem : int {
  kPromptTitleItem = 1,
  kForeignLabelItem,
  kEnglishLabelItem,
  kForeignItem,
  kEnglishItem,
  kPromptHintItem,
  kPromptMessageItem,
  kPromptItemCount = kPromptMessageItem
};

// The labels, fields and hint whose places follow the language name are put in
// by BuildPrompt.
constexpr std::array<screen::ItemLayout, kPromptItemCount> kPromptItems = screen::ItemTable<PromptItem>({
    {kPromptTitleItem, {1, 28, 12, Role::Normal, ""}},
    {kForeignLabelItem, {7, 1, 0, Role::Normal, ""}},  // the language name + " word:"
    {kEnglishLabelItem, {10, 1, kEnglishLabelWidth, Role::Normal, "English word:"}},
    {kForeignItem, {7, 0, FieldWidth(WordField::Foreign), Role::Entry, ""}},
    {kEnglishItem, {10, 0, FieldWidth(WordField::English), Role::Entry, ""}},
    {kPromptHintItem, {20, 1, 0, Role::Normal, ""}},      // "Type in either ..."
    {kPromptMessageItem, {22, 1, 80, Role::Normal, ""}},  // message line
});

// Both menus share one table and differ only in the title, which is put into a copy at compile
// time. The text is held as a view, so `title` must outlive the table, as a string literal does.
constexpr std::array<screen::ItemLayout, kPromptItemCount> PromptItems(std::string_view title) {
  std::array<screen::ItemLayout, kPromptItemCount> items = kPromptItems;
  items[screen::TableRow(kPromptTitleItem)].text = title;
  return items;
}

constexpr std::string_view kEditPurpose = "to edit (* to exit)";
constexpr std::string_view kLookupPurpose = "to look up (* to exit)";
constexpr std::array<screen::ItemLayout, kPromptItemCount> kEditPromptItems = PromptItems("EDIT MENU");
constexpr std::array<screen::ItemLayout, kPromptItemCount> kLookupPromptItems = PromptItems("LOOK-UP MENU");
constexpr screen::ScreenDescription kEditPrompt{kEditPromptItems, {screen::KeyWord::Aster}, 0};
constexpr screen::ScreenDescription kLookupPrompt{kLookupPromptItems, {screen::KeyWord::Aster}, 0};

constexpr std::string_view kVerifyQuestion = "Please verify update to word (Y/N):";

// Removes blanks at both ends only; those between words stay and count in comparisons.
std::string Trimmed(std::string_view text) { return platform::TrimLeading(platform::TrimTrailing(text)); }

// The name as the prompt and its messages show it.
std::string PromptLanguageName(const session::Session& s) {
  return platform::Cut(platform::TrimTrailing(s.languageName), kLongestLanguageName);
}

// A display text as wide as it is long.
void SetWholeText(screen::ScreenForm& form, int item, std::string text) {
  // The items given to this have width 0 in the table because their length depends on the language
  // name.
  screen::SetItemWidth(form, item, static_cast<int>(text.size()));
  screen::SetItemText(form, item, text);
}

// Builds the whole form anew for each round of the menu, so the entry fields start out empty and
// only `message` carries over from the round before.
screen::ScreenForm BuildPrompt(ListMode mode, std::string_view language, const std::string& message,
                               const screen::ColorScheme& colors) {
  const bool editing = mode == ListMode::Edit;
  screen::ScreenForm form = screen::MakeForm(editing ? kEditPrompt : kLookupPrompt, colors);
  SetWholeText(form, kForeignLabelItem, std::string(language) + " word:");
  // The fields start two columns after the longer label.
  const auto fieldColumn = static_cast<int16_t>(
      std::max(form.Item(kForeignLabelItem).width, kEnglishLabelWidth) + 2);
  // Both fields share one column. A six-letter name gives a label of 12, so the English label's 13
  // decides and the fields start at column 15; a 15-letter name gives 21 and column 23.
  for (const int item : {kForeignItem, kEnglishItem}) screen::SetItemPlace(form, item, form.Item(item).row, fieldColumn);
  SetWholeText(form, kPromptHintItem, "Type in either " + std::string(language) + " or English word " +
                                          std::string(editing ? kEditPurpose : kLookupPurpose));
  screen::SetMessage(form, kPromptMessageItem, message, colors);
  return form;
}

// The word's screen as it stood, with the typed texts, turned into the question.
screen::ScreenForm BuildVerifyScreen(session::Session& s, const WordPager& pager, const storage::LessonWord& word,
                                     std::string_view typedEnglish, std::string_view typedClue) {
  const screen::ColorScheme& colors = s.screen.colors;
  screen::ScreenForm form = LayoutWordScreen(pager, s.languageName, colors);
  // The block is filled from the stored word first; the typed English and clue then replace two of
  // its texts, so the question appears beside what would be saved.
  FillWordBlock(form, pager, 1, &word, ForeignWordLabel(s.header.LanguageName), colors);
  screen::SetItemText(form, kScreenCounterItem, ScreenCounterText(pager, 1));
  screen::SetItemText(form, kFirstEnglishItem, typedEnglish);
  screen::SetItemText(form, kFirstClueItem, typedClue);
  // With these three no longer entries, the typed texts cannot be altered while the question
  // stands.
  for (const int item : std::array<int, 3>{kGoToItem, kFirstEnglishItem, kFirstClueItem})
    screen::SetItemEntry(form, item, false);
  // The question takes the hint's place, the answer the place where the cursor waits.
  screen::SetItemWidth(form, kHintItem, static_cast<int>(kVerifyQuestion.size()));
  // The question is 35 characters from column 3, so it ends at column 37 and the answer at 40
  // stays clear of it on the same row.
  screen::SetItemPlace(form, kCursorParkItem, form.Item(kCursorParkItem).row, kVerifyAnswerColumn);
  // The park item has width 0 in the layout and needs one place to take the letter.
  screen::SetItemWidth(form, kCursorParkItem, 1);
  screen::PutYesNoQuestion(form, {kHintItem, kVerifyQuestion, Role::Emphasized, kCursorParkItem, "N"}, colors);
  // The form is drawn over the word screen already showing, without clearing it first.
  form.clearFirst = false;
  return form;
}

}  // namespace

// `word` is the caller's own record: it changes only after a yes, and only in the fields that
// differ.
EditOutcome ConfirmWordEdit(session::Session& s, const WordPager& pager, storage::LessonWord& word,
                            std::string_view typedEnglish, std::string_view typedClue) {
  const std::string english = Trimmed(typedEnglish);
  const std::string clue = Trimmed(typedClue);
  const std::string storedEnglish = Trimmed(word.word.English);
  const std::string storedClue = Trimmed(word.word.Clue);
  // Both sides are trimmed, so "dog" against a stored "dog  " is no change. An English field left
  // blank with the clue unchanged also counts as no change, and no question is asked.
  if (clue == storedClue && (english == storedEnglish || english.empty())) return EditOutcome::Unchanged;

  screen::ScreenForm form = BuildVerifyScreen(s, pager, word, typedEnglish, typedClue);
  // No key-set words: "*" is an answer like any other letter here, and only Y or N ends the question.
  constexpr screen::YesNoOptions kVerifyAnswer{.aster = screen::AsterKey::IsTyped};
  if (screen::AskYesNo(form, kCursorParkItem, s.screen, kVerifyAnswer) == screen::YesNoAnswer::No)
    return EditOutcome::Declined;

  // Worked out before the assignment below, because the result still depends on it after the
  // write.
  const bool englishChanged = english != storedEnglish;
  if (englishChanged) word.word.English = english;
  if (clue != storedClue) word.word.Clue = clue;
  session::Checked(storage::WriteWordRecord(word));
  // Kept apart from a plain save because a changed English also affects the English index, which
  // the listing rebuilds at its end.
  return englishChanged ? EditOutcome::SavedWithEnglish : EditOutcome::Saved;
}

void WordLookupMenu(session::Session& s, ListMode mode) {
  const std::string language = PromptLanguageName(s);
  // Declared outside the loop so that the outcome of one round shows on the next prompt.
  std::string message;
  for (;;) {
    screen::ScreenForm form = BuildPrompt(mode, language, message, s.screen.colors);
    const screen::KeyWord key = screen::GetInput(form, s.screen);
    message.clear();
    if (key == screen::KeyWord::Aster) return;
    const std::string foreign = Trimmed(screen::ItemText(form, kForeignItem));
    const std::string english = Trimmed(screen::ItemText(form, kEnglishItem));
    if (!foreign.empty() && !english.empty()) {
      message = "Enter only " + language + " OR English, not both";
    } else if (!foreign.empty()) {
      // The listing runs to its end before the prompt returns. Its result is empty unless the pass
      // was refused, so a normal pass leaves the message line blank.
      message = ListWords(s, mode, ListOrder::Foreign, foreign);
    } else if (!english.empty()) {
      message = ListWords(s, mode, ListOrder::English, english);
    } else {
      message = "Enter " + language + " or English word, or * to end";
    }
  }
}

void EditWordFile(session::Session& s) { WordLookupMenu(s, ListMode::Edit); }
void LookUpWord(session::Session& s) { WordLookupMenu(s, ListMode::Lookup); }

}  // namespace browse
