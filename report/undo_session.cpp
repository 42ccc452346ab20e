// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the lesson file's backup back.
#include "report/undo_session.h"

#include <istream>
#include <optional>
#include <ostream>
#include <vector>

#include "model/learning_model.h"
#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "platform/files/read_only_file.h"
#include "platform/text/cp437.h"
#include "report/file_problem_text.h"
#include "report/learner_files.h"
#include "storage/lesson_backup.h"
#include "storage/lesson_file_check.h"

namespace report {
namespace {

// Puts the backup of a lesson file back after asking. The backup is read and checked before
// anything else, and a failure there ends the run with nothing written. The current lesson file is
// then read only to compare it and to tell the user where it stands; a problem with it does not
// stop the run. Both reads give a LessonState, whose header is to be used only when problem is
// empty.
struct LessonState {
  std::optional<FileProblem> problem;
  storage::LessonFileHeader header;
  std::vector<uint8_t> bytes;
};

// The file as the trainer would take it: within the size a lesson file has,
// through the whole-file check, then the report's checks.
LessonState ReadLessonState(std::string_view name) {
  LessonState state;
  platform::FileResult<std::vector<uint8_t>> read = storage::ReadSoundLessonFile(name);
  if (!read) {
    state.problem = read.Problem();
    return state;
  }
  std::vector<storage::PileEntry> entries;
  if (platform::FileResult<> decoded = DecodeLessonFile(*read, name, state.header, entries); !decoded)
    state.problem = decoded.Problem();
  // Moved only now, because decoding reads them. They are kept even when decoding failed and
  // problem is set.
  state.bytes = std::move(*read);
  return state;
}

// "session 4 (Gaining Control, last lesson Recognized 1x)"
std::string Where(const storage::LessonFileHeader& h) {
  // LastPile and SessionType index the name tables directly, so the header must come from a state
  // without a problem.
  std::string last(model::PileNames[static_cast<size_t>(h.LastPile)]);
  if (model::IsErrorPile(h.LastPile)) last += " errors";
  return "session " + std::to_string(h.Session) + " (" +
         std::string(model::SessionTypeNames[static_cast<size_t>(h.SessionType)]) + ", last lesson " + last + ")";
}

void Complain(std::ostream& err, const FileProblem& problem) { err << "kelvaron: " << ProblemLine(problem) << '\n'; }

}  // namespace

int UndoLastSession(std::string_view lessonFileName, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string backupName = storage::BackupName(lessonFileName);
  const std::string shownLesson = platform::Cp437ToUtf8(lessonFileName);
  const std::string shownBackup = platform::Cp437ToUtf8(backupName);
  const LessonState backup = ReadLessonState(backupName);
  if (backup.problem && backup.problem->number == platform::kIoFileNotFound) {
    err << "kelvaron: no backup " << shownBackup << " to put back; one is kept each time the lesson menu is entered\n";
    return 1;
  }
  if (backup.problem && backup.problem->IsDamage()) {
    Complain(err, *backup.problem);
    err << "kelvaron: the backup " << shownBackup << " is damaged, so it cannot be put back; " << shownLesson
        << " is left as it is\n";
    return 1;
  }
  if (backup.problem) {
    Complain(err, *backup.problem);
    return 1;
  }

  const LessonState current = ReadLessonState(lessonFileName);
  // Equal bytes leave nothing to put back, so no question is asked and the result counts as
  // success.
  if (!current.problem && current.bytes == backup.bytes) {
    out << shownLesson << " is already as the backup keeps it, at " << Where(backup.header) << ".\n";
    return 0;
  }
  // Told on out, not err, and without stopping, since a missing or unreadable lesson file is a
  // case a backup is kept for.
  if (current.problem && current.problem->number == platform::kIoFileNotFound)
    out << shownLesson << " does not exist.\n";
  else if (current.problem)
    out << shownLesson << " cannot be read: " << ProblemLine(*current.problem) << "\n";
  else
    out << shownLesson << " is at " << Where(current.header) << ".\n";
  out << "The backup " << shownBackup << " returns it to " << Where(backup.header)
      << ", as it was when the lesson menu was last entered.\n"
      << "Put the backup back? [y/N] " << std::flush;

  std::string answer;
  std::getline(in, answer);
  // Only the first character counts: "yes" agrees, while an empty line, the end of the input or a
  // leading space declines.
  if (answer.empty() || (answer[0] != 'y' && answer[0] != 'Y')) {
    out << "Nothing changed.\n";
    return 0;
  }
  // Writes the bytes that were checked and described above, without reading the backup a second
  // time.
  if (const platform::FileResult<> saved = storage::SaveWholeFile(lessonFileName, backup.bytes); !saved) {
    Complain(err, saved.Problem());
    return 1;
  }
  out << shownLesson << " is back at session " << backup.header.Session << ".\n";
  return 0;
}

}  // namespace report
