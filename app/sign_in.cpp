// The sign-in form under the banner, the personal file names and the new-user check.
#include "app/sign_in.h"

#include <array>
#include <cstdint>

#include "app/program_state.h"
#include "platform/dos_files.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "screen/form_table.h"
#include "screen/text.h"
#include "storage/lesson_file.h"

namespace app {
namespace {

using Role = screen::ColorRole;

// The name and drive fields (items 2 and 4) start with the values already held.
// No user's colours are known yet, so the form takes the defaults.
constexpr std::array<screen::ItemLayout, 5> kSignInItems{{
    {16, 1, 40, Role::Normal, "Enter your name (7 characters maximum): "},
    {16, 41, 7, Role::Entry, ""},
    {18, 1, 61, Role::Normal, "What drive for your lesson data (blank for default drive)? : "},
    {18, 62, 1, Role::Entry, ""},
    {20, 1, 80, Role::Normal, "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done."},
}};
constexpr int kNameItem = 2;
constexpr int kDriveItem = 4;
constexpr size_t kUserNameCapacity = 30;

void FillSignInForm() {
  screen::ScreenForm& form = screen::sharedForm;
  screen::PlaceItems(form, kSignInItems, screen::defaultColors);
  screen::SetItemText(form, kNameItem, userName);
  screen::SetItemText(form, kDriveItem, lessonDrive);
  form.itemCount = static_cast<int16_t>(kSignInItems.size());
  form.cursorPastEnd = true;
  form.startItem = 0;
  form.screenAttr = screen::defaultColors.normal;
  form.visitOrder[1] = 0;
  screen::SetKeys(form, {"aster"});
  form.resultKey.clear();
  // clearFirst stays as the caller left it: false under the banner, true afterwards.
}

}  // namespace

PersonalFileNames FormFileNames(std::string_view name, std::string_view drive) {
  std::string base = name.empty() ? std::string("noname") : std::string(name);
  std::string prefix;
  if (!drive.empty() && static_cast<uint8_t>(drive[0]) > ' ') {
    prefix = std::string(drive.substr(0, 1)) + ":";
  }
  return {screen::Cut(prefix + base + "l.kv3", kFileNameCapacity),
          screen::Cut(prefix + base + "h.kv3", kFileNameCapacity)};
}

void SignIn() {
  FillSignInForm();
  screen::ScreenForm& form = screen::sharedForm;
  // A name from the command line (menuChoice "A") is used as it stands, with no drive.
  if (menuChoice == ' ') {
    screen::GetInput(form);
    if (form.resultKey == "aster") {
      quitRequested = true;
      return;
    }
  }
  userName = screen::Cut(screen::TrimTrailing(form.items[kNameItem].text), kUserNameCapacity);
  lessonDrive = screen::Cut(form.items[kDriveItem].text, 1);

  const PersonalFileNames names = FormFileNames(userName, lessonDrive);
  lessonFileName = names.lessonFile;
  historyFileName = names.historyFile;

  // Any failed search (no file, no folder, no such drive) means a new user.
  if (!platform::FindFile(lessonFileName)) storage::CreateLessonFile();
  form.clearFirst = true;
}

}  // namespace app
