// The lesson menu: the status screen shown again and again with the next lesson,
// and its three options.
#include "lessons/lesson_menu.h"

#include <string_view>

#include "app/program_state.h"
#include "lessons/change_session_type.h"
#include "lessons/history_lines.h"
#include "lessons/learning_model.h"
#include "lessons/lesson_status.h"
#include "lessons/random.h"
#include "platform/dos_files.h"
#include "report/lesson_backup.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "screen/text.h"
#include "storage/file_errors.h"
#include "storage/history_log.h"
#include "storage/lesson_file.h"

namespace lessons {

LessonState lesson;

namespace {

constexpr std::string_view kInvalidEntry = "Invalid Entry - Please enter 1, 2, or 3";
constexpr std::string_view kNoWordsAvailable = "No words available.  Please change session type.";

// No New Word left and no other pile of the middle with a group's worth of words.
bool OutOfNewWords() {
  const storage::LessonFileHeader& h = storage::lessonHeader;
  if (h.PileCount[13] + h.PileCount[14] != 0 || h.SessionType == kMaintenance) return false;
  for (int p = 3; p <= 12; ++p)
    if (h.PileCount[static_cast<size_t>(p)] >= h.NewWordsPerLesson) return false;
  return true;
}

void SetSessionMessage() {
  const std::string session = screen::IntToText(storage::lessonHeader.Session);
  if (lesson.lessonMessage.empty() && lesson.wrapCount == 1) {
    lesson.lessonMessage = "You have completed session " + session + ".  Use option #1 to start the next session.";
    if (OutOfNewWords())
      lesson.lessonMessage = "Done session " + session + ". You have no new words; you may want to change session type.";
  } else if (lesson.lessonMessage.empty() && lesson.wrapCount > 1) {
    lesson.lessonMessage = kNoWordsAvailable;
  }
}

char MenuChoice() {
  const screen::ScreenForm& f = screen::sharedForm;
  if (f.resultKey == "aster") return '*';
  const std::string& answer = f.items[kStatusAnswerItem].text;
  return answer.empty() ? ' ' : answer[0];
}

}  // namespace

void LessonMenu() {
  // The file as it was before this visit's lessons, for kelvaron --undo; a
  // failure is a file error like any other.
  platform::SetIoResult(report::KeepLessonBackup(app::lessonFileName));
  storage::CheckFileResult();
  SeedRandomFromClock();
  storage::AllocateLessonWords();
  screen::accentKeysOn = true;
  screen::sharedForm.screenAttr = screen::currentColors.normal;
  storage::ReadSettings();
  storage::RecountPiles();
  storage::AppendHistory(SessionHistoryLine({{60, "Lessons started"}}));

  lesson.lessonMessage.clear();
  char choice = ' ';
  do {
    storage::ReadSettings();  // discards whatever an abandoned lesson left in memory
    lesson.wrapCount = 0;
    lesson.currentLesson = NextLessonPile(storage::lessonHeader.LastPile);
    SetSessionMessage();
    BuildLessonStatus();
    screen::GetInput(screen::sharedForm);

    choice = MenuChoice();
    lesson.lessonMessage.clear();
    switch (choice) {
      case '1': RunLesson(); break;
      case '2': ChangeSessionType(); break;
      case '3': ToggleNewWordSkip(); break;
      case '*': break;
      default: lesson.lessonMessage = kInvalidEntry;
    }
  } while (choice != '*' && !app::quitRequested);
  storage::ReleaseLessonWords();
}

void ToggleNewWordSkip() {
  storage::ReadSettings();
  storage::LessonFileHeader& h = storage::lessonHeader;
  h.SkipNewWords = h.SkipNewWords != 0 ? 0 : 1;
  storage::WriteSettings();
  storage::AppendHistory(DatedHistoryLine({{60, "New word skip=" + screen::BoolToText(h.SkipNewWords != 0)}}));
}

}  // namespace lessons
