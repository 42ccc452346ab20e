// SPDX-License-Identifier: GPL-3.0-or-later
// The DISPLAY MENU and PRINT MENU: the table of the screen, its checks in their
// order, and the choices kept from one menu pass to the next.
#include "browse/list_menu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "browse/print_page.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "session/file_failure.h"
#include "storage/lesson_loading.h"

namespace browse {
namespace {

using Role = screen::ColorRole;
using Item = screen::ItemLayout;

using enum ListMenuItem::Id;

// A longer name is cut. At 15 letters the language label is 17 wide, which moves "=pre-set)" from
// column 46 to 63, so the line ends at column 71 and still fits the 80-column screen.
constexpr size_t kLongestLanguageName = 15;

// These are the items with the Entry role in the print table, and LockListMenu walks this list. An
// entry item added to the table but not here would stay open to typing while the listing prints.
constexpr std::array<int, 8> kEntryItems{kPile, kUnderControlNext, kNewWordNext, kFormat,
                                         kLines, kPrinter, kOrdering, kSelection};

// An empty item gives '\0', which matches no key in the option tables and no case in the switches,
// so an unanswered field takes the same path as a wrong letter.
char FirstCapital(const screen::ScreenForm& form, int item) {
  const std::string& text = screen::ItemText(form, item);
  return text.empty() ? '\0' : platform::UpperLetter(text[0]);
}

// A whole number as the menu reads one: leading blanks skipped, then an
// optional sign and digits to the end of the text, within 16 bits.
enum class NumberReading : uint8_t { Empty, NotNumeric, Number };
// The value counts only when the reading is Number; in the other two cases it stays 0, so callers
// test the reading first.
struct ReadNumber {
  NumberReading reading = NumberReading::Empty;
  int16_t value = 0;
};

// Blanks are passed over at the front only: "  12" reads as 12, while "1 2" and "12 " are
// NotNumeric because the digit loop meets a blank. A sign with nothing after it is NotNumeric too.
ReadNumber ReadWholeNumber(std::string_view text) {
  // Blank text must leave here, since the search for the first non-blank below would find nothing
  // and its result is used as an index unchecked.
  if (platform::TrimTrailing(text).empty()) return {};
  size_t i = text.find_first_not_of(' ');
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i == text.size()) return {NumberReading::NotNumeric};
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return {NumberReading::NotNumeric};
    value = value * 10 + (text[i] - '0');
    // Stopping inside the loop keeps a long row of digits from overflowing: the value is at most
    // 32768 before the next step, so it never passes 327689. The limit is 32768 and not 32767 so
    // that "-32768" can still be read.
    if (value > 32768) return {NumberReading::NotNumeric};
  }
  if (negative) value = -value;
  // A positive 32768 gets through the loop and is refused here, after the sign is applied;
  // "-32768" passes. The cast below therefore loses nothing.
  if (value > 32767) return {NumberReading::NotNumeric};
  return {NumberReading::Number, static_cast<int16_t>(value)};
}

// The orderings: a key, the item that shows it, the order it gives.
struct OrderingChoice {
  // Compared with the capital form of what the user typed, so it has to be a capital itself.
  char key;
  ListMenuItem::Id keyItem;
  ListOrder order;
};
// The menu line, the error message and the check in CheckListMenu all draw on this table, so a key
// changed here changes in all three. The item that shows a new key must also exist in ListMenuItem
// and in the print table.
constexpr std::array kOrderings = std::to_array<OrderingChoice>({
    {'E', kEnglishKey, ListOrder::English},
    {'O', kForeignKey, ListOrder::Foreign},
    {'P', kPresetKey, ListOrder::Preset},
});
constexpr screen::FixedText kBadOrdering = screen::FixedText("Ordering must be ") + screen::KeyList(kOrderings);

