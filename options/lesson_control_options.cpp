// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson control options: the screen, its checks in screen order, the
// change lines and the usage record.
#include "options/lesson_control_options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/learning_model.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "screen/yes_no.h"
#include "session/history_lines.h"
#include "session/settings.h"

namespace options {
namespace {

using enum screen::ColorRole;
using storage::LessonFileHeader;

// The fixed text lines come first, then the entry fields. The fields from lesson size to reset
// must stay together, because they are closed as a range before the confirmation.
enum OptionItem : int {
  kTitleItem = 1,
  kDefaultHeadingItem,
  kBlankLineItem,
  kLessonSizeLineItem,
  kPracticeLineItem,
  kRecogLineItem,
  kRecallLineItem,
  kDropBackLineItem,
  kSkipLineItem,
  kHistoryLineItem,
  kResetLineItem,
  kHelpItem,
  kLessonSizeItem,
  kPracticeItem,
  kRecogItem,
  kRecallItem,
  kDropBackItem,
  kSkipItem,
  kHistoryItem,
  kResetItem,
  kQuestionItem,
  kAnswerItem,
  kMessageItem,
  kOptionItemCount = kMessageItem
};

// Entry fields lie in gaps left in the text lines, so wording and columns must change together.
// The lesson size text starts in column 5 and has blanks in columns 45 to 48; its field takes 46
// to 48, and the full stop follows in 49.
constexpr std::array<screen::ItemLayout, kOptionItemCount> kOptionItems = screen::ItemTable<OptionItem>({
    {kTitleItem, {1, 5, 70, Normal, "                    LESSON CONTROL OPTIONS"}},
    {kDefaultHeadingItem, {2, 5, 70, Normal, "                                                        Default"}},
    {kBlankLineItem, {4, 5, 70, Normal, ""}},
    {kLessonSizeLineItem, {5, 5, 70, Normal, "Maximum lesson size for other lessons is    .            0 (0=no max)"}},
    {kPracticeLineItem, {6, 5, 70, Normal, "Practice errors    times.                                6"}},
    {kRecogLineItem, {7, 5, 70, Normal, "Allow 2nd try on RECOG  typos (Y/N):                     N"}},
    {kRecallLineItem, {8, 5, 70, Normal, "Allow 2nd try on RECALL typos (Y/N):                     N"}},
    {kDropBackLineItem, {9, 5, 70, Normal, "Drop back errors to Dropback Pile (Y/N):                 Y"}},
    {kSkipLineItem, {10, 5, 70, Normal, "Skip new words (Y/N):                                    N"}},
    {kHistoryLineItem, {11, 5, 70, Normal, "Disable history log (Y/N):                               N"}},
    {kResetLineItem, {13, 5, 70, Normal, "Reset all options to defaults (Y/N): "}},
    {kHelpItem, {16, 5, 70, Normal, "TABs, ARROWs to move; ENTER when done; \"*\" to cancel."}},
    {kLessonSizeItem, {5, 46, 3, Entry, ""}},
    {kPracticeItem, {6, 21, 2, Entry, ""}},
    {kRecogItem, {7, 42, 1, Entry, ""}},
    {kRecallItem, {8, 42, 1, Entry, ""}},
    {kDropBackItem, {9, 46, 1, Entry, ""}},
    {kSkipItem, {10, 27, 1, Entry, ""}},
    {kHistoryItem, {11, 32, 1, Entry, ""}},
    {kResetItem, {13, 42, 1, Entry, "N"}},
    {kQuestionItem, {18, 5, 52, Normal, ""}},
    {kAnswerItem, {18, 59, 1, Normal, ""}},
    {kMessageItem, {19, 5, 74, Normal, ""}},
});
constexpr screen::ScreenDescription kOptionsScreen{kOptionItems, {screen::KeyWord::Aster}, 0};

// The seven options with their defaults, as one value to compare and reset.
struct LessonOptions {
  // The initial values are the defaults that a reset restores, so they must match the Default
  // column printed on the screen.
  int16_t maxLessonSize = 0;
  int16_t practiceErrors = 6;
  uint8_t recogTypoRetry = 0;
  uint8_t recallTypoRetry = 0;
  uint8_t dropBackErrors = 1;
  uint8_t skipNewWords = 0;
  // Stored as on, while the screen asks whether to disable. The default of 1 therefore matches the
  // N shown there.
  uint8_t historyOn = 1;
  friend bool operator==(const LessonOptions&, const LessonOptions&) = default;
};

// Values are matched to members by position alone. Several neighbours share one type, so a change
// of order in the struct would mix up options without a compile error.
LessonOptions OptionsOf(const LessonFileHeader& h) {
  return {h.MaxLessonSize, h.PracticeErrors, h.RecogTypoRetry, h.RecallTypoRetry,
          h.DropBackErrors, h.SkipNewWords, h.HistoryOn};
}

// The counterpart of OptionsOf: a new option has to be added in both, or it is lost on the way to
// the header.
void StoreOptions(const LessonOptions& o, LessonFileHeader& h) {
  h.MaxLessonSize = o.maxLessonSize;
  h.PracticeErrors = o.practiceErrors;
  h.RecogTypoRetry = o.recogTypoRetry;
  h.RecallTypoRetry = o.recallTypoRetry;
  h.DropBackErrors = o.dropBackErrors;
  h.SkipNewWords = o.skipNewWords;
  h.HistoryOn = o.historyOn;
}

std::string YesNo(bool on) { return on ? "Y" : "N"; }

// Fills every option field but not the reset field, which keeps what the user typed.
void ShowOptions(screen::ScreenForm& form, const LessonOptions& o) {
  screen::SetItemText(form, kLessonSizeItem, platform::IntToText(o.maxLessonSize));
  screen::SetItemText(form, kPracticeItem, platform::IntToText(o.practiceErrors));
  screen::SetItemText(form, kRecogItem, YesNo(o.recogTypoRetry != 0));
  screen::SetItemText(form, kRecallItem, YesNo(o.recallTypoRetry != 0));
  screen::SetItemText(form, kDropBackItem, YesNo(o.dropBackErrors != 0));
  screen::SetItemText(form, kSkipItem, YesNo(o.skipNewWords != 0));
  screen::SetItemText(form, kHistoryItem, YesNo(o.historyOn == 0));  // the screen asks the inverse
}

// A Y/N field: 1 for Y, 0 for N, nothing for anything else.
std::optional<uint8_t> YesNoField(const screen::ScreenForm& form, int item) {
  // Lower case letters are accepted as well. An empty field is neither Y nor N and so counts as
  // invalid.
  const std::string answer = platform::UpperText(screen::ItemText(form, item));
  if (answer == "Y") return 1;
  if (answer == "N") return 0;
  return std::nullopt;
}

// Reads the fields into `o` in screen order; the first failing check's message, or empty.
std::string_view Validate(screen::ScreenForm& form, const LessonOptions& inForce, LessonOptions& o) {
  // A reset writes the defaults into the fields first, and the checks below then read them back.
  // Anything else typed on the screen in that round is overwritten, and the defaults pass through
  // the same checks as typed values.
  if (platform::UpperText(screen::ItemText(form, kResetItem)) == "Y") {
    o = LessonOptions{};
    ShowOptions(form, o);
  }
  const std::optional<int> size = platform::DecimalField(screen::ItemText(form, kLessonSizeItem), 3);
  // Zero is allowed and means no maximum. Text that is no number and negative values such as -5
  // both end here.
  if (!size || *size < 0 || *size > 999) return kInvalidLessonSize;
  o.maxLessonSize = static_cast<int16_t>(*size);
  const std::optional<int> practice = platform::DecimalField(screen::ItemText(form, kPracticeItem), 3);
  // Unlike the lesson size, zero is refused here: the range is 1 to 99.
  if (!practice || *practice < 1 || *practice > 99) return kInvalidPractice;
  o.practiceErrors = static_cast<int16_t>(*practice);

  // Pairs a screen field with the member it fills and the message for a bad answer, so one loop
  // handles all four flags.
  struct FlagField {
    int item;
    uint8_t LessonOptions::*flag;
    std::string_view message;
  };
  constexpr std::array<FlagField, 4> kFlags{{
      {kRecogItem, &LessonOptions::recogTypoRetry, kInvalidRecogRetry},
      {kRecallItem, &LessonOptions::recallTypoRetry, kInvalidRecallRetry},
      {kDropBackItem, &LessonOptions::dropBackErrors, kInvalidDropBack},
      {kSkipItem, &LessonOptions::skipNewWords, kInvalidSkip},
  }};
  // A bad answer stops the check with some members of the result already replaced. That does no
  // harm, since the caller uses the result only after a round without a message, and such a round
  // has set all seven.
  for (const FlagField& field : kFlags) {
    const std::optional<uint8_t> value = YesNoField(form, field.item);
    if (!value) return field.message;
    o.*field.flag = *value;
  }
  const std::optional<uint8_t> disable = YesNoField(form, kHistoryItem);
  if (!disable) return kInvalidHistory;
  // Turns the answer round: Y to disabling stores 0, N stores 1.
  o.historyOn = *disable != 0 ? 0 : 1;
  // Compared last, when all options have been read. Unchanged settings count as a message too, so
  // the confirmation is reached only with something to save.
  if (o == inForce) return kNoChanges;
  return {};
}

// One line per changed option after the dated one.
std::vector<std::string> ChangeLines(const LessonOptions& before, const LessonOptions& after) {
  using platform::BoolToText;
  using platform::IntToText;
  // Only this heading carries the date. Validate has already turned away equal settings, so at
  // least one line follows it.
  std::vector<std::string> lines{session::DatedHistoryLine({{20, "Session options changed:"}})};
  // Captures the list by reference, so each call appends to the lines that are returned.
  const auto add = [&lines](const std::string& text) { lines.push_back(session::HistoryLine({{20, text}})); };
  if (before.maxLessonSize != after.maxLessonSize)
    add("Maximum words for ladder lessons changed from " + IntToText(before.maxLessonSize) + " to " +
        IntToText(after.maxLessonSize) + ".");
  if (before.practiceErrors != after.practiceErrors)
    add("Number of times to practice errors changed from " + IntToText(before.practiceErrors) + " to " +
        IntToText(after.practiceErrors) + ".");
  if (before.recogTypoRetry != after.recogTypoRetry)
    add("Second try for Recog typos = " + BoolToText(after.recogTypoRetry != 0));
  if (before.recallTypoRetry != after.recallTypoRetry)
    add("Second try for Recall typos = " + BoolToText(after.recallTypoRetry != 0));
  if (before.dropBackErrors != after.dropBackErrors)
    add("Error drop back to Dropback Pile = " + BoolToText(after.dropBackErrors != 0));
  if (before.skipNewWords != after.skipNewWords) add("New word skipped = " + BoolToText(after.skipNewWords != 0));
  // Logs the stored sense, not the answer on the screen: a Y to disabling the log is recorded as
  // the log being on = false.
  if (before.historyOn != after.historyOn) add("History Log on = " + BoolToText(after.historyOn != 0));
  return lines;
}

// The highest settings ever confirmed outside New Word Review.
void RecordUsage(LessonFileHeader& h) {
  // Settings confirmed during New Word Review leave the usage record as it was.
  if (h.SessionType == model::kNewWordReview) return;
  // The record can only rise: with 6 recorded, confirming 4 leaves 6, and confirming 8 makes it 8.
  h.MaxPracticeErrorsUsed = std::max(h.MaxPracticeErrorsUsed, h.PracticeErrors);
  h.MaxLessonSizeUsed = std::max(h.MaxLessonSizeUsed, h.MaxLessonSize);
  // These marks are set here and not cleared, so turning a retry off later does not remove its
  // trace.
  if (h.RecogTypoRetry != 0) h.RecogTypoRetryUsed = 1;
  if (h.RecallTypoRetry != 0) h.RecallTypoRetryUsed = 1;
  // Dropping back is on by default, so here it is the switching off that gets recorded.
  if (h.DropBackErrors == 0) h.DropBackOffUsed = 1;
}

}  // namespace

void LessonControlOptions(session::Session& s) {
  // Must run before the options are copied, since both the fields shown and the comparison start
  // from the header.
  session::ReadSettings(s);
  const screen::ColorScheme& colors = s.screen.colors;
  // A copy taken before the header is overwritten. Validate needs it to detect a change,
  // ChangeLines to name the old values, and the log call to know the old log setting.
  const LessonOptions inForce = OptionsOf(s.header);
  LessonOptions newSettings = inForce;

  screen::ScreenForm form = screen::MakeForm(kOptionsScreen, colors);
  form.cursorPastEnd = false;
  ShowOptions(form, inForce);
  std::string_view message;
  do {
    // The header has not been touched yet, so cancelling needs no undo.
    if (screen::GetInput(form, s.screen) == screen::KeyWord::Aster) return;
    form.clearFirst = false;
    message = Validate(form, inForce, newSettings);
    // Also called with an empty message, which removes the complaint of the round before.
    screen::SetMessage(form, kMessageItem, message, colors);
  } while (!message.empty());

  // Closes all entry fields, so what was checked can no longer be edited while the question is
  // open.
  for (int item = kLessonSizeItem; item <= kResetItem; ++item) screen::SetItemEntry(form, item, false);
  // The question keeps the normal colour on this screen.
  screen::PutYesNoQuestion(
      form, {kQuestionItem, "Confirm update of file with above information? (Y/N):", Normal, kAnswerItem, "N"}, colors);
  // Only the first letter of the answer is looked at, and a wrong one is reported on the same line
  // as the field errors.
  constexpr screen::YesNoOptions kOptionsAnswer{
      .reading = screen::AnswerReading::FirstLetter, .messageItem = kMessageItem, .wrongAnswer = kInvalidResponse};
  // Every answer other than a yes leaves with the header as it was read.
  if (screen::AskYesNo(form, kAnswerItem, s.screen, kOptionsAnswer) != screen::YesNoAnswer::Yes) return;
  const std::vector<std::string> lines = ChangeLines(inForce, newSettings);
  // Has to come before RecordUsage, which takes the new values from the header. Writing after both
  // puts options and usage record out in one call.
  StoreOptions(newSettings, s.header);
  RecordUsage(s.header);
  session::WriteSettings(s);
  // Logged once the file took the change, under the log setting in force before
  // it: switching the log off records that as its last line.
  session::AppendHistoryLines(s, lines, inForce.historyOn != 0);
}

}  // namespace options
