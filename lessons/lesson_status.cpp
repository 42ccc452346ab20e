// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson status screen as a table of 59 items.
#include "lessons/lesson_status.h"

#include <array>
#include <string>
#include <string_view>

#include "model/learning_model.h"
#include "platform/text/text.h"
#include "screen/form_table.h"

namespace lessons {
namespace {

using namespace model;
using enum screen::ColorRole;

// The pile table: seven rows of pile name, pile count, arrow and errors count.
constexpr int kPileTableRows = 7;
// Screen columns of the four cells in a table row: pile name, its count, the arrow, the errors
// count. kPileWidths runs in parallel.
constexpr std::array<int16_t, 4> kPileColumns{4, 21, 29, 37};
constexpr std::array<int16_t, 4> kPileWidths{14, 6, 7, 6};
// Exactly as many lines as FillOptionsInUse can write: two fixed ones and six conditional ones.
// Another option needs this raised, or its text would spill into the menu key items.
constexpr int kOptionLines = 8;
constexpr int kMenuRows = static_cast<int>(kLessonMenuRows);
// Seven menu rows fill screen rows 14 to 20, right above the prompt on row 21. More rows would
// collide with it.
constexpr int16_t kFirstMenuRow = 14;

enum StatusItem : int {
  kTitleItem = 1,
  kRecentSessionItem,
  kRecentLessonItem,
  kInPileHeadingItem,
  kErrorsHeadingItem,
  kFirstPileItem,
  kLastPileItem = kFirstPileItem + kPileTableRows * 4 - 1,
  kOptionsHeadingItem,
  kFirstOptionItem,
  kLastOptionItem = kFirstOptionItem + kOptionLines - 1,
  kFirstMenuKeyItem,
  kLastMenuKeyItem = kFirstMenuKeyItem + kMenuRows - 1,
  kFirstMenuLabelItem,
  kLastMenuLabelItem = kFirstMenuLabelItem + kMenuRows - 1,
  kChoosePromptItem,
  kAnswerItem,
  kMessageItem,
  kStatusItemCount = kMessageItem
};

constexpr std::array<screen::ItemLayout, kStatusItemCount> kStatusItems = [] {
  screen::ItemTableBuilder<kStatusItemCount> t;
  t.Place(kTitleItem, {1, 9, 3, Normal, "LESSON STATUS"});
  t.Place(kRecentSessionItem, {1, 37, 41, Normal});
  t.Place(kRecentLessonItem, {2, 37, 41, Normal});
  t.Place(kInPileHeadingItem, {4, 21, 9, Normal, "# in pile"});
  t.Place(kErrorsHeadingItem, {4, 38, 9, Normal, "# errors"});
  // k / 4 gives the row and k % 4 the column: k = 6 lands on screen row 7 in the arrow column, 29.
  for (int k = 0; k <= kLastPileItem - kFirstPileItem; ++k)
    t.Place(kFirstPileItem + k, {static_cast<int16_t>(6 + k / 4), kPileColumns[static_cast<size_t>(k % 4)],
                                 kPileWidths[static_cast<size_t>(k % 4)], Normal});
  t.Place(kOptionsHeadingItem, {5, 55, 26, Normal, "| OPTIONS IN USE:"});
  for (int k = 0; k < kOptionLines; ++k) t.Place(kFirstOptionItem + k, {static_cast<int16_t>(6 + k), 55, 26, Normal});
  // The lesson menu's options are put into these rows, one a row from the top.
  for (int k = 0; k < kMenuRows; ++k) {
    t.Place(kFirstMenuKeyItem + k, {static_cast<int16_t>(kFirstMenuRow + k), 11, 1, Normal});
    t.Place(kFirstMenuLabelItem + k, {static_cast<int16_t>(kFirstMenuRow + k), 13, 33, Normal});
  }
  t.Place(kChoosePromptItem, {21, 4, 23, Normal, "Choose one (* to exit):"});
  t.Place(kAnswerItem, {21, 28, 1, Entry});
  t.Place(kMessageItem, {23, 1, 80, Normal});
  return t.Table();
}();
// Aster is the key word that ends input without an answer; the lesson menu turns it into "*".
constexpr screen::ScreenDescription kStatusScreen{kStatusItems, {screen::KeyWord::Aster}, kAnswerItem};

// One item pair per lesson of the cycle, walked from Under Control down.
void FillPileTable(screen::ScreenForm& form, const session::Session& s, const Lesson& lesson) {
  const storage::LessonFileHeader& h = s.header;
  const int type = h.SessionType;
  int item = kFirstPileItem;
  // Each call fills the next item, so cells must be put strictly in table order, and an empty one
  // still needs its call.
  auto put = [&](std::string_view text, screen::ColorRole role = Normal) {
    SetItemText(form, item, text);
    SetItemRole(form, item, role, s.screen.colors);
    ++item;
  };
  // Pile 14 is the last, so the step from it wraps to the start of the session type's cycle.
  int p = 14;
  int q = NextLesson(type, p);
  // Each pass fills two items, so the test leaves room for a pair; the last pass starts at item 32
  // and fills 32 and 33.
  while (item < kLastPileItem) {
    // An ordinary pile fills the left half of a row and an error pile the right half. The columns
    // line up only while the cycle alternates the two, beginning with an ordinary pile.
    if (!IsErrorPile(q)) {
      put(model::PileName(q));
    } else if (lesson.currentLesson == p) {
      put("<--NEXT", Emphasized);
    } else if (lesson.currentLesson == q) {
      put("NEXT-->", Emphasized);
    } else {
      put("");
    }
    put(platform::RightJustify6(h.PileCount[static_cast<size_t>(q)]));
    p = q;
    q = NextLesson(type, p);
    // A step to a lower number means the cycle has passed its end. Shorter cycles leave the
    // remaining rows blank.
    if (q < p) break;
  }
}

// Lines that do not apply take up no item, so those shown close up from the top. Dropback and
// history are mentioned only when off, the others when on.
void FillOptionsInUse(screen::ScreenForm& form, const storage::LessonFileHeader& h) {
  int item = kFirstOptionItem;
  auto put = [&](const std::string& text) { SetItemText(form, item++, text); };
  put("| Practice errors " + platform::IntToText(h.PracticeErrors) + " times");
  // SessionType is used directly as an index and must be a valid session type.
  put("| Mode: " + std::string(SessionTypeNames[h.SessionType]));
  if (h.MaxLessonSize > 0) put("| Max Lesson Size: " + platform::IntToText(h.MaxLessonSize));
  if (h.RecogTypoRetry != 0) put("| 2nd try RECOG typos");
  if (h.RecallTypoRetry != 0) put("| 2nd try RECALL typos");
  if (h.DropBackErrors == 0) put("| Errors don't dropback");
  if (h.HistoryOn == 0) put("| History log disabled");
  if (h.SkipNewWords != 0) put("| Skip new words");
}

}  // namespace

screen::ScreenForm BuildLessonStatus(const session::Session& s, const Lesson& lesson,
                                     std::span<const LessonMenuOption> options) {
  const storage::LessonFileHeader& h = s.header;
  screen::ScreenForm f = screen::MakeForm(kStatusScreen, s.screen.colors);
  // Options beyond the rows available are left out rather than written over the items that follow.
  for (size_t k = 0; k < options.size() && k < kLessonMenuRows; ++k) {
    const int row = static_cast<int>(k);
    // The key is a single character without a terminator, so the view is given its length of 1.
    SetItemText(f, kFirstMenuKeyItem + row, std::string_view(&options[k].key, 1));
    SetItemRole(f, kFirstMenuKeyItem + row, Emphasized, s.screen.colors);
    SetItemText(f, kFirstMenuLabelItem + row, options[k].label);
  }
  SetItemText(f, kRecentSessionItem, "MOST RECENT SESSION:" + platform::RightJustify6(h.Session));
  std::string recent = "MOST RECENT LESSON : " + std::string(model::PileName(h.LastPile));
  if (IsErrorPile(h.LastPile)) recent += " errors";
  SetItemText(f, kRecentLessonItem, recent);
  FillPileTable(f, s, lesson);
  FillOptionsInUse(f, h);
  SetItemText(f, kMessageItem, lesson.lessonMessage);
  // The role changes only when there is a message, so an empty line keeps its normal colors.
  if (!lesson.lessonMessage.empty()) SetItemRole(f, kMessageItem, Emphasized, s.screen.colors);
  return f;
}

// The text belongs to the form's answer item, so use the reference only while the form exists.
const std::string& StatusAnswer(const screen::ScreenForm& form) { return screen::ItemText(form, kAnswerItem); }

}  // namespace lessons
