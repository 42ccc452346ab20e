// The new-user screen "BUILD INDIVIDUAL LESSON FILE": asks whether to create the
// lesson data and the New Word group size, then builds the file.
#include <array>
#include <optional>
#include <string>

#include "app/program_state.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "screen/form_table.h"
#include "screen/text.h"
#include "storage/lesson_file.h"

namespace storage {
namespace {

using screen::ColorRole;

// Items 1..7 of the screen; texts are filled in by ShowBuildScreen. No user's
// colours exist yet, so the screen takes the defaults.
constexpr std::array<screen::ItemLayout, 7> kBuildScreen{{
    {1, 32, 28, ColorRole::Normal},   // title
    {3, 1, 57, ColorRole::Normal},    // the question
    {3, 60, 1, ColorRole::Entry},     // the answer
    {5, 1, 63, ColorRole::Normal},    // the group size prompt
    {5, 64, 3, ColorRole::Entry},     // the group size
    {10, 1, 80, ColorRole::Normal},   // the message
    {15, 1, 80, ColorRole::Normal},   // the help line
}};
constexpr int kAnswerItem = 3;
constexpr int kGroupSizeItem = 5;
constexpr size_t kGroupSizeCapacity = 3;
constexpr int kMaxGroupSize = 250;

constexpr std::string_view kNotNumeric = "Enter numeric value less than 250 for number New Words";
constexpr std::string_view kNotPositive = "Enter positive value less than 250 for number New Words";

void ShowBuildScreen(const std::string& answer, const std::string& groupSize, const std::string& message) {
  const std::array<std::string, 7> texts{
      "BUILD INDIVIDUAL LESSON FILE",
      "Lesson data for " + app::userName + " does not exist.  " + "Create it? (Y/N):",
      answer,
      "Enter average number of New Words per lesson (maximum of 250): ",
      groupSize,
      message,
      "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done.",
  };
  screen::ScreenForm& form = screen::sharedForm;
  form.itemCount = static_cast<int16_t>(kBuildScreen.size());
  screen::PlaceItems(form, kBuildScreen, screen::defaultColors);
  for (size_t i = 0; i < texts.size(); ++i) screen::SetItemText(form, static_cast<int>(i + 1), texts[i]);
  form.clearFirst = message.empty();
  form.screenAttr = screen::defaultColors.normal;
  form.startItem = 0;
  screen::SetKeys(form, {"aster"});
  form.resultKey.clear();
  form.visitOrder[1] = 0;
  form.cursorPastEnd = true;
  screen::GetInput(form);
}

// A whole number as typed: leading blanks, an optional sign, digits and nothing else.
std::optional<int> WholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > 99999) return std::nullopt;
  }
  return negative ? -value : value;
}

// The message for a group size text, empty when it is accepted.
std::string_view GroupSizeMessage(std::string_view text, int& groupSize) {
  const std::optional<int> n = WholeNumber(text);
  if (!n) return kNotNumeric;
  if (*n < 1) return kNotPositive;
  if (*n > kMaxGroupSize) return kNotNumeric;
  groupSize = *n;
  return {};
}

}  // namespace

void CreateLessonFile() {
  screen::accentKeysOn = false;
  std::string answer = "Y";
  std::string groupSizeText = "20";
  std::string message;
  int groupSize = 0;
  do {
    ShowBuildScreen(answer, groupSizeText, message);
    const screen::ScreenForm& form = screen::sharedForm;
    if (form.resultKey == "aster") {
      app::lessonFileName.clear();
      app::quitRequested = true;
      return;
    }
    groupSizeText = screen::Cut(screen::TrimTrailing(form.items[kGroupSizeItem].text), kGroupSizeCapacity);
    answer = screen::UpperText(form.items[kAnswerItem].text);
    message.clear();
    if (answer == "Y") message = GroupSizeMessage(groupSizeText, groupSize);
  } while (!message.empty());
  if (answer == "Y")
    BuildLessonFile(groupSize);
  else
    app::lessonFileName.clear();
}

}  // namespace storage
