// The DISPLAY MENU and PRINT MENU: the table of the screen, its checks in their
// order, and the choices kept from one menu pass to the next.
#include "browse/list_menu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "browse/print_page.h"
#include "platform/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "storage/lesson_loading.h"

namespace browse {
namespace {

using Role = screen::ColorRole;
using Item = screen::ItemLayout;

constexpr int kItemCount = 60;
constexpr int kTitleItem = 1;
constexpr int kPileItem = 6;
constexpr int kUnderControlNextItem = 10;
constexpr int kNewWordNextItem = 35;
constexpr int kFirstPrintItem = 38;
constexpr int kFormatItem = 43;
constexpr int kLinesItem = 45;
constexpr int kPrinterItem = 47;
constexpr int kOrderingItem = 49;
constexpr int kLanguageItem = 54;
constexpr int kSelectionItem = 58;

constexpr int kPresetLetterItem = 55;
constexpr int kPresetLabelItem = 56;
constexpr size_t kLongestLanguageName = 15;

constexpr std::array<Item, kFirstPrintItem - 1> kHeadItems{{
    {1, 28, 12, Role::Normal, ""},  // DISPLAY MENU or PRINT MENU
    {3, 1, 1, Role::Emphasized, "A"},
    {3, 5, 10, Role::Normal, "All words."},
    {4, 1, 1, Role::Emphasized, "B"},
    {4, 5, 27, Role::Normal, "All words for lesson pile #"},
    {4, 32, 2, Role::Entry, ""},
    {4, 34, 1, Role::Normal, " "},
    {5, 6, 2, Role::Emphasized, " 1"},
    {5, 9, 54, Role::Normal, "Under Control pile     ------- Next lesson only? (Y/N)"},
    {5, 64, 1, Role::Entry, "N"},
    {6, 6, 2, Role::Emphasized, " 2"},
    {6, 9, 54, Role::Normal, "Under Control errors"},
    {7, 6, 2, Role::Emphasized, " 3"},
    {7, 9, 54, Role::Normal, "Recalled 1x pile"},
    {8, 6, 2, Role::Emphasized, " 4"},
    {8, 9, 54, Role::Normal, "Recalled 1x errors"},
    {9, 6, 2, Role::Emphasized, " 5"},
    {9, 9, 54, Role::Normal, "Recognized 3x pile"},
    {10, 6, 2, Role::Emphasized, " 6"},
    {10, 9, 54, Role::Normal, "Recognized 3x errors"},
    {11, 6, 2, Role::Emphasized, " 7"},
    {11, 9, 54, Role::Normal, "Recognized 2x pile"},
    {12, 6, 2, Role::Emphasized, " 8"},
    {12, 9, 54, Role::Normal, "Recognized 2x errors"},
    {13, 6, 2, Role::Emphasized, " 9"},
    {13, 9, 54, Role::Normal, "Recognized 1x pile"},
    {14, 6, 2, Role::Emphasized, "10"},
    {14, 9, 54, Role::Normal, "Recognized 1x errors"},
    {15, 6, 2, Role::Emphasized, "11"},
    {15, 9, 54, Role::Normal, "Failure pile"},
    {16, 6, 2, Role::Emphasized, "12"},
    {16, 9, 54, Role::Normal, "Failure errors"},
    {17, 6, 2, Role::Emphasized, "13"},
    {17, 9, 54, Role::Normal, "New Word pile          ------- Next lesson only? (Y/N)"},
    {17, 64, 1, Role::Entry, "N"},
    {18, 6, 2, Role::Emphasized, "14"},
    {18, 9, 54, Role::Normal, "New Words errors"},
}};

// Items 38 to 47: the print settings, asked only when printing.
constexpr std::array<Item, 10> kPrintItems{{
    {20, 2, 14, Role::Normal, "Print format ("},
    {20, 16, 1, Role::Emphasized, "B"},
    {20, 17, 6, Role::Normal, "=Brief"},
    {20, 24, 1, Role::Emphasized, "C"},
    {20, 25, 11, Role::Normal, "=Complete):"},
    {20, 37, 1, Role::Entry, "B"},
    {20, 41, 11, Role::Normal, "Lines/Page:"},
    {20, 53, 2, Role::Entry, "63"},
    {20, 59, 8, Role::Normal, "Printer:"},
    {20, 68, 4, Role::Entry, "LPT1"},
}};

// The display keeps the places and widths, with nothing shown or asked.
constexpr std::array<Item, 10> kNoPrintItems = [] {
  std::array<Item, 10> items = kPrintItems;
  for (Item& item : items) {
    item.role = Role::Normal;
    item.text = "";
  }
  return items;
}();

constexpr std::array<Item, kItemCount - kFirstPrintItem - 9> kTailItems{{
    {21, 18, 10, Role::Normal, "Ordering :"},
    {21, 29, 1, Role::Entry, "O"},
    {21, 33, 1, Role::Normal, "("},
    {21, 34, 1, Role::Emphasized, "E"},
    {21, 35, 9, Role::Normal, "=English"},
    {21, 44, 1, Role::Emphasized, "O"},
    {21, 45, 0, Role::Normal, ""},  // "=" + the language name + " ", placed with the name
    {21, 45, 1, Role::Emphasized, "P"},
    {21, 46, 9, Role::Normal, "=pre-set)"},
    {22, 1, 27, Role::Normal, "Please select one (A or B):"},
    {22, 29, 1, Role::Entry, ""},
    {23, 1, 80, Role::Normal, ""},  // message line
    {24, 12, 51, Role::Normal, "TABs, ARROWs to move; \"*\" end; hit ENTER when done."},
}};

constexpr std::array<Item, kItemCount> MenuItems(bool printing) {
  std::array<Item, kItemCount> items{};
  size_t i = 0;
  for (const Item& item : kHeadItems) items[i++] = item;
  for (const Item& item : printing ? kPrintItems : kNoPrintItems) items[i++] = item;
  for (const Item& item : kTailItems) items[i++] = item;
  items[kTitleItem - 1].text = printing ? "PRINT MENU" : "DISPLAY MENU";
  return items;
}
constexpr std::array<Item, kItemCount> kDisplayMenuItems = MenuItems(false);
constexpr std::array<Item, kItemCount> kPrintMenuItems = MenuItems(true);

constexpr screen::ScreenDescription kDisplayMenu{kDisplayMenuItems, {screen::KeyWord::Aster}, kSelectionItem};
constexpr screen::ScreenDescription kPrintMenu{kPrintMenuItems, {screen::KeyWord::Aster}, kSelectionItem};

constexpr std::array<int, 8> kEntryItems{kPileItem, kUnderControlNextItem, kNewWordNextItem, kFormatItem,
                                         kLinesItem, kPrinterItem, kOrderingItem, kSelectionItem};

char FirstCapital(const screen::ScreenForm& form, int item) {
  const std::string& text = screen::ItemText(form, item);
  return text.empty() ? '\0' : platform::UpperLetter(text[0]);
}

// A whole number as the menu reads one: leading blanks skipped, then an
// optional sign and digits to the end of the text, within 16 bits.
enum class NumberReading : uint8_t { Empty, NotNumeric, Number };
struct ReadNumber {
  NumberReading reading = NumberReading::Empty;
  int16_t value = 0;
};

ReadNumber ReadWholeNumber(std::string_view text) {
  if (platform::TrimTrailing(text).empty()) return {};
  size_t i = text.find_first_not_of(' ');
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i == text.size()) return {NumberReading::NotNumeric};
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return {NumberReading::NotNumeric};
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return {NumberReading::NotNumeric};
  }
  if (negative) value = -value;
  if (value > 32767) return {NumberReading::NotNumeric};
  return {NumberReading::Number, static_cast<int16_t>(value)};
}

