// SPDX-License-Identifier: GPL-3.0-or-later
// Refusing a change before it is logged when the lesson file cannot take it.
#include "session/save_check.h"

#include "platform/files/dos_files.h"
#include "platform/files/open_checks.h"
#include "session/file_failure.h"

namespace session {

void CheckLessonFileCanBeSaved(const Session& s) {
  if (const int refusal = platform::WholeSaveRefusal(s.lessonFileName); refusal != 0)
    EndOnFileProblem(s, platform::IoProblem(s.lessonFileName, refusal));
}

}  // namespace session
