// Start-up: program-wide state, title, sign-in loop, main menu and shutdown.
#include "app/startup.h"

#include "app/main_menu.h"
#include "app/program_state.h"
#include "app/sign_in.h"
#include "app/title.h"
#include "platform/console.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "screen/text.h"

namespace app {
namespace {

constexpr size_t kCommandLineNameLength = 7;
constexpr int kCommandLinePauseMs = 2000;  // the banner stays this long before the lesson menu

}  // namespace

void RunProgram(std::span<const std::string> parameters) {
  screen::currentColors = screen::defaultColors;
  startAttr = platform::TextAttr();
  blankLine.assign(80, ' ');
  screen::sharedForm.resultKey.clear();
  screen::sharedForm.visitOrder[1] = 0;

  ShowTitle();

  lessonFileName.clear();
  historyFileName.clear();
  if (!parameters.empty()) {
    userName = screen::Cut(parameters.front(), kCommandLineNameLength);
    menuChoice = 'A';
    platform::Delay(kCommandLinePauseMs);
  } else {
    userName.clear();
    menuChoice = ' ';
  }
  lessonDrive.clear();
  quitRequested = false;
  screen::sharedForm.clearFirst = false;  // the first sign-in form goes under the banner

  do {
    SignIn();
  } while (lessonFileName.empty() && !quitRequested);

  if (!quitRequested) MainMenu(menuChoice);
  Shutdown();
}

void Shutdown() {
  platform::SetTextAttr(startAttr);
  platform::ClearScreen();
  platform::ExitProgram(0);
}

}  // namespace app
