// The new-user screen "BUILD INDIVIDUAL LESSON FILE": asks whether to create the
// lesson data and the New Word group size, then builds the file.
#include "app/new_lesson_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/text.h"
#include "screen/form_table.h"
#include "storage/build_lesson_file.h"

namespace app {
namespace {

using screen::ColorRole;

// Items 1..7 of the screen; texts are filled in by ShowBuildScreen. No user's
// colours exist yet, so the screen takes the defaults.
constexpr std::array<screen::ItemLayout, 7> kBuildItems{{
    {1, 32, 28, ColorRole::Normal},   // title
    {3, 1, 57, ColorRole::Normal},    // the question
    {3, 60, 1, ColorRole::Entry},     // the answer
    {5, 1, 63, ColorRole::Normal},    // the group size prompt
    {5, 64, 3, ColorRole::Entry},     // the group size
    {10, 1, 80, ColorRole::Normal},   // the message
    {15, 1, 80, ColorRole::Normal},   // the help line
}};
constexpr screen::ScreenDescription kBuildScreen{kBuildItems, {screen::KeyWord::Aster}};
constexpr int kAnswerItem = 3;
constexpr int kGroupSizeItem = 5;
constexpr size_t kGroupSizeCapacity = 3;
constexpr int kMaxGroupSize = 250;

constexpr std::string_view kNotNumeric = "Enter numeric value less than 250 for number New Words";
constexpr std::string_view kNotPositive = "Enter positive value less than 250 for number New Words";

// Shows the screen with the texts held and returns the key that ended it.
screen::KeyWord ShowBuildScreen(session::Session& s, screen::ScreenForm& form, const std::string& answer,
                                const std::string& groupSize, const std::string& message) {
  const std::array<std::string, 7> texts{
      "BUILD INDIVIDUAL LESSON FILE",
      "Lesson data for " + s.userName + " does not exist.  " + "Create it? (Y/N):",
      answer,
      "Enter average number of New Words per lesson (maximum of 250): ",
      groupSize,
      message,
      "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done.",
  };
  form = screen::MakeForm(kBuildScreen, screen::defaultColors);
  for (size_t i = 0; i < texts.size(); ++i) screen::SetItemText(form, static_cast<int>(i + 1), texts[i]);
  form.clearFirst = message.empty();
  return screen::GetInput(form, s.screen);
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

void CreateLessonFile(session::Session& s) {
  s.screen.accentKeysOn = false;
  std::string answer = "Y";
  std::string groupSizeText = "20";
  std::string message;
  int groupSize = 0;
  screen::ScreenForm form;
  do {
    if (ShowBuildScreen(s, form, answer, groupSizeText, message) == screen::KeyWord::Aster) {
      s.lessonFileName.clear();
      s.quitRequested = true;
      return;
    }
    groupSizeText = platform::Cut(platform::TrimTrailing(screen::ItemText(form, kGroupSizeItem)), kGroupSizeCapacity);
    answer = platform::UpperText(screen::ItemText(form, kAnswerItem));
    message.clear();
    if (answer == "Y") message = GroupSizeMessage(groupSizeText, groupSize);
  } while (!message.empty());
  if (answer == "Y")
    storage::BuildLessonFile(s.lessonFileName, groupSize);
  else
    s.lessonFileName.clear();
}

}  // namespace app