std::optional<ListOrder> OrderOfLetter(char letter) {
  switch (letter) {
    case 'E': return ListOrder::English;
    case 'O': return ListOrder::Foreign;
    case 'P': return ListOrder::Preset;
    default: return std::nullopt;
  }
}

// The next-lesson answer of pile 1 or 13: the earliest group, the whole pile,
// or nothing for an answer other than Y or N.
std::optional<int16_t> NextLessonGroup(session::Session& s, const screen::ScreenForm& form, int item, int pile) {
  switch (FirstCapital(form, item)) {
    case 'Y': return static_cast<int16_t>(storage::EarliestGroupInPile(s.lessonFileName, s.header, pile));
    case 'N': return int16_t{0};
    default: return std::nullopt;
  }
}

std::string CheckSelection(session::Session& s, const screen::ScreenForm& form, ListChoices& choices) {
  choices.selection = FirstCapital(form, kSelectionItem);
  if (choices.selection == 'A') return "";
  if (choices.selection != 'B') return "Invalid selection for display type.  Must be A or B";
  const ReadNumber pile = ReadWholeNumber(screen::ItemText(form, kPileItem));
  if (pile.reading == NumberReading::Empty) return "Lesson number must be entered for selection B";
  if (pile.reading == NumberReading::NotNumeric) return "Lesson number must be numeric for selection B";
  if (pile.value < 1 || pile.value > 14) return "Lesson number must be 1 to 14 for selection B";
  choices.pile = pile.value;
  if (pile.value == 1 || pile.value == 13) {
    const bool underControl = pile.value == 1;
    const std::optional<int16_t> group =
        NextLessonGroup(s, form, underControl ? kUnderControlNextItem : kNewWordNextItem, pile.value);
    if (!group) {
      return underControl ? "Enter Y or N for Under Control next lesson only"
                          : "Enter Y or N for New Word next lesson only";
    }
    choices.group = *group;
  }
  return "";
}

