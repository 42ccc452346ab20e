// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson menu: the status screen shown again and again with the next lesson,
// and its three options.
#include "lessons/lesson_menu.h"

#include <array>
#include <string_view>

#include "lessons/lesson_status.h"
#include "lessons/next_lesson.h"
#include "lessons/run_lesson.h"
#include "model/learning_model.h"
#include "options/change_session_type.h"
#include "platform/text/text.h"
#include "screen/input.h"
#include "session/file_failure.h"
#include "session/history_lines.h"
#include "session/learner_lock.h"
#include "session/settings.h"
#include "storage/lesson_backup.h"

namespace lessons {
namespace {

using namespace model;

// The options; "*" leaves. Adding an option is adding a row.
constexpr std::array kOptions = std::to_array<LessonMenuOption>({
    {'1', "NEXT LESSON", [](session::Session& s, Lesson& lesson) { RunLesson(s, lesson); }},
    {'2', "CHANGE SESSION TYPE", [](session::Session& s, Lesson&) { options::ChangeSessionType(s); }},
    {'3', "SKIP/RESTORE NEW WORD LESSON", [](session::Session& s, Lesson&) { ToggleNewWordSkip(s); }},
});
static_assert(kOptions.size() <= kLessonMenuRows, "the status screen lists every option");

constexpr screen::FixedText InvalidEntryOf(std::span<const LessonMenuOption> options) {
  return screen::FixedText("Invalid Entry - Please enter ") + screen::KeyList(options);
}
constexpr std::string_view kNoWordsAvailable = "No words available.  Please change session type.";

// No New Word left and no other pile of the middle with a group's worth of words.
bool OutOfNewWords(const storage::LessonFileHeader& h) {
  if (h.PileCount[13] + h.PileCount[14] != 0 || h.SessionType == kMaintenance) return false;
  for (int p = 3; p <= 12; ++p)
    if (h.PileCount[static_cast<size_t>(p)] >= h.NewWordsPerLesson) return false;
  return true;
}

void SetSessionMessage(const storage::LessonFileHeader& h, Lesson& lesson) {
  const std::string session = platform::IntToText(h.Session);
  if (lesson.lessonMessage.empty() && lesson.wrapCount == 1) {
    lesson.lessonMessage = "You have completed session " + session + ".  Use option #1 to start the next session.";
    if (OutOfNewWords(h))
      lesson.lessonMessage = "Done session " + session + ". You have no new words; you may want to change session type.";
  } else if (lesson.lessonMessage.empty() && lesson.wrapCount > 1) {
    lesson.lessonMessage = kNoWordsAvailable;
  }
}

char MenuChoice(const screen::ScreenForm& form, screen::KeyWord pressed) {
  if (pressed == screen::KeyWord::Aster) return '*';
  const std::string& answer = StatusAnswer(form);
  return answer.empty() ? ' ' : answer[0];
}

}  // namespace

std::span<const LessonMenuOption> LessonMenuOptions() { return kOptions; }

screen::FixedText InvalidEntryMessage(std::span<const LessonMenuOption> options) { return InvalidEntryOf(options); }

void LessonMenu(session::Session& s) {
  // The file as it was before this visit's lessons, for kelvaron --undo; a
  // damaged file is refused before it could replace a sound backup, and a
  // failure is a file error like any other.
  session::KeepLearnerLock(s);
  session::Checked(storage::KeepLessonBackup(s.lessonFileName));
  s.random.SeedFromClock();
  Lesson lesson;
  s.screen.accentKeysOn = true;
  session::ReadSettings(s);
  session::RecountPiles(s);
  session::AppendHistory(s, session::SessionHistoryLine(s.header.Session, {{60, "Lessons started"}}));

  char choice = ' ';
  do {
    session::ReadSettings(s);  // discards whatever an abandoned lesson left in memory
    lesson.wrapCount = 0;
    lesson.currentLesson = NextLessonPile(s, lesson, s.header.LastPile);
    SetSessionMessage(s.header, lesson);
    screen::ScreenForm form = BuildLessonStatus(s, lesson, kOptions);
    const screen::KeyWord pressed = screen::GetInput(form, s.screen);

    choice = MenuChoice(form, pressed);
    lesson.lessonMessage.clear();
    if (const LessonMenuOption* option = screen::FindOption(kOptions, choice)) {
      option->run(s, lesson);
    } else if (choice != '*') {
      lesson.lessonMessage = InvalidEntryOf(kOptions).view();
    }
  } while (choice != '*' && !s.quitRequested);
}

void ToggleNewWordSkip(session::Session& s) {
  session::ReadSettings(s);
  storage::LessonFileHeader& h = s.header;
  h.SkipNewWords = h.SkipNewWords != 0 ? 0 : 1;
  session::WriteSettings(s);
  session::AppendHistory(
      s, session::DatedHistoryLine({{60, "New word skip=" + platform::BoolToText(h.SkipNewWords != 0)}}));
}

}  // namespace lessons
