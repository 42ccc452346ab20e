// The way back from a bad session: the lesson file as it was when the lesson menu
// was last entered is kept beside it as NAMEl.bak, and can be put back.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/file_result.h"

namespace report {

// "b:annal.kv3" -> "b:annal.bak": same drive and folder, same name.
std::string BackupName(std::string_view lessonFileName);

// Copies the lesson file to its backup, saved whole.
platform::FileResult<> KeepLessonBackup(std::string_view lessonFileName);

// Tells which session the backup returns to, asks on `in` for a y/N answer and
// on "y" saves the backup whole as the lesson file. Returns the exit status:
// 0 when put back or declined, 1 when there is no sound backup or a file fails.
int UndoLastSession(std::string_view lessonFileName, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace report
