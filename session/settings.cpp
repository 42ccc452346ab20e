// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's header and history through the storage operations.
#include "session/settings.h"

#include <optional>

#include "session/file_failure.h"
#include "session/learner_lock.h"
#include "storage/history_log.h"
#include "storage/lesson_file.h"

namespace session {
namespace {

// Carries the header between the session and the lesson file and adds lines to the history log,
// ending the program on a failure through Checked. The three operations that save the file call
// KeepLearnerLock first, so a lock lost to another trainer stops them before the file is touched.
// Both append operations come through here, where the session's failure hold is passed along;
// ReportHeldHistoryFailure later empties that hold.
void AppendLine(Session& s, std::string_view line) {
  Checked(storage::AppendHistory(s.historyFileName, s.userName, line, &s.historyHold));
}

}  // namespace

screen::ColorScheme HeaderColors(const storage::LessonFileHeader& header) {
  return {header.ColorNormal, header.ColorEmphasized, header.ColorEntry};
}

void ReadSettings(Session& s) {
  s.header = Checked(storage::ReadSettings(s.lessonFileName));
  s.screen.colors = HeaderColors(s.header);
}

void WriteSettings(Session& s) {
  KeepLearnerLock(s);
  Checked(storage::WriteSettings(s.lessonFileName, s.header));
}

void RecountPiles(Session& s) {
  KeepLearnerLock(s);
  Checked(storage::RecountPiles(s.lessonFileName, s.header));
}

void ReleaseErrorPiles(Session& s) {
  KeepLearnerLock(s);
  Checked(storage::ReleaseErrorPiles(s.lessonFileName, s.header));
  // The header was read afresh from the file, so the colours in force are set again from it, as
  // after ReadSettings.
  s.screen.colors = HeaderColors(s.header);
}

void AppendHistory(Session& s, std::string_view line) {
  // The switch is read at each call. When the change being logged may itself have altered it,
  // AppendHistoryLines takes the earlier setting instead.
  if (s.header.HistoryOn != 0) AppendLine(s, line);
}

void AppendHistoryLines(Session& s, std::span<const std::string> lines, bool historyOn) {
  if (!historyOn) return;
  for (const std::string& line : lines) AppendLine(s, line);
}

void ReportHeldHistoryFailure(Session& s) {
  // With nothing held the call simply returns and the session goes on.
  if (const std::optional<platform::FileProblem> held = s.historyHold.Release()) EndOnFileProblem(*held);
}

}  // namespace session
