// Refusing a change before it is logged when the lesson file cannot take it.
#include "session/save_check.h"

#include "platform/dos_files.h"
#include "platform/open_checks.h"
#include "storage/file_errors.h"

namespace session {

void CheckLessonFileCanBeSaved(const Session& s) {
  platform::SetIoResult(platform::WholeSaveRefusal(s.lessonFileName));
  storage::CheckFileResult(s.lessonFileName);
}

}  // namespace session
