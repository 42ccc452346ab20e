// SPDX-License-Identifier: GPL-3.0-or-later
// The restart and regroup screen, shared by its three kinds.
#include "options/restart_regroup.h"

#include <array>
#include <optional>
#include <string>

#include "model/learning_model.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "screen/yes_no.h"
#include "session/history_lines.h"
#include "session/pile_moves.h"
#include "session/settings.h"
#include "storage/pile_moves.h"

namespace options {
namespace {

using enum screen::ColorRole;

// Items count from 1, so the last item's number is also the item count: kMessageItem is 12 and the
// table below has 12 rows. A new last item must take over kRegroupItemCount.
enum RegroupItem : int {
  kTitleItem = 1,
  kCurrentItem,
  kGroupSizeLabelItem,
  kGroupSizeItem,
  kStoredSizeItem,
  kOrderLabelItem,
  kOrderItem,
  kStoredOrderItem,
  kQuestionItem,
  kAnswerItem,
  kHelpItem,
  kMessageItem,
  kRegroupItemCount = kMessageItem
};
constexpr size_t kGroupSizeWidth = 3;
// The three-character field could hold up to 999, so this limit needs its own check in
// CheckEntries.
constexpr int kMaxGroupSize = 250;

// The title, the current-value notes and the order line take the kind's texts
// when the screen is built.
constexpr std::array<screen::ItemLayout, kRegroupItemCount> kRegroupItems = screen::ItemTable<RegroupItem>({
    {kTitleItem, {1, 23, 40, Normal, ""}},
    {kCurrentItem, {3, 48, 9, Normal, ""}},
    {kGroupSizeLabelItem, {5, 1, 32, Normal, "Average number words per lesson:"}},
    {kGroupSizeItem, {5, 34, 3, Entry, "   "}},
    {kStoredSizeItem, {5, 48, 0, Normal, ""}},
    {kOrderLabelItem, {7, 1, 32, Normal, ""}},
    {kOrderItem, {7, 34, 1, Entry, ""}},
    {kStoredOrderItem, {7, 48, 32, Normal, ""}},
    {kQuestionItem, {10, 1, 45, Normal, ""}},
    {kAnswerItem, {10, 47, 1, Normal, ""}},
    {kHelpItem, {13, 1, 53, Normal, "TABs, ARROWs to move; ENTER when done; \"*\" to cancel."}},
    {kMessageItem, {15, 1, 80, Normal, ""}},
});
// The asterisk is the one key word listed here; RestartOrRegroup tests for it to cancel.
constexpr screen::ScreenDescription kRegroupScreen{kRegroupItems, {screen::KeyWord::Aster}, 0};

// Indexed by the RegroupKind value, which starts at 1, so slot 0 stays empty. kFirstLogTexts
// follows the same rule.
constexpr std::array<std::string_view, 4> kTitles{"", "RESTART WITH NEW WORDS", "REGROUP NEW WORDS",
                                                  "REGROUP UNDER CONTROL WORDS"};
constexpr std::array<std::string_view, 4> kFirstLogTexts{"", "Restarting from session 1", "Regrouping New Words",
                                                         "Regrouping Under Control"};

// Fills the shared table for one kind. Under Control returns early, so its "(current)" note,
// stored size and order texts stay blank.
screen::ScreenForm BuildRegroupForm(const session::Session& s, RegroupKind kind) {
  const screen::ColorScheme& colors = s.screen.colors;
  screen::ScreenForm form = screen::MakeForm(kRegroupScreen, colors);
  screen::SetItemText(form, kTitleItem, kTitles[static_cast<size_t>(kind)]);
  if (kind == RegroupKind::UnderControl) {
    // No order to type, but the empty field keeps its entry colour on the screen.
    screen::SetItemEntry(form, kOrderItem, false);
    screen::SetItemPlace(form, kStoredOrderItem, 4, 1);
    return form;
  }
  // A stored order other than kRandomOrder is shown as P.
  const char order = s.header.NewWordOrder == storage::kRandomOrder ? 'R' : 'P';
  screen::SetItemText(form, kCurrentItem, "(current)");
  const std::string storedSize = "(" + platform::IntToText(s.header.NewWordsPerLesson) + ")";
  screen::SetItemText(form, kStoredSizeItem, storedSize);
  // The table gives this item width 0, so the width has to follow the text: "(25)" needs 4.
  screen::SetItemWidth(form, kStoredSizeItem, static_cast<int>(storedSize.size()));
  screen::SetItemText(form, kOrderLabelItem, "    Order (R=Random, P=Pre-set):");
  // The order field starts with the stored order, while the size field starts blank.
  screen::SetItemText(form, kOrderItem, std::string(1, order));
  screen::SetItemText(form, kStoredOrderItem, std::string("(") + order + ")");
  return form;
}

// The first failing check of the typed values, or empty; the accepted values go out.
std::string_view CheckEntries(const screen::ScreenForm& form, RegroupKind kind, int& groupSize, char& order) {
  const std::optional<int> size = platform::DecimalField(screen::ItemText(form, kGroupSizeItem), kGroupSizeWidth);
  // 250 passes and 251 is refused. groupSize is written only after this check.
  if (!size || *size < 1 || *size > kMaxGroupSize) return kInvalidGroupSize;
  groupSize = *size;
  // Under Control leaves order untouched, since PerformAndLog does not read it for that kind.
  if (kind == RegroupKind::UnderControl) return {};
  // An emptied order field is no order.
  const std::string& typed = screen::ItemText(form, kOrderItem);
  // The empty test must come before typed[0] is read. The blank put in its place fails the next
  // check, and a typed "r" counts as "R".
  order = typed.empty() ? ' ' : platform::UpperLetter(typed[0]);
  if (order != 'R' && order != 'P') return kInvalidOrder;
  return {};
}

// The change goes to the file first; its lines are logged once the file took it.
void PerformAndLog(session::Session& s, RegroupKind kind, int groupSize, char order) {
  // Under Control is regrouped in random order whatever order holds.
  const bool random = kind == RegroupKind::UnderControl || order == 'R';
  const std::array<std::string, 2> lines{
      session::DatedHistoryLine(
          {{20, kFirstLogTexts[static_cast<size_t>(kind)]}, {60, "   by " + std::to_string(groupSize) + "s"}}),
      session::HistoryLine({{60, random ? "   in random order." : "   in pre-set order."}})};
  const uint8_t stored = random ? storage::kRandomOrder : storage::kPresetOrder;
  // Restart goes through the session type change, passing the current type along with
  // kRestartType; the other two kinds differ only in the pile they name.
  switch (kind) {
    case RegroupKind::Restart:
      session::ApplySessionTypeChange(s, s.header.SessionType, storage::kRestartType, groupSize, stored, lines);
      break;
    case RegroupKind::NewWords: session::RegroupPile(s, model::kNewWord, 0, stored, groupSize, lines); break;
    case RegroupKind::UnderControl: session::RegroupPile(s, model::kUnderControl, 0, stored, groupSize, lines); break;
  }
}

}  // namespace

// The form is built once, outside the loop, so a refused entry is corrected on the same form. The
// session's header is only read until the answer is Yes.
void RestartOrRegroup(session::Session& s, RegroupKind kind) {
  const screen::ColorScheme& colors = s.screen.colors;
  screen::ScreenForm form = BuildRegroupForm(s, kind);
  int groupSize = 0;
  char order = 'R';
  std::string_view message;
  do {
    form.startItem = 0;
    screen::SetItemText(form, kQuestionItem, "");
    screen::SetItemRole(form, kQuestionItem, Normal, colors);
    screen::SetItemText(form, kAnswerItem, "");
    screen::SetItemRole(form, kAnswerItem, Normal, colors);
    // The answer takes no typing while the size and order are being entered.
    screen::SetItemEntry(form, kAnswerItem, false);
    // Cancelling skips the checks, so it works even with invalid values in the fields.
    if (screen::GetInput(form, s.screen) == screen::KeyWord::Aster) return;
    message = CheckEntries(form, kind, groupSize, order);
    // Set on success too: the empty message clears an earlier error before the question appears.
    screen::SetMessage(form, kMessageItem, message, colors);
  } while (!message.empty());

  screen::PutYesNoQuestion(
      form, {kQuestionItem, "Confirm update of file with regrouping (Y/N)", Emphasized, kAnswerItem, ""}, colors);
  constexpr screen::YesNoOptions kRegroupAnswer{.messageItem = kMessageItem, .wrongAnswer = kInvalidRegroupAnswer};
  // An answer other than Yes returns with the file and the log unchanged.
  if (screen::AskYesNo(form, kAnswerItem, s.screen, kRegroupAnswer) == screen::YesNoAnswer::Yes)
    PerformAndLog(s, kind, groupSize, order);
}

void RestartWithNewWords(session::Session& s) { RestartOrRegroup(s, RegroupKind::Restart); }
void RegroupNewWords(session::Session& s) { RestartOrRegroup(s, RegroupKind::NewWords); }
void RegroupUnderControl(session::Session& s) { RestartOrRegroup(s, RegroupKind::UnderControl); }

}  // namespace options
