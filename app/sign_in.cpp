// SPDX-License-Identifier: GPL-3.0-or-later
// The sign-in form under the banner, the personal file names, the new-user check
// and the words a grown vocabulary adds to a learner's file.
#include "app/sign_in.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/course_list.h"
#include "app/learner_home.h"
#include "app/longer_lesson_file.h"
#include "app/new_lesson_file.h"
#include "platform/files/dos_files.h"
#include "platform/files/file_lock.h"
#include "platform/files/open_checks.h"
#include "platform/files/stale_saves.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "session/file_failure.h"
#include "session/history_lines.h"
#include "session/learner_lock.h"
#include "session/settings.h"
#include "storage/grow_lesson_file.h"
#include "storage/lesson_backup.h"
#include "storage/lesson_file_check.h"
#include "storage/lesson_file.h"
#include "storage/word_file.h"

namespace app {
namespace {

using Role = screen::ColorRole;

enum SignInItem : int {
  kNameLabelItem = 1,
  kNameItem,
  kDriveLabelItem,
  kDriveItem,
  kHelpItem,
  kSignInItemCount = kHelpItem
};

// The name and drive fields start with the values already held. No user's
// colours are known yet, so the form takes the defaults.
constexpr std::array<screen::ItemLayout, kSignInItemCount> kSignInItems = screen::ItemTable<SignInItem>({
    {kNameLabelItem, {16, 1, 40, Role::Normal, "Enter your name (7 characters maximum): "}},
    {kNameItem, {16, 41, 7, Role::Entry, ""}},
    {kDriveLabelItem, {18, 1, 61, Role::Normal, "What drive for your lesson data (blank for default drive)? : "}},
    {kDriveItem, {18, 62, 1, Role::Entry, ""}},
    {kHelpItem, {20, 1, 80, Role::Normal, "TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done."}},
});
constexpr screen::ScreenDescription kSignInScreen{kSignInItems, {screen::KeyWord::Aster}};
// The same form with a message line, for a name that had to be refused.
constexpr int kMessageItem = kSignInItemCount + 1;
constexpr std::array<screen::ItemLayout, kMessageItem> kSignInItemsWithMessage{{
    kSignInItems[0], kSignInItems[1], kSignInItems[2], kSignInItems[3], kSignInItems[4],
    {22, 1, 80, Role::Emphasized, ""},
}};
constexpr screen::ScreenDescription kSignInScreenWithMessage{kSignInItemsWithMessage, {screen::KeyWord::Aster}};
constexpr size_t kUserNameCapacity = 30;
constexpr int kGrowthNoteColumn = 20;
constexpr std::string_view kCannotBeSaved = "lesson data cannot be saved there";

// Words appended to the vocabulary since the learner's file was made join its
// New Word pile now, before anything else reads the file.
void AddVocabularyGrowth(session::Session& s) {
  // The whole file passes the one check of a lesson file before the learner
  // goes on, so nothing the backup, --report or --undo would refuse is taken.
  session::Checked(storage::ReadSoundLessonFile(s.lessonFileName));
  const int vocabularyWords = session::Checked(storage::ReadWordFileHeader()).WordCount;
  // A file made for more words belongs to another vocabulary (or to this one
  // before it lost words): nothing may read it against this one.
  const storage::LessonFileHeader lesson = session::Checked(storage::ReadSettings(s.lessonFileName));
  if (lesson.TotalWords > vocabularyWords) {
    const std::string shown = s.courseShown.empty() ? std::string("the vocabulary") : s.courseShown;
    session::EndOnFileProblem(platform::DamagedFile(s.lessonFileName,
                                                       LongerLessonFileDetail(lesson, vocabularyWords, shown,
                                                                              CoursesOfThisRun())));
  }
  const int added = session::Checked(storage::AddNewWords(s.lessonFileName, s.header, vocabularyWords));
  if (added == 0) return;
  const std::string note = std::to_string(added) + " new words added";
  session::AppendHistory(s, session::DatedHistoryLine({{kGrowthNoteColumn, note}}));
}

}  // namespace

PersonalFileNames FormFileNames(std::string_view name, std::string_view drive) {
  std::string base = name.empty() ? std::string("noname") : std::string(name);
  std::string prefix;
  if (!drive.empty() && static_cast<uint8_t>(drive[0]) > ' ') {
    prefix = std::string(drive.substr(0, 1)) + ":";
  }
  return {platform::Cut(prefix + base + "l.kv3", kFileNameCapacity),
          platform::Cut(prefix + base + "h.kv3", kFileNameCapacity)};
}

void SignIn(session::Session& s, SignInForm shown, std::string& message) {
  while (true) {
    const bool messageShown = !message.empty();
    screen::ScreenForm form =
        screen::MakeForm(messageShown ? kSignInScreenWithMessage : kSignInScreen, screen::defaultColors);
    if (messageShown) screen::SetItemText(form, kMessageItem, message);
    message.clear();
    screen::SetItemText(form, kNameItem, s.userName);
    screen::SetItemText(form, kDriveItem, s.lessonDrive);
    form.clearFirst = shown != SignInForm::UnderBanner;
    // A name from the command line is used as it stands, with no drive, unless
    // it has to be asked for again.
    const bool ask = shown != SignInForm::NameGiven || messageShown;
    if (ask && screen::GetInput(form, s.screen) == screen::KeyWord::Aster) {
      s.quitRequested = true;
      return;
    }
    s.userName = platform::Cut(platform::TrimTrailing(screen::ItemText(form, kNameItem)), kUserNameCapacity);
    s.lessonDrive = platform::Cut(screen::ItemText(form, kDriveItem), 1);

    const PersonalFileNames names = FormFileNames(s.userName, s.lessonDrive);
    PlaceLearnerFiles(names, {s.learnerHome, s.learnerBeside});
    // The learner's files are another trainer's while it holds them.
    const platform::LockAttempt lock = session::LockLearnerFiles(s.learnerLock, names.lessonFile);
    if (lock.outcome == platform::LockOutcome::HeldElsewhere) {
      message = session::InUseMessage(s.userName, lock.holder);
      continue;
    }
    if (lock.error != 0)
      session::EndOnFileProblem(
          platform::IoProblem(session::LearnerLockName(names.lessonFile), lock.error, lock.refusal));
    s.lessonFileName = names.lessonFile;
    s.historyFileName = names.historyFile;
    break;
  }
  // A learner whose lesson data cannot be saved (a read-only folder or file)
  // is told now, in one line, rather than at the first lesson's save.
  if (const int refusal = platform::WholeSaveRefusal(s.lessonFileName); refusal != 0)
    session::EndOnFileProblem(platform::IoProblem(s.lessonFileName, refusal, kCannotBeSaved));
  // Saves a killed trainer left unfinished are of no use to anyone now.
  // Under the learner's lock no other trainer's save of these files can be running.
  const platform::StaleSaves which =
      s.learnerLock.Held() ? platform::StaleSaves::AllLockHeld : platform::StaleSaves::OlderThanThisProgram;
  for (const std::string& name : {s.lessonFileName, s.historyFileName, storage::BackupName(s.lessonFileName)})
    platform::RemoveStaleSaves(name, which);

  // Any failed search (no file, no folder, no such drive) means a new user.
  if (!platform::FindFile(s.lessonFileName)) {
    // No lock file stays for a learner who may never come to be (the new-user
    // screen declined, or left with quick quit): the file is built under the lock taken again.
    session::ReleaseLearnerLock(s.learnerLock, s.lessonFileName);
    CreateLessonFile(s, message);
    return;
  }
  AddVocabularyGrowth(s);
}

}  // namespace app