// The next-lesson answer of pile 1 or 13: the earliest group, the whole pile,
// or nothing for an answer other than Y or N.
std::optional<int16_t> NextLessonGroup(session::Session& s, const screen::ScreenForm& form, int item, int pile) {
  // The lesson file is consulted only for Y. N gives group 0, a real answer meaning the whole
  // pile, which is why a bad answer has to be an empty optional and not 0.
  switch (FirstCapital(form, item)) {
    case 'Y':
      return static_cast<int16_t>(
          session::Checked(storage::EarliestGroupInPile(s.lessonFileName, s.header, pile)));
    case 'N': return int16_t{0};
    default: return std::nullopt;
  }
}

// Nothing more is needed for this answer: pile and group keep the 0 that CheckListMenu gave them,
// which stands for no pile.
std::string CheckAllWords(session::Session&, const screen::ScreenForm&, ListChoices&) { return ""; }

// The pile number is checked before its Y/N answer, because the number decides which of the two
// "next lesson only" fields is read, if either.
std::string CheckPileWords(session::Session& s, const screen::ScreenForm& form, ListChoices& choices) {
  const ReadNumber pile = ReadWholeNumber(screen::ItemText(form, kPile));
  if (pile.reading == NumberReading::Empty) return "Lesson number must be entered for selection B";
  if (pile.reading == NumberReading::NotNumeric) return "Lesson number must be numeric for selection B";
  if (pile.value < 1 || pile.value > 14) return "Lesson number must be 1 to 14 for selection B";
  // Taken over before the Y/N answer is checked, so a failure below leaves it set. That does no
  // harm, as CheckListMenu clears pile and group at the start of each check.
  choices.pile = pile.value;
  // Only these two piles have a "next lesson only" field on the menu. For the others the field
  // contents are ignored and the group stays 0.
  if (pile.value == 1 || pile.value == 13) {
    const bool underControl = pile.value == 1;
    const std::optional<int16_t> group =
        NextLessonGroup(s, form, underControl ? kUnderControlNext : kNewWordNext, pile.value);
    if (!group) {
      return underControl ? "Enter Y or N for Under Control next lesson only"
                          : "Enter Y or N for New Word next lesson only";
    }
    choices.group = *group;
  }
  return "";
}

// Each setting is taken over as it passes, and the printer is opened last, so a mistake in the
// format, lines or device name is reported without opening a device.
std::string CheckPrintSettings(const screen::ScreenForm& form, ListChoices& choices, platform::Printer& printer) {
  const char format = FirstCapital(form, kFormat);
  if (format != 'B' && format != 'C') return "Please enter \"B\" or \"C\" for print format";
  choices.format = format == 'C' ? PrintFormat::Complete : PrintFormat::Brief;
  const ReadNumber lines = ReadWholeNumber(screen::ItemText(form, kLines));
  if (lines.reading == NumberReading::Empty) return "Please enter number of lines to print per page";
  if (lines.reading == NumberReading::NotNumeric) return "Number of lines per page must be numeric";
  choices.linesPerPage = lines.value;
  // Cut to the four places of the entry field, in capitals, so "lpt1" and "LPT1" name the same
  // device.
  choices.printer = platform::Cut(platform::UpperText(screen::ItemText(form, kPrinter)), 4);
  if (platform::TrimTrailing(choices.printer).empty()) return "Please enter name of printer device";
  choices.linesPerWord = choices.format == PrintFormat::Complete ? 4 : 1;
  // A page must hold one word after its three header lines.
  const int fewestLines = 3 + choices.linesPerWord;
  // The least is 7 lines for complete and 4 for brief, which also turns away zero and negative
  // numbers. The listing relies on this when it works out words per page as (lines - 3) / lines
  // per word: 63 lines give 60 brief or 15 complete words, and never 0, by which it would later
  // divide.
  if (choices.linesPerPage < fewestLines) {
    return "Lines per page must be at least " + std::to_string(fewestLines) +
           (choices.format == PrintFormat::Complete ? " for complete format" : " for brief format");
  }
  // The printer can still be open from an earlier pass, for example one that found no words and
  // went back to the menu before printing.
  if (printer.IsOpen()) ClosePrinter(printer);
  // An error in opening comes back as the message, so the menu stays up and the user can name
  // another device.
  return OpenPrinter(printer, choices.printer);
}

