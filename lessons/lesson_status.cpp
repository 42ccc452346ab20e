// The lesson status screen as a table of 59 items.
#include "lessons/lesson_status.h"

#include <array>
#include <string>
#include <string_view>

#include "screen/form_table.h"
#include "lessons/learning_model.h"
#include "lessons/lesson_menu.h"
#include "screen/form.h"
#include "screen/text.h"
#include "storage/lesson_file.h"

namespace lessons {
namespace {

using enum screen::ColorRole;

constexpr int kItemCount = 59;
constexpr int kFirstPileItem = 6;
constexpr int kLastPileItem = 33;
constexpr int kFirstOptionItem = 35;
constexpr int kLastOptionItem = 42;
constexpr int kMessageItem = 59;

// Each row of the pile table: pile name, pile count, arrow, errors count.
constexpr std::array<int16_t, 4> kPileColumns{4, 21, 29, 37};
constexpr std::array<int16_t, 4> kPileWidths{14, 6, 7, 6};

constexpr std::array<screen::ItemLayout, kItemCount + 1> kStatusLayout = [] {
  std::array<screen::ItemLayout, kItemCount + 1> t{};
  t[1] = {1, 9, 3, Normal, "LESSON STATUS"};
  t[2] = {1, 37, 41, Normal};
  t[3] = {2, 37, 41, Normal};
  t[4] = {4, 21, 9, Normal, "# in pile"};
  t[5] = {4, 38, 9, Normal, "# errors"};
  for (int k = 0; k <= kLastPileItem - kFirstPileItem; ++k)
    t[static_cast<size_t>(kFirstPileItem + k)] = {static_cast<int16_t>(6 + k / 4), kPileColumns[static_cast<size_t>(k % 4)],
                                                  kPileWidths[static_cast<size_t>(k % 4)], Normal};
  t[34] = {5, 55, 26, Normal, "| OPTIONS IN USE:"};
  for (int k = 0; k <= kLastOptionItem - kFirstOptionItem; ++k)
    t[static_cast<size_t>(kFirstOptionItem + k)] = {static_cast<int16_t>(6 + k), 55, 26, Normal};
  t[43] = {14, 11, 1, Emphasized, "1"};
  t[44] = {15, 11, 1, Emphasized, "2"};
  t[45] = {16, 11, 1, Emphasized, "3"};
  for (int k = 0; k < 4; ++k) t[static_cast<size_t>(46 + k)] = {static_cast<int16_t>(17 + k), 11, 1, Normal};
  t[50] = {14, 13, 33, Normal, "NEXT LESSON                             "};
  t[51] = {15, 13, 33, Normal, "CHANGE SESSION TYPE                     "};
  t[52] = {16, 13, 33, Normal, "SKIP/RESTORE NEW WORD LESSON            "};
  for (int k = 0; k < 4; ++k) t[static_cast<size_t>(53 + k)] = {static_cast<int16_t>(17 + k), 13, 33, Normal};
  t[57] = {21, 4, 23, Normal, "Choose one (* to exit):"};
  t[58] = {21, 28, 1, Entry};
  t[59] = {23, 1, 80, Normal};
  return t;
}();

screen::ScreenForm& form() { return screen::sharedForm; }

std::string_view PileName(int pile) { return IsValidPile(pile) ? PileNames[static_cast<size_t>(pile)] : ""; }

// One item pair per lesson of the cycle, walked from Under Control down.
void FillPileTable(int type) {
  const storage::LessonFileHeader& h = storage::lessonHeader;
  int item = kFirstPileItem;
  auto put = [&item](std::string_view text, screen::ColorRole role = Normal) {
    SetItemText(form(), item, text);
    SetItemRole(form(), item, role);
    ++item;
  };
  int p = 14;
  int q = NextLesson(type, p);
  while (item < kLastPileItem) {
    if (!IsErrorPile(q)) {
      put(PileName(q));
    } else if (lesson.currentLesson == p) {
      put("<--NEXT", Emphasized);
    } else if (lesson.currentLesson == q) {
      put("NEXT-->", Emphasized);
    } else {
      put("");
    }
    put(screen::RightJustify6(h.PileCount[static_cast<size_t>(q)]));
    p = q;
    q = NextLesson(type, p);
    if (q < p) break;
  }
}

void FillOptionsInUse() {
  const storage::LessonFileHeader& h = storage::lessonHeader;
  int item = kFirstOptionItem;
  auto put = [&item](const std::string& text) { SetItemText(form(), item++, text); };
  put("| Practice errors " + screen::IntToText(h.PracticeErrors) + " times");
  put("| Mode: " + std::string(SessionTypeNames[h.SessionType]));
  if (h.MaxLessonSize > 0) put("| Max Lesson Size: " + screen::IntToText(h.MaxLessonSize));
  if (h.RecogTypoRetry != 0) put("| 2nd try RECOG typos");
  if (h.RecallTypoRetry != 0) put("| 2nd try RECALL typos");
  if (h.DropBackErrors == 0) put("| Errors don't dropback");
  if (h.HistoryOn == 0) put("| History log disabled");
  if (h.SkipNewWords != 0) put("| Skip new words");
}

}  // namespace

void BuildLessonStatus() {
  const storage::LessonFileHeader& h = storage::lessonHeader;
  screen::ScreenForm& f = form();
  for (int i = 1; i <= kItemCount; ++i)
    PlaceItem(f, i, kStatusLayout[static_cast<size_t>(i)], i == kStatusAnswerItem);

  SetItemText(f, 2, "MOST RECENT SESSION:" + screen::RightJustify6(h.Session));
  std::string recent = "MOST RECENT LESSON : " + std::string(PileName(h.LastPile));
  if (IsErrorPile(h.LastPile)) recent += " errors";
  SetItemText(f, 3, recent);
  FillPileTable(h.SessionType);
  FillOptionsInUse();
  SetItemText(f, kMessageItem, lesson.lessonMessage);
  if (!lesson.lessonMessage.empty()) SetItemRole(f, kMessageItem, Emphasized);

  f.cursorPastEnd = true;
  f.itemCount = kItemCount;
  f.visitOrder.fill(0);
  f.clearFirst = true;
  f.startItem = kStatusAnswerItem;
  screen::SetKeys(f, {"aster"});
  f.resultKey.clear();
}

}  // namespace lessons
