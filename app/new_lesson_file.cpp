// SPDX-License-Identifier: GPL-3.0-or-later
// The new-user screen "BUILD INDIVIDUAL LESSON FILE": asks whether to create the
// lesson data and the New Word group size, then builds the file.
#include "app/new_lesson_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/files/dos_files.h"
#include "platform/files/file_lock.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/yes_no.h"
#include "session/file_failure.h"
#include "session/learner_lock.h"
#include "storage/build_lesson_file.h"

namespace app {
namespace {

using screen::ColorRole;

enum BuildItem : int {
  kTitleItem = 1,
  kQuestionItem,
  kAnswerItem,
  kGroupSizeLabelItem,
  kGroupSizeItem,
  kMessageItem,
  kHelpItem,
  kBuildItemCount = kHelpItem
};

// The question, the answer, the group size and the message are filled in by
// ShowBuildScreen. No user's colours exist yet, so the screen takes the defaults.
constexpr std::array<screen::ItemLayout, kBuildItemCount> kBuildItems = screen::ItemTable<BuildItem>({
    {kTitleItem, {1, 32, 28, ColorRole::Normal, "BUILD INDIVIDUAL LESSON FILE"}},
    {kQuestionItem, {3, 1, 57, ColorRole::Normal}},
    {kAnswerItem, {3, 60, 1, ColorRole::Entry}},
    {kGroupSizeLabelItem,
     {5, 1, 63, ColorRole::Normal, "Enter average number of New Words per lesson (maximum of 250): "}},
    {kGroupSizeItem, {5, 64, 3, ColorRole::Entry}},
    {kMessageItem, {10, 1, 80, ColorRole::Normal}},
    {kHelpItem, {15, 1, 80, ColorRole::Normal, "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done."}},
});
constexpr screen::ScreenDescription kBuildScreen{kBuildItems, {screen::KeyWord::Aster}};
constexpr size_t kGroupSizeCapacity = 3;
constexpr int kMaxGroupSize = 250;

constexpr std::string_view kNotNumeric = "Enter numeric value less than 250 for number New Words";
constexpr std::string_view kNotPositive = "Enter positive value less than 250 for number New Words";

// The answer is read whole, and any answer but Y builds nothing; "*" cancels.
constexpr screen::YesNoOptions kCreateAnswer{.otherAnswer = screen::OtherAnswer::CountsAsNo};

// Shows the screen with the texts held and takes the answer.
screen::YesNoAnswer ShowBuildScreen(session::Session& s, screen::ScreenForm& form, const std::string& answer,
                                    const std::string& groupSize, const std::string& message) {
  form = screen::MakeForm(kBuildScreen, screen::defaultColors);
  screen::SetItemText(form, kQuestionItem,
                      "Lesson data for " + s.userName + " does not exist.  " + "Create it? (Y/N):");
  screen::SetItemText(form, kAnswerItem, answer);
  screen::SetItemText(form, kGroupSizeItem, groupSize);
  screen::SetItemText(form, kMessageItem, message);
  form.clearFirst = message.empty();
  return screen::AskYesNo(form, kAnswerItem, s.screen, kCreateAnswer);
}

// The message for a group size text, empty when it is accepted. Leading spaces
// are skipped; the caller has removed the trailing blanks.
std::string_view GroupSizeMessage(std::string_view text, int& groupSize) {
  const size_t start = std::min(text.find_first_not_of(' '), text.size());
  const std::optional<int> n = platform::DecimalNumber(text.substr(start));
  if (!n) return kNotNumeric;
  if (*n < 1) return kNotPositive;
  if (*n > kMaxGroupSize) return kNotNumeric;
  groupSize = *n;
  return {};
}

}  // namespace

void CreateLessonFile(session::Session& s, std::string& signInMessage) {
  s.screen.accentKeysOn = false;
  std::string answer = "Y";
  std::string groupSizeText = "20";
  std::string message;
  int groupSize = 0;
  screen::ScreenForm form;
  screen::YesNoAnswer create = screen::YesNoAnswer::No;
  do {
    create = ShowBuildScreen(s, form, answer, groupSizeText, message);
    if (create == screen::YesNoAnswer::Cancelled) {
      s.lessonFileName.clear();
      s.quitRequested = true;
      return;
    }
    groupSizeText = platform::Cut(platform::TrimTrailing(screen::ItemText(form, kGroupSizeItem)), kGroupSizeCapacity);
    answer = platform::UpperText(screen::ItemText(form, kAnswerItem));
    message.clear();
    if (create == screen::YesNoAnswer::Yes) message = GroupSizeMessage(groupSizeText, groupSize);
  } while (!message.empty());
  if (create != screen::YesNoAnswer::Yes) {
    s.lessonFileName.clear();
    return;
  }
  // The learner's lock again, for the new file: another trainer may have taken
  // this name meanwhile, or built its file and ended.
  const platform::LockAttempt lock = session::LockLearnerFiles(s.learnerLock, s.lessonFileName);
  if (lock.outcome == platform::LockOutcome::HeldElsewhere) {
    signInMessage = session::InUseMessage(s.userName, lock.holder);
    s.lessonFileName.clear();
    return;
  }
  if (lock.error != 0)
    session::EndOnFileProblem(
        platform::IoProblem(session::LearnerLockName(s.lessonFileName), lock.error, lock.refusal));
  if (!platform::FindFile(s.lessonFileName)) session::Checked(storage::BuildLessonFile(s.lessonFileName, groupSize));
}

}  // namespace app