// The answers to "Please select one"; the prompt, its message, the rows A and B
// and the check of each answer come from here.
constexpr std::array kSelections = std::to_array<ListSelection>({
    {'A', kAllKey, kAllText, "All words.", CheckAllWords},
    {'B', kPileKey, kPileText, "All words for lesson pile #", CheckPileWords},
});

// Takes the answers as a parameter so that the same wording serves both the table built at compile
// time and callers of SelectionPrompt with a list of their own.
constexpr screen::FixedText SelectionPromptOf(std::span<const ListSelection> selections) {
  return screen::FixedText("Please select one (") + screen::KeyList(selections) + "):";
}
constexpr screen::FixedText InvalidSelectionOf(std::span<const ListSelection> selections) {
  return screen::FixedText("Invalid selection for display type.  Must be ") + screen::KeyList(selections);
}
// Shared by the prompt's row in the table and the reckoning of the answer field's column, so that
// the two move together.
constexpr int16_t kPromptColumn = 1;
// Held as a named constant because the menu table keeps a view of its characters; a temporary
// would be gone while the table still pointed at it.
constexpr screen::FixedText kSelectionPromptText = SelectionPromptOf(kSelections);

std::string CheckSelection(session::Session& s, const screen::ScreenForm& form, ListChoices& choices) {
  choices.selection = FirstCapital(form, kSelection);
  // No entry for the typed key means an invalid selection; otherwise the entry's own check reads
  // whatever further fields that answer needs.
  const ListSelection* selection = screen::FindOption(kSelections, choices.selection);
  if (selection == nullptr) return std::string(InvalidSelectionOf(kSelections).view());
  return selection->check(s, form, choices);
}

// Values that mean "nothing kept" ('\0', a blank, 0 or an empty name) are skipped, so on the first
// visit the table's defaults stand: O, B, 63 and LPT1.
void PutBackKept(screen::ScreenForm& form, ListMode mode, const KeptChoices& kept) {
  if (kept.ordering != '\0') screen::SetItemText(form, kOrdering, std::string(1, kept.ordering));
  if (mode == ListMode::Print) {
    if (kept.format != ' ') screen::SetItemText(form, kFormat, std::string(1, kept.format));
    if (kept.linesPerPage > 0) screen::SetItemText(form, kLines, platform::IntToText(kept.linesPerPage));
    if (!kept.printer.empty()) screen::SetItemText(form, kPrinter, kept.printer);
  } else {
    // The display menu has no print settings to ask for, so their places are left blank.
    screen::SetItemText(form, kFormat, " ");
    screen::SetItemText(form, kLines, "");
    screen::SetItemText(form, kPrinter, "");
  }
}

// Reads the form and not the checked choices, so what the user typed is kept even when the menu
// was left before its answers passed.
void KeepChoices(const screen::ScreenForm& form, ListMode mode, KeptChoices& kept) {
  kept.ordering = FirstCapital(form, kOrdering);
  if (mode == ListMode::Print) {
    const char format = FirstCapital(form, kFormat);
    // An empty field becomes the blank that PutBackKept takes as nothing kept.
    kept.format = format == '\0' ? ' ' : format;
    const ReadNumber lines = ReadWholeNumber(screen::ItemText(form, kLines));
    // Text that is no number becomes 0, and PutBackKept puts back only counts above 0, so the next
    // visit shows the default 63 instead.
    kept.linesPerPage = lines.reading == NumberReading::Number ? lines.value : int16_t{0};
    kept.printer = platform::Cut(platform::UpperText(screen::ItemText(form, kPrinter)), 4);
  } else {
    kept.format = ' ';
    kept.linesPerPage = 0;
    kept.printer.clear();
  }
}

