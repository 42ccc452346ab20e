// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the session, title, sign-in loop, main menu and shutdown.
#include "app/startup.h"

#include "app/main_menu.h"
#include "app/sign_in.h"
#include "app/title.h"
#include "platform/console/console.h"
#include "platform/text/text.h"
#include "session/session.h"
#include "storage/language_name.h"

namespace app {
namespace {

constexpr size_t kCommandLineNameLength = 7;
constexpr int kCommandLinePauseMs = 2000;  // the banner stays this long before the lesson menu

}  // namespace

void RunProgram(std::span<const std::string> parameters) {
  StartUp start;
  start.parameters.assign(parameters.begin(), parameters.end());
  RunProgram(start);
}

void RunProgram(const StartUp& start) {
  session::Session s;
  RunProgram(s, start);
}

void RunProgram(session::Session& s, const StartUp& start) {
  const std::vector<std::string>& parameters = start.parameters;
  s.learnerHome = start.learnerHome;
  s.learnerBeside = start.learnerBeside;
  s.courseShown = start.courseShown;
  s.screen.startAttr = platform::TextAttr();

  s.languageName = storage::VocabularyLanguageName();
  ShowTitle(s.languageName);

  // A name on the command line signs in at once and opens the lesson menu.
  const bool nameGiven = !parameters.empty();
  if (nameGiven) {
    s.userName = platform::Cut(parameters.front(), kCommandLineNameLength);
    platform::Delay(kCommandLinePauseMs);
  }

  SignInForm shown = nameGiven ? SignInForm::NameGiven : SignInForm::UnderBanner;
  std::string signInMessage = start.signInMessage;
  do {
    SignIn(s, shown, signInMessage);
    if (shown == SignInForm::UnderBanner) shown = SignInForm::OnClearedScreen;
  } while (s.lessonFileName.empty() && !s.quitRequested);

  if (!s.quitRequested) MainMenu(s, nameGiven ? 'A' : ' ');
  Shutdown(s.screen.startAttr);
}

void Shutdown(uint8_t startAttr) {
  platform::SetTextAttr(startAttr);
  platform::ClearScreen();
  platform::ExitProgram(0);
}

}  // namespace app
