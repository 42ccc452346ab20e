// The lesson status screen as a table of 59 items.
#include "lessons/lesson_status.h"

#include <array>
#include <string>
#include <string_view>

#include "model/learning_model.h"
#include "platform/text.h"
#include "screen/form_table.h"

namespace lessons {
namespace {

using namespace model;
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

// Row k of the table is item k + 1; Item(i) names the row of item i.
constexpr size_t Item(int i) { return static_cast<size_t>(i - 1); }

constexpr std::array<screen::ItemLayout, kItemCount> kStatusItems = [] {
  std::array<screen::ItemLayout, kItemCount> t{};
  t[Item(1)] = {1, 9, 3, Normal, "LESSON STATUS"};
  t[Item(2)] = {1, 37, 41, Normal};
  t[Item(3)] = {2, 37, 41, Normal};
  t[Item(4)] = {4, 21, 9, Normal, "# in pile"};
  t[Item(5)] = {4, 38, 9, Normal, "# errors"};
  for (int k = 0; k <= kLastPileItem - kFirstPileItem; ++k)
    t[Item(kFirstPileItem + k)] = {static_cast<int16_t>(6 + k / 4), kPileColumns[static_cast<size_t>(k % 4)],
                                                  kPileWidths[static_cast<size_t>(k % 4)], Normal};
  t[Item(34)] = {5, 55, 26, Normal, "| OPTIONS IN USE:"};
  for (int k = 0; k <= kLastOptionItem - kFirstOptionItem; ++k)
    t[Item(kFirstOptionItem + k)] = {static_cast<int16_t>(6 + k), 55, 26, Normal};
  t[Item(43)] = {14, 11, 1, Emphasized, "1"};
  t[Item(44)] = {15, 11, 1, Emphasized, "2"};
  t[Item(45)] = {16, 11, 1, Emphasized, "3"};
  for (int k = 0; k < 4; ++k) t[Item(46 + k)] = {static_cast<int16_t>(17 + k), 11, 1, Normal};
  t[Item(50)] = {14, 13, 33, Normal, "NEXT LESSON                             "};
  t[Item(51)] = {15, 13, 33, Normal, "CHANGE SESSION TYPE                     "};
  t[Item(52)] = {16, 13, 33, Normal, "SKIP/RESTORE NEW WORD LESSON            "};
  for (int k = 0; k < 4; ++k) t[Item(53 + k)] = {static_cast<int16_t>(17 + k), 13, 33, Normal};
  t[Item(57)] = {21, 4, 23, Normal, "Choose one (* to exit):"};
  t[Item(58)] = {21, 28, 1, Entry};
  t[Item(59)] = {23, 1, 80, Normal};
  return t;
}();
constexpr screen::ScreenDescription kStatusScreen{kStatusItems, {screen::KeyWord::Aster}, kStatusAnswerItem};

std::string_view PileName(int pile) { return IsValidPile(pile) ? PileNames[static_cast<size_t>(pile)] : ""; }

// One item pair per lesson of the cycle, walked from Under Control down.
void FillPileTable(screen::ScreenForm& form, const session::Session& s, const Lesson& lesson) {
  const storage::LessonFileHeader& h = s.header;
  const int type = h.SessionType;
  int item = kFirstPileItem;
  auto put = [&](std::string_view text, screen::ColorRole role = Normal) {
    SetItemText(form, item, text);
    SetItemRole(form, item, role, s.screen.colors);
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
    put(platform::RightJustify6(h.PileCount[static_cast<size_t>(q)]));
    p = q;
    q = NextLesson(type, p);
    if (q < p) break;
  }
}

void FillOptionsInUse(screen::ScreenForm& form, const storage::LessonFileHeader& h) {
  int item = kFirstOptionItem;
  auto put = [&](const std::string& text) { SetItemText(form, item++, text); };
  put("| Practice errors " + platform::IntToText(h.PracticeErrors) + " times");
  put("| Mode: " + std::string(SessionTypeNames[h.SessionType]));
  if (h.MaxLessonSize > 0) put("| Max Lesson Size: " + platform::IntToText(h.MaxLessonSize));
  if (h.RecogTypoRetry != 0) put("| 2nd try RECOG typos");
  if (h.RecallTypoRetry != 0) put("| 2nd try RECALL typos");
  if (h.DropBackErrors == 0) put("| Errors don't dropback");
  if (h.HistoryOn == 0) put("| History log disabled");
  if (h.SkipNewWords != 0) put("| Skip new words");
}

}  // namespace

screen::ScreenForm BuildLessonStatus(const session::Session& s, const Lesson& lesson) {
  const storage::LessonFileHeader& h = s.header;
  screen::ScreenForm f = screen::MakeForm(kStatusScreen, s.screen.colors);
  SetItemText(f, 2, "MOST RECENT SESSION:" + platform::RightJustify6(h.Session));
  std::string recent = "MOST RECENT LESSON : " + std::string(PileName(h.LastPile));
  if (IsErrorPile(h.LastPile)) recent += " errors";
  SetItemText(f, 3, recent);
  FillPileTable(f, s, lesson);
  FillOptionsInUse(f, h);
  SetItemText(f, kMessageItem, lesson.lessonMessage);
  if (!lesson.lessonMessage.empty()) SetItemRole(f, kMessageItem, Emphasized, s.screen.colors);
  return f;
}

}  // namespace lessons