// The keys, labels and prompt of the selections and orderings are put in from their tables.
constexpr std::array<Item, kCount> kPrintMenuTable = screen::ItemTable<ListMenuItem::Id>({
    {kTitle, {1, 28, 12, Role::Normal, "PRINT MENU"}},
    {kAllKey, {3, 1, 1, Role::Emphasized, ""}},  // the keys and labels of the selections
    {kAllText, {3, 5, 10, Role::Normal, ""}},
    {kPileKey, {4, 1, 1, Role::Emphasized, ""}},
    {kPileText, {4, 5, 27, Role::Normal, ""}},
    {kPile, {4, 32, 2, Role::Entry, ""}},
    {kPileAfter, {4, 34, 1, Role::Normal, " "}},
    {kPile1Number, {5, 6, 2, Role::Emphasized, " 1"}},
    {kPile1Text, {5, 9, 54, Role::Normal, "Under Control pile     ------- Next lesson only? (Y/N)"}},
    {kUnderControlNext, {5, 64, 1, Role::Entry, "N"}},
    {kPile2Number, {6, 6, 2, Role::Emphasized, " 2"}},
    {kPile2Text, {6, 9, 54, Role::Normal, "Under Control errors"}},
    {kPile3Number, {7, 6, 2, Role::Emphasized, " 3"}},
    {kPile3Text, {7, 9, 54, Role::Normal, "Recalled 1x pile"}},
    {kPile4Number, {8, 6, 2, Role::Emphasized, " 4"}},
    {kPile4Text, {8, 9, 54, Role::Normal, "Recalled 1x errors"}},
    {kPile5Number, {9, 6, 2, Role::Emphasized, " 5"}},
    {kPile5Text, {9, 9, 54, Role::Normal, "Recognized 3x pile"}},
    {kPile6Number, {10, 6, 2, Role::Emphasized, " 6"}},
    {kPile6Text, {10, 9, 54, Role::Normal, "Recognized 3x errors"}},
    {kPile7Number, {11, 6, 2, Role::Emphasized, " 7"}},
    {kPile7Text, {11, 9, 54, Role::Normal, "Recognized 2x pile"}},
    {kPile8Number, {12, 6, 2, Role::Emphasized, " 8"}},
    {kPile8Text, {12, 9, 54, Role::Normal, "Recognized 2x errors"}},
    {kPile9Number, {13, 6, 2, Role::Emphasized, " 9"}},
    {kPile9Text, {13, 9, 54, Role::Normal, "Recognized 1x pile"}},
    {kPile10Number, {14, 6, 2, Role::Emphasized, "10"}},
    {kPile10Text, {14, 9, 54, Role::Normal, "Recognized 1x errors"}},
    {kPile11Number, {15, 6, 2, Role::Emphasized, "11"}},
    {kPile11Text, {15, 9, 54, Role::Normal, "Failure pile"}},
    {kPile12Number, {16, 6, 2, Role::Emphasized, "12"}},
    {kPile12Text, {16, 9, 54, Role::Normal, "Failure errors"}},
    {kPile13Number, {17, 6, 2, Role::Emphasized, "13"}},
    {kPile13Text, {17, 9, 54, Role::Normal, "New Word pile          ------- Next lesson only? (Y/N)"}},
    {kNewWordNext, {17, 64, 1, Role::Entry, "N"}},
    {kPile14Number, {18, 6, 2, Role::Emphasized, "14"}},
    {kPile14Text, {18, 9, 54, Role::Normal, "New Words errors"}},
    {kFormatLabel, {20, 2, 14, Role::Normal, "Print format ("}},
    {kBriefKey, {20, 16, 1, Role::Emphasized, "B"}},
    {kBriefText, {20, 17, 6, Role::Normal, "=Brief"}},
    {kCompleteKey, {20, 24, 1, Role::Emphasized, "C"}},
    {kCompleteText, {20, 25, 11, Role::Normal, "=Complete):"}},
    {kFormat, {20, 37, 1, Role::Entry, "B"}},
    {kLinesLabel, {20, 41, 11, Role::Normal, "Lines/Page:"}},
    {kLines, {20, 53, 2, Role::Entry, "63"}},
    {kPrinterLabel, {20, 59, 8, Role::Normal, "Printer:"}},
    {kPrinter, {20, 68, 4, Role::Entry, "LPT1"}},
    {kOrderingLabel, {21, 18, 10, Role::Normal, "Ordering :"}},
    {kOrdering, {21, 29, 1, Role::Entry, "O"}},
    {kOrderingOpen, {21, 33, 1, Role::Normal, "("}},
    {kEnglishKey, {21, 34, 1, Role::Emphasized, ""}},  // the orderings' keys
    {kEnglishText, {21, 35, 9, Role::Normal, "=English"}},
    {kForeignKey, {21, 44, 1, Role::Emphasized, ""}},
    {kLanguage, {21, 45, 0, Role::Normal, ""}},  // "=" + the language name + " ", placed with the name
    {kPresetKey, {21, 45, 1, Role::Emphasized, ""}},
    {kPresetText, {21, 46, 9, Role::Normal, "=pre-set)"}},
    {kSelectionPrompt, {22, kPromptColumn, 0, Role::Normal, ""}},  // named from the selections
    {kSelection, {22, 0, 1, Role::Entry, ""}},
    {kMessage, {23, 1, 80, Role::Normal, ""}},  // message line
    {kHint, {24, 12, 51, Role::Normal, "TABs, ARROWs to move; \"*\" end; hit ENTER when done."}},
});

