// SPDX-License-Identifier: GPL-3.0-or-later
// The signed-in learner: names, personal files, the settings header in memory,
// the screen settings, the taught language's name and the program's random
// generator. The start-up owns the one session and passes it to every operation
// that needs it; what must last from one screen to the next lives here, and
// what only one screen's flow needs stays with that screen.
#pragma once

#include <string>

#include "model/random.h"
#include "platform/files/file_lock.h"
#include "screen/input.h"
#include "storage/history_hold.h"
#include "storage/language_name.h"
#include "storage/lesson_records.h"

namespace session {

struct Session {
  // Who is signed in and where the learner's files are.
  std::string userName;         // up to 30 characters, may be empty
  std::string lessonDrive;      // up to 1 character, may be empty
  std::string lessonFileName;   // e.g. "b:abcl.kv3"; empty until a sign-in succeeds
  std::string historyFileName;  // e.g. "b:abch.kv3"
  // The folder of the course trained, where a learner's files go; empty: the
  // current folder. A learner whose lesson file lies in learnerBeside (the
  // vocabulary's own folder) keeps it there.
  std::string learnerHome;
  std::string learnerBeside;
  std::string courseShown;  // "course german", for messages about the course
  platform::FileLock learnerLock;  // the learner's files, held from sign-in to the end

  // As the vocabulary spells it (up to 15 characters, trimmed), read once at start-up.
  std::string languageName{storage::kLanguageDisplayName};
  storage::LessonFileHeader header;  // the user's settings while signed in
  screen::ScreenSettings screen;     // colours in force, accent keys, start attribute
  model::RandomGenerator random;     // seed 0 until the lesson menu seeds it
  storage::HistoryFailureHold historyHold;  // held over a lesson: its results are saved first

  // The user cancelled: ends sign-in and the menus. The main menu left with an
  // option typed runs that option first, and the lesson menu then makes one pass.
  bool quitRequested = false;
};

}  // namespace session
