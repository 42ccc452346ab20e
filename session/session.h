// SPDX-License-Identifier: GPL-3.0-or-later
// The signed-in learner: names, personal files, the settings header in memory,
// the screen settings, the taught language's name and the program's random
// generator. The start-up owns the one session and passes it to every operation
// that needs it; what must survive from one screen to the next lives here.
#pragma once

#include <string>

#include "model/random.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_result.h"
#include "screen/input.h"
#include "storage/history_log.h"
#include "storage/language_name.h"
#include "storage/lesson_records.h"

namespace session {

// What ends the program after a failed file call; the start-up puts its report here.
using FileFailureReport = void (*)(const platform::FileProblem& problem);

struct Session {
  std::string userName;         // up to 30 characters, may be empty
  std::string lessonDrive;      // up to 1 character, may be empty
  std::string lessonFileName;   // e.g. "b:abcl.kv3"; empty until a sign-in succeeds
  std::string historyFileName;  // e.g. "b:abch.kv3"
  // As the vocabulary spells it (up to 15 characters, trimmed), read once at start-up.
  std::string languageName{storage::kLanguageDisplayName};
  storage::LessonFileHeader header;  // the user's settings while signed in
  screen::ScreenSettings screen;     // colours in force, accent keys, start attribute
  model::RandomGenerator random;     // seed 0 until the lesson menu seeds it
  bool quitRequested = false;        // the user cancelled: ends sign-in and the menus
  std::string signInMessage;         // shown once on the sign-in form's message line; empty for none
  // Where a learner's files go when the current folder does not hold them
  // (a vocabulary from elsewhere); empty: the current folder.
  std::string learnerHome;
  char menuChoice = ' ';             // blank, or the main menu option last acted on
  storage::HistoryFailureHold historyHold;  // held over a lesson: its results are saved first
  platform::FileLock learnerLock;  // the learner's files, held from sign-in to the end
  FileFailureReport reportFileFailure = nullptr;  // see file_failure.h
};

}  // namespace session