// Fills in the texts the table leaves empty, at compile time, so the screen cannot differ from the
// keys that the checks accept.
constexpr std::array<Item, kCount> PrintMenuItems() {
  std::array<Item, kCount> items = kPrintMenuTable;
  for (const ListSelection& selection : kSelections) {
    // The view points into kSelections itself, which lasts as long as the program. The loop must
    // go by reference: a view of a copied entry would outlive the copy.
    items[screen::TableRow(selection.keyItem)].text = std::string_view(&selection.key, 1);
    items[screen::TableRow(selection.labelItem)].text = selection.label;
  }
  for (const OrderingChoice& ordering : kOrderings)
    items[screen::TableRow(ordering.keyItem)].text = std::string_view(&ordering.key, 1);
  Item& prompt = items[screen::TableRow(kSelectionPrompt)];
  prompt.text = kSelectionPromptText.view();
  prompt.width = static_cast<int16_t>(kSelectionPromptText.size);
  // One blank column separates prompt and answer. The prompt "Please select one (A or B):" is 27
  // wide from column 1, so the answer goes to column 1 + 27 + 1 = 29, and it moves by itself if
  // the selections change.
  items[screen::TableRow(kSelection)].col = static_cast<int16_t>(kPromptColumn + prompt.width + 1);
  return items;
}
constexpr std::array<Item, kCount> kPrintMenuItems = PrintMenuItems();

// The display keeps the places and widths of the print settings, with nothing shown or asked.
constexpr std::array<Item, kCount> DisplayMenuItems() {
  // Starts from the finished print items, so the keys, labels and prompt already filled in carry
  // over.
  std::array<Item, kCount> items = kPrintMenuItems;
  items[screen::TableRow(kTitle)].text = "DISPLAY MENU";
  // Relies on the enum order: the labels and fields of the print settings stand together from
  // kFormatLabel to kPrinter. An item inserted between them would be blanked on the display menu
  // as well.
  for (int item = kFormatLabel; item <= kPrinter; ++item) {
    // Taking away the Entry role turns the format, lines and printer fields into plain display
    // items.
    items[screen::TableRow(item)].role = Role::Normal;
    items[screen::TableRow(item)].text = "";
  }
  return items;
}
constexpr std::array<Item, kCount> kDisplayMenuItems = DisplayMenuItems();

constexpr screen::ScreenDescription kDisplayMenu{kDisplayMenuItems, {screen::KeyWord::Aster}, kSelection};
constexpr screen::ScreenDescription kPrintMenu{kPrintMenuItems, {screen::KeyWord::Aster}, kSelection};

}  // namespace

// The span refers to a constant table, so callers may hold on to it.
std::span<const ListSelection> ListSelections() { return kSelections; }

