// SPDX-License-Identifier: GPL-3.0-or-later
// The DISPLAY MENU and PRINT MENU: which words, in which order, and for
// printing the format, the lines per page and the printer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "browse/display_words.h"
#include "screen/form.h"
#include "screen/menu.h"
#include "session/session.h"

namespace platform {
class Printer;  // platform/print/printer.h
}  // namespace platform

namespace browse {

enum class PrintFormat : uint8_t { Brief, Complete };

// The answers of one accepted menu pass.
struct ListChoices {
  char selection = 'A';      // 'A' all words, 'B' one lesson pile
  int16_t pile = 0;          // lesson pile number, 0 for 'A'
  int16_t group = 0;         // the next lesson's Due group, 0 for the whole pile
  ListOrder ordering = ListOrder::Foreign;
  PrintFormat format = PrintFormat::Brief;
  int16_t linesPerPage = 63;
  int16_t linesPerWord = 1;  // 1 brief, 4 complete
  std::string printer;       // device name, up to 4 characters, in capitals
};

// The answers put back into the next menu pass of one listing run.
struct KeptChoices {
  char ordering = '\0';  // none at start
  char format = ' ';
  int16_t linesPerPage = 0;
  std::string printer;
};

enum class MenuOutcome : uint8_t { Accepted, Left };

// Items of the DISPLAY MENU and PRINT MENU; the listing changes the message and
// the hint while it prints.
struct ListMenuItem {
  enum Id : int {
    kTitle = 1,
    kAllKey,
    kAllText,
    kPileKey,
    kPileText,
    kPile,
    kPileAfter,
    kPile1Number,
    kPile1Text,
    kUnderControlNext,
    kPile2Number,
    kPile2Text,
    kPile3Number,
    kPile3Text,
    kPile4Number,
    kPile4Text,
    kPile5Number,
    kPile5Text,
    kPile6Number,
    kPile6Text,
    kPile7Number,
    kPile7Text,
    kPile8Number,
    kPile8Text,
    kPile9Number,
    kPile9Text,
    kPile10Number,
    kPile10Text,
    kPile11Number,
    kPile11Text,
    kPile12Number,
    kPile12Text,
    kPile13Number,
    kPile13Text,
    kNewWordNext,
    kPile14Number,
    kPile14Text,
    kFormatLabel,
    kBriefKey,
    kBriefText,
    kCompleteKey,
    kCompleteText,
    kFormat,
    kLinesLabel,
    kLines,
    kPrinterLabel,
    kPrinter,
    kOrderingLabel,
    kOrdering,
    kOrderingOpen,
    kEnglishKey,
    kEnglishText,
    kForeignKey,
    kLanguage,
    kPresetKey,
    kPresetText,
    kSelectionPrompt,
    kSelection,
    kMessage,
    kHint,
    kCount = kHint
  };
};

// One answer to "Please select one": its key and label, the menu's items that
// show them, and the check that takes over what the answer needs (the message
// of its first failure, or empty).
struct ListSelection {
  char key = '\0';
  ListMenuItem::Id keyItem{};
  ListMenuItem::Id labelItem{};
  std::string_view label;
  std::string (*check)(session::Session&, const screen::ScreenForm&, ListChoices&) = nullptr;
};

// The answers to "Please select one", in the order the prompt names them.
std::span<const ListSelection> ListSelections();
// "Please select one (A or B):" and "Invalid selection for display type.  Must
// be A or B", naming the keys of `selections`.
screen::FixedText SelectionPrompt(std::span<const ListSelection> selections = ListSelections());
screen::FixedText InvalidSelectionMessage(std::span<const ListSelection> selections = ListSelections());

// The menu's form for the mode (Display or Print), its ordering line naming
// `languageName` (up to 15 characters), with nothing put back yet.
screen::ScreenForm BuildListMenu(ListMode mode, std::string_view languageName, const screen::ColorScheme& colors);

// Checks the answers in their fixed order and takes them over; returns the
// message of the first check that fails, or empty. For printing a passed
// check opens the printer (closing it first when open), and its error, if
// any, is the message.
std::string CheckListMenu(session::Session& s, const screen::ScreenForm& form, ListMode mode, ListChoices& choices,
                          platform::Printer& printer);

// One menu visit: shows the menu (with `message`) until its answers pass or the
// user leaves with "*" or ESC, and keeps the choices. `form` is left as the
// user last saw it.
MenuOutcome RunListMenu(session::Session& s, ListMode mode, KeptChoices& kept, ListChoices& choices,
                        std::string& message, platform::Printer& printer, screen::ScreenForm& form);

// Turns every entry item of the menu into a display item (while printing).
void LockListMenu(screen::ScreenForm& form);

}  // namespace browse
