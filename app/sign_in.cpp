// The sign-in form under the banner, the personal file names and the new-user check.
#include "app/sign_in.h"

#include <cstdint>

#include "app/program_state.h"
#include "platform/dos_files.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "screen/text.h"
#include "storage/lesson_file.h"

namespace app {
namespace {

constexpr int kNameItem = 2;
constexpr int kDriveItem = 4;
constexpr size_t kUserNameCapacity = 30;

void FillSignInForm() {
  using screen::defaultColors;
  screen::ScreenForm& form = screen::sharedForm;
  screen::SetItem(form, 1, 16, 1, 40, defaultColors.normal, "Enter your name (7 characters maximum): ");
  screen::SetItem(form, kNameItem, 16, 41, 7, defaultColors.entry, userName, true);
  screen::SetItem(form, 3, 18, 1, 61, defaultColors.normal,
                  "What drive for your lesson data (blank for default drive)? : ");
  screen::SetItem(form, kDriveItem, 18, 62, 1, defaultColors.entry, lessonDrive, true);
  screen::SetItem(form, 5, 20, 1, 80, defaultColors.normal,
                  "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done.");
  form.itemCount = 5;
  form.cursorPastEnd = true;
  form.startItem = 0;
  form.screenAttr = defaultColors.normal;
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