std::string CheckPrintSettings(const screen::ScreenForm& form, ListChoices& choices, platform::Printer& printer) {
  const char format = FirstCapital(form, kFormatItem);
  if (format != 'B' && format != 'C') return "Please enter \"B\" or \"C\" for print format";
  choices.format = format == 'C' ? PrintFormat::Complete : PrintFormat::Brief;
  const ReadNumber lines = ReadWholeNumber(screen::ItemText(form, kLinesItem));
  if (lines.reading == NumberReading::Empty) return "Please enter number of lines to print per page";
  if (lines.reading == NumberReading::NotNumeric) return "Number of lines per page must be numeric";
  choices.linesPerPage = lines.value;
  choices.printer = platform::Cut(platform::UpperText(screen::ItemText(form, kPrinterItem)), 4);
  if (platform::TrimTrailing(choices.printer).empty()) return "Please enter name of printer device";
  choices.linesPerWord = choices.format == PrintFormat::Complete ? 4 : 1;
  // A page must hold one word after its three header lines.
  const int fewestLines = 3 + choices.linesPerWord;
  if (choices.linesPerPage < fewestLines) {
    return "Lines per page must be at least " + std::to_string(fewestLines) +
           (choices.format == PrintFormat::Complete ? " for complete format" : " for brief format");
  }
  if (printer.IsOpen()) ClosePrinter(printer);
  return OpenPrinter(printer, choices.printer);
}

void PutBackKept(screen::ScreenForm& form, ListMode mode, const KeptChoices& kept) {
  if (kept.ordering != '\0') screen::SetItemText(form, kOrderingItem, std::string(1, kept.ordering));
  if (mode == ListMode::Print) {
    if (kept.format != ' ') screen::SetItemText(form, kFormatItem, std::string(1, kept.format));
    if (kept.linesPerPage > 0) screen::SetItemText(form, kLinesItem, platform::IntToText(kept.linesPerPage));
    if (!kept.printer.empty()) screen::SetItemText(form, kPrinterItem, kept.printer);
  } else {
    screen::SetItemText(form, kFormatItem, " ");
    screen::SetItemText(form, kLinesItem, "");
    screen::SetItemText(form, kPrinterItem, "");
  }
}

void KeepChoices(const screen::ScreenForm& form, ListMode mode, KeptChoices& kept) {
  kept.ordering = FirstCapital(form, kOrderingItem);
  if (mode == ListMode::Print) {
    const char format = FirstCapital(form, kFormatItem);
    kept.format = format == '\0' ? ' ' : format;
    const ReadNumber lines = ReadWholeNumber(screen::ItemText(form, kLinesItem));
    kept.linesPerPage = lines.reading == NumberReading::Number ? lines.value : int16_t{0};
    kept.printer = platform::Cut(platform::UpperText(screen::ItemText(form, kPrinterItem)), 4);
  } else {
    kept.format = ' ';
    kept.linesPerPage = 0;
    kept.printer.clear();
  }
}

}  // namespace

screen::ScreenForm BuildListMenu(ListMode mode, std::string_view languageName, const screen::ColorScheme& colors) {
  screen::ScreenForm form = screen::MakeForm(mode == ListMode::Print ? kPrintMenu : kDisplayMenu, colors);
  form.cursorPastEnd = false;
  // The foreign-word choice names the vocabulary's language; the pre-set choice follows it.
  const std::string label =
      "=" + platform::Cut(platform::TrimTrailing(languageName), kLongestLanguageName) + " ";
  const auto width = static_cast<int16_t>(label.size());
  screen::SetItemText(form, kLanguageItem, label);
  form.items[kLanguageItem].width = width;
  form.items[kPresetLetterItem].col += width;
  form.items[kPresetLabelItem].col += width;
  return form;
}

std::string CheckListMenu(session::Session& s, const screen::ScreenForm& form, ListMode mode, ListChoices& choices,
                          platform::Printer& printer) {
  choices.pile = 0;
  choices.group = 0;
  const std::optional<ListOrder> ordering = OrderOfLetter(FirstCapital(form, kOrderingItem));
  if (!ordering) return "Ordering must be E, O, or P";
  choices.ordering = *ordering;
  if (std::string message = CheckSelection(s, form, choices); !message.empty()) return message;
  if (mode != ListMode::Print) return "";
  return CheckPrintSettings(form, choices, printer);
}

MenuOutcome RunListMenu(session::Session& s, ListMode mode, KeptChoices& kept, ListChoices& choices,
                        std::string& message, platform::Printer& printer, screen::ScreenForm& form) {
  const screen::ColorScheme& colors = s.screen.colors;
  form = BuildListMenu(mode, s.languageName, colors);
  PutBackKept(form, mode, kept);
  MenuOutcome outcome = MenuOutcome::Accepted;
  do {
    screen::SetMessage(form, kListMenuMessageItem, message, colors);
    const screen::KeyWord key = screen::GetInput(form, s.screen);
    message.clear();
    if (key == screen::KeyWord::Aster) {
      outcome = MenuOutcome::Left;
    } else {
      message = CheckListMenu(s, form, mode, choices, printer);
    }
  } while (!message.empty() && outcome != MenuOutcome::Left);
  KeepChoices(form, mode, kept);
  return outcome;
}

void LockListMenu(screen::ScreenForm& form) {
  for (int item : kEntryItems) form.items[static_cast<size_t>(item)].isEntry = false;
}

}  // namespace browse