screen::FixedText SelectionPrompt(std::span<const ListSelection> selections) { return SelectionPromptOf(selections); }

screen::FixedText InvalidSelectionMessage(std::span<const ListSelection> selections) {
  return InvalidSelectionOf(selections);
}

screen::ScreenForm BuildListMenu(ListMode mode, std::string_view languageName, const screen::ColorScheme& colors) {
  // Any mode but Print gets the display form.
  screen::ScreenForm form = screen::MakeForm(mode == ListMode::Print ? kPrintMenu : kDisplayMenu, colors);
  form.cursorPastEnd = false;
  // The foreign-word choice names the vocabulary's language; the pre-set choice follows it.
  const std::string label =
      "=" + platform::Cut(platform::TrimTrailing(languageName), kLongestLanguageName) + " ";
  // The table gives the language item width 0 because the name is known only at run time.
  // "Spanish" makes "=Spanish ", 9 wide, so the pre-set key moves from column 45 to 54 and its
  // text from 46 to 55.
  const auto width = static_cast<int16_t>(label.size());
  screen::SetItemText(form, kLanguage, label);
  screen::SetItemWidth(form, kLanguage, width);
  // The shift is added to the item's present column, so it may be done only once to a form; here
  // the form is always freshly made.
  for (const int item : {kPresetKey, kPresetText})
    screen::SetItemPlace(form, item, form.Item(item).row, form.Item(item).col + width);
  return form;
}

std::string CheckListMenu(session::Session& s, const screen::ScreenForm& form, ListMode mode, ListChoices& choices,
                          platform::Printer& printer) {
  // Cleared on each try, since the choices outlive a refused one. If pile 13 passed but the lines
  // per page did not, and the user then picks A, the old pile and group would otherwise still
  // limit the listing, as the check for A sets neither.
  choices.pile = 0;
  choices.group = 0;
  const OrderingChoice* ordering = screen::FindOption(kOrderings, FirstCapital(form, kOrdering));
  if (ordering == nullptr) return std::string(kBadOrdering.view());
  choices.ordering = ordering->order;
  if (std::string message = CheckSelection(s, form, choices); !message.empty()) return message;
  // The display stops here, leaving the print fields of the choices as they were and the printer
  // untouched.
  if (mode != ListMode::Print) return "";
  return CheckPrintSettings(form, choices, printer);
}

MenuOutcome RunListMenu(session::Session& s, ListMode mode, KeptChoices& kept, ListChoices& choices,
                        std::string& message, platform::Printer& printer, screen::ScreenForm& form) {
  const screen::ColorScheme& colors = s.screen.colors;
  // The form is built once per visit, not once per try, so after a refused answer the user's other
  // entries are still on the screen.
  form = BuildListMenu(mode, s.languageName, colors);
  PutBackKept(form, mode, kept);
  MenuOutcome outcome = MenuOutcome::Accepted;
  do {
    // On the first round this shows the text the caller passed in, such as the outcome of the last
    // listing; on later rounds it shows the check that failed.
    screen::SetMessage(form, kMessage, message, colors);
    const screen::KeyWord key = screen::GetInput(form, s.screen);
    // Cleared as soon as it has been shown, so a user who leaves hands back an empty message and
    // not a stale one.
    message.clear();
    if (key == screen::KeyWord::Aster) {
      outcome = MenuOutcome::Left;
    } else {
      // Whatever other key ends the input counts as accepting the answers, which are then checked
      // as a whole.
      message = CheckListMenu(s, form, mode, choices, printer);
    }
  } while (!message.empty() && outcome != MenuOutcome::Left);
  // Done for both outcomes, after the last input, so the kept choices match the form as the user
  // last saw it.
  KeepChoices(form, mode, kept);
  return outcome;
}

// There is no way back to entry for a locked form, and none is needed, as each menu visit builds a
// new one.
void LockListMenu(screen::ScreenForm& form) {
  for (int item : kEntryItems) screen::SetItemEntry(form, item, false);
}

}  // namespace browse
