// The learner's header and history through the storage operations.
#include "session/settings.h"

#include "storage/history_log.h"
#include "storage/lesson_file.h"

namespace session {

screen::ColorScheme HeaderColors(const storage::LessonFileHeader& header) {
  return {header.ColorNormal, header.ColorEmphasized, header.ColorEntry};
}

void ReadSettings(Session& s) {
  s.header = storage::ReadSettings(s.lessonFileName);
  s.screen.colors = HeaderColors(s.header);
}

void WriteSettings(const Session& s) { storage::WriteSettings(s.lessonFileName, s.header); }

void RecountPiles(Session& s) { storage::RecountPiles(s.lessonFileName, s.header); }

void ReleaseErrorPiles(Session& s) {
  storage::ReleaseErrorPiles(s.lessonFileName, s.header);
  s.screen.colors = HeaderColors(s.header);
}

void AppendHistory(Session& s, std::string_view line) {
  if (s.header.HistoryOn == 0) return;
  storage::AppendHistory(s.historyFileName, s.userName, line, &s.historyHold);
}

}  // namespace session
